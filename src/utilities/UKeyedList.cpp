/*
 * Keeps a sorted array of key entries, each heading a singly linked chain of nodes that record
 * where a chunk's bytes lie in a stream. The constructor reads every 'KeyL' source stream through
 * ReadStream, which adds one node per chunk pointing back into that stream, so the source streams
 * must outlive the list. Later chunks may point into other streams; IsSource tells the two kinds
 * apart, and Write saves only chunks that are neither deleted nor in a source, fetching their
 * bytes through GetChunk. FindKey's binary search relies on AddChunk inserting each new key in
 * ascending order.
 */
#include "utilities/UKeyedList.h"

#include <algorithm>
#include <new>

#include "framework/core/LException.h"
#include "framework/core/LStream.h"

namespace {
constexpr FourCharCode kKeyListTag = 'KeyL';
}

UKeyedList::UKeyedList(TArray<LStream*>* sources) : fSources(sources) {
  if (!fSources) return;
  try {
    // The array's indices run from 1 to its count; null entries are skipped.
    for (SInt32 i = 1; i <= fSources->GetCount(); ++i) {
      LStream* stream = nullptr;
      if (fSources->GetItemAt(i, stream) && stream) ReadStream(*stream);
    }
  } catch (...) {
    // Frees what was read from earlier streams before rethrowing, since the destructor does not
    // run when the constructor throws.
    Clear();
    throw;
  }
}

UKeyedList::~UKeyedList() {
  Clear();
}

void UKeyedList::Clear() {
  for (SInt32 i = 0; i < fCount; ++i)
    for (Node* node = fEntries[i].first; node;) {
      Node* next = node->next;
      delete node;
      node = next;
    }
  delete[] fEntries;
  fEntries = nullptr;
  fCount = 0;
}

void UKeyedList::ReadStream(LStream& stream) {
  if (stream.ReadUInt32() != kKeyListTag) return;
  // The second word is read and ignored; Write always puts 0 there.
  stream.ReadInt32();
  const SInt32 blocks = stream.ReadInt32();
  // Each key block needs 8 bytes and each chunk 4 before its data: counts that the stream
  // cannot hold are damage, not a reason to read on.
  if (blocks < 0 || blocks > stream.BytesLeft() / 8) RaiseError(readErr);
  for (SInt32 k = 0; k < blocks; ++k) {
    if (stream.BytesLeft() < 8) RaiseError(readErr);
    const UInt32 key = stream.ReadUInt32();
    const SInt32 chunks = stream.ReadInt32();
    if (chunks < 0 || chunks > stream.BytesLeft() / 4) RaiseError(readErr);
    for (SInt32 c = 0; c < chunks; ++c) {
      if (stream.BytesLeft() < 4) RaiseError(readErr);
      const SInt32 size = stream.ReadInt32();
      const SInt32 offset = stream.GetMarker();
      if (size < 0 || size > stream.BytesLeft()) RaiseError(readErr);
      AddChunk(key, &stream, offset, size);
      // AddChunk only records offset and size, so the data is skipped by an explicit seek, leaving
      // the marker at the next chunk's size.
      stream.Seek(offset + size, kStreamFromStart);
    }
  }
}

SInt32 UKeyedList::FindKey(UInt32 key) const {
  if (fCount == 0) return -1;
  // hi is exclusive and the loop narrows to one candidate: with keys 3, 7, 9 and key 7, mid 1
  // gives lo 1, mid 2 gives hi 2, and entry 1 matches.
  SInt32 lo = 0, hi = fCount;
  while (lo != hi && hi - lo != 1) {
    const SInt32 mid = (lo + hi) / 2;
    if (key < fEntries[mid].key)
      hi = mid;
    else
      lo = mid;
  }
  return fEntries[lo].key == key ? lo : -1;
}

bool UKeyedList::HasKey(UInt32 key) const {
  const SInt32 index = FindKey(key);
  // Deleted nodes still count, so a key whose only chunks are marked deleted still reports true.
  return index >= 0 && fEntries[index].first != nullptr;
}

UInt32 UKeyedList::GetKeyAt(SInt32 index, bool& ok) const {
  ok = index >= 0 && index < fCount;
  return ok ? fEntries[index].key : 0;
}

SInt32 UKeyedList::CountChunks(UInt32 key, bool includeDeleted) const {
  const SInt32 index = FindKey(key);
  if (index < 0) return 0;
  SInt32 n = 0;
  for (const Node* node = fEntries[index].first; node; node = node->next)
    if (includeDeleted || !node->deleted) ++n;
  return n;
}

UKeyedList::Node* UKeyedList::GetNode(UInt32 key, SInt32 n, Node*& previous) const {
  previous = nullptr;
  const SInt32 index = FindKey(key);
  if (index < 0 || n < 1) return nullptr;
  Node* node = fEntries[index].first;
  // For n equal to 1 previous is the node itself, which is why ReplaceChunk relinks a first node
  // through the entry's head; an n past the end answers null.
  previous = node;
  for (SInt32 i = 1; node && i < n; ++i) {
    previous = node;
    node = node->next;
  }
  return node;
}

SInt32 UKeyedList::AddChunk(UInt32 key, LStream* stream, SInt32 offset, SInt32 size) {
  Node* node = new (std::nothrow) Node;
  if (!node) RaiseError('nilP');
  node->stream = stream;
  node->offset = offset;
  node->size = size;
  SInt32 index = FindKey(key);
  if (index < 0) {
    // A new key copies the whole entry array into one a slot larger, keeping keys sorted by a
    // linear scan for the insertion point.
    auto* entries = new (std::nothrow) Entry[fCount + 1];
    if (!entries) {
      delete node;
      RaiseError('nilP');
    }
    SInt32 below = 0;
    while (below < fCount && fEntries[below].key < key) ++below;
    std::copy(fEntries, fEntries + below, entries);
    entries[below] = Entry{key, nullptr};
    std::copy(fEntries + below, fEntries + fCount, entries + below + 1);
    delete[] fEntries;
    fEntries = entries;
    ++fCount;
    index = below;
  }
  Node** link = &fEntries[index].first;
  while (*link) link = &(*link)->next;
  *link = node;
  // Deleted nodes are counted too, so the answer is the new node's 1-based position in the chain,
  // usable as n.
  return CountChunks(key, true);
}

bool UKeyedList::ReplaceChunk(UInt32 key, SInt32 n, LStream* stream, SInt32 offset, SInt32 size) {
  Node* previous = nullptr;
  Node* old = GetNode(key, n, previous);
  if (!old) return false;
  Node* node = new (std::nothrow) Node;
  if (!node) RaiseError('nilP');
  node->stream = stream;
  node->offset = offset;
  node->size = size;
  node->next = old->next;
  // The replacement node starts undeleted, so replacing a deleted chunk revives that position.
  if (n == 1)
    fEntries[FindKey(key)].first = node;
  else
    previous->next = node;
  delete old;
  return true;
}

// The node stays in the chain so that the positions of later chunks do not shift.
bool UKeyedList::MarkDeleted(UInt32 key, SInt32 n) {
  Node* previous = nullptr;
  Node* node = GetNode(key, n, previous);
  if (!node) return false;
  node->deleted = true;
  return true;
}

char* UKeyedList::GetChunk(UInt32 key, SInt32 n, SInt32& size, bool& fromSource,
                           bool& deleted) const {
  size = 0;
  Node* previous = nullptr;
  const Node* node = GetNode(key, n, previous);
  if (!node) return nullptr;
  fromSource = IsSource(node->stream);
  deleted = node->deleted;
  // Zero-initialised and at least one byte long, so even a zero-size chunk yields a non-null
  // buffer that the caller must delete[].
  char* bytes = new (std::nothrow) char[node->size > 0 ? node->size : 1]();
  if (!bytes) RaiseError('nilP');
  if (node->stream && node->size > 0) {
    // Moves the source stream's marker; anyone reading that stream sequentially must seek again.
    node->stream->Seek(node->offset, kStreamFromStart);
    node->stream->ReadUpTo(bytes, node->size);
  }
  size = node->size;
  return bytes;
}

bool UKeyedList::IsSource(LStream* stream) const {
  // IndexOf answers 0 for an item not in the array, matching the 1-based indices.
  return fSources && fSources->IndexOf(stream) != 0;
}

void UKeyedList::IncludeSource(LStream* stream, bool include) {
  if (!fSources) return;
  if (!include)
    fSources->Remove(stream);
  else if (!IsSource(stream))
    fSources->Append(stream);
}

void UKeyedList::Write(LStream& stream) const {
  stream.WriteUInt32(kKeyListTag);
  stream.WriteInt32(0);
  // The key count is patched after the loop because keys whose chunks are all deleted or in
  // sources are skipped: 5 entries with 2 skipped write 3 here.
  const SInt32 countAt = stream.GetMarker();
  stream.WriteInt32(fCount);
  SInt32 written = 0;
  for (SInt32 i = 0; i < fCount; ++i) {
    SInt32 chunks = 0;
    for (const Node* node = fEntries[i].first; node; node = node->next)
      if (!node->deleted && !IsSource(node->stream)) ++chunks;
    if (chunks == 0) continue;
    stream.WriteUInt32(fEntries[i].key);
    stream.WriteInt32(chunks);
    // n counts every node, skipped ones included, so it matches GetChunk's 1-based position in the
    // chain.
    SInt32 n = 0;
    for (const Node* node = fEntries[i].first; node; node = node->next) {
      ++n;
      if (node->deleted || IsSource(node->stream)) continue;
      SInt32 size = 0;
      bool fromSource = false, deleted = false;
      char* bytes = GetChunk(fEntries[i].key, n, size, fromSource, deleted);
      stream.WriteInt32(bytes ? size : 0);
      if (bytes) stream.WriteBuffer(bytes, size);
      delete[] bytes;
    }
    ++written;
  }
  const SInt32 end = stream.GetMarker();
  stream.Seek(countAt, kStreamFromStart);
  stream.WriteInt32(written);
  stream.Seek(end, kStreamFromStart);
}

void UKeyedList::WriteEmptyKeyList(LStream& stream) {
  stream.WriteUInt32(kKeyListTag);
  stream.WriteInt32(0);
  stream.WriteInt32(0);
  // Leaves the marker at the start of the stream, ready for the list to be read back.
  stream.Seek(0, kStreamFromStart);
}
