// An index over data chunks kept in streams: each 32-bit key owns a chain of chunks (an offset
// and a size in a stream). Chunks can be added, replaced and marked deleted, and the list is
// written back in the 'KeyL' form: 'KeyL', 0, the number of key blocks K, then K blocks of
// key, chunk count N and N times a size S followed by S bytes (all numbers big-endian).
#pragma once

#include "framework/core/TArray.h"
#include "platform/quicktime/MacTypes.h"

class LStream;

class UKeyedList {
 public:
  struct Node {
    Node* next = nullptr;
    bool deleted = false;
    SInt32 size = 0;
    LStream* stream = nullptr;  // not owned
    SInt32 offset = 0;
  };

  // Reads every stream of the array that starts with 'KeyL' (others are skipped). A 'KeyL'
  // stream whose counts or sizes run past its end raises readErr. The streams and their array
  // are not owned.
  explicit UKeyedList(TArray<LStream*>* sources);
  virtual ~UKeyedList();
  UKeyedList(const UKeyedList&) = delete;
  UKeyedList& operator=(const UKeyedList&) = delete;

  // The entry index of a key, or -1.
  SInt32 FindKey(UInt32 key) const;
  bool HasKey(UInt32 key) const;
  UInt32 GetKeyAt(SInt32 index, bool& ok) const;  // 0-based
  SInt32 GetCount() const { return fCount; }
  SInt32 CountChunks(UInt32 key, bool includeDeleted) const;
  // The n-th node (1-based) of a key's chain or null; previous gets the node before it (the
  // first node when n is 1).
  Node* GetNode(UInt32 key, SInt32 n, Node*& previous) const;
  // Appends a chunk to the key's chain (the key is made at its sorted place when new) and
  // answers the key's chunk count, deleted ones included.
  SInt32 AddChunk(UInt32 key, LStream* stream, SInt32 offset, SInt32 size);
  bool ReplaceChunk(UInt32 key, SInt32 n, LStream* stream, SInt32 offset, SInt32 size);
  bool MarkDeleted(UInt32 key, SInt32 n);
  // The n-th chunk's bytes in a new[] buffer (null when there is no such chunk); whether its
  // stream is a source and whether it is marked deleted.
  char* GetChunk(UInt32 key, SInt32 n, SInt32& size, bool& fromSource, bool& deleted) const;
  bool IsSource(LStream* stream) const;
  void IncludeSource(LStream* stream, bool include);

  // Writes the chunks that are neither deleted nor in a source stream, from the marker.
  void Write(LStream& stream) const;
  static void WriteEmptyKeyList(LStream& stream);

 private:
  struct Entry {
    UInt32 key;
    Node* first;
  };
  void ReadStream(LStream& stream);
  void Clear();

  TArray<LStream*>* fSources;
  Entry* fEntries = nullptr;
  SInt32 fCount = 0;
};
