// The tagged text form of value lists. Every word of it comes from string list 10093:
//
//   header line 1, header line 2, an optional caller line
//   <text tag> <key tag>"key" <value tag>"value">          one pair a line
//   CRLF <binary tag> <key tag>"key">raw bytes<end tag> CRLF CRLF
//   footer line
//
// Lines end in CR LF; double quotes in keys and values are written as \$22. Blank lines
// separate key groups.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LFileStream.h"
#include "platform/quicktime/QTMemory.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"
#include "utilities/UFormatSettings.h"
#include "utilities/USafeSave.h"
#include "utilities/UTextLines.h"

namespace {

// Written in place of every double quote so that keys and values can sit between quotes; Unescape
// turns each occurrence back into a quote.
constexpr char kEscapedQuote[] = "\\$22";
constexpr SInt32 kEscapedQuoteLength = 4;
// The longest line both sides handle. A one-line entry that reaches this length is written in the
// binary form, and the reader skips such lines.
constexpr SInt32 kMaxLine = 255;
constexpr char kCRLF[] = "\r\n";

std::string Word(SInt16 index) {
  return TValueList::KeyAt(TValueList::kWordsListID, index).ToStdString();
}

// Each quote grows by three bytes; for example, the 3-byte text "x" (with its quotes) becomes 9
// bytes.
std::string Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"')
      out += kEscapedQuote;
    else
      out += c;
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // When fewer than four bytes remain, compare sees only those bytes and reports a mismatch, so
    // a partial escape at the end is copied as plain bytes.
    if (text.compare(i, kEscapedQuoteLength, kEscapedQuote) == 0) {
      out += '"';
      i += kEscapedQuoteLength;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string KeyText(const TValuePair& pair) {
  // The key's bytes start one past GetKey(), and GetKeyLength() gives their count.
  return std::string(reinterpret_cast<const char*>(pair.GetKey() + 1), pair.GetKeyLength());
}

std::string ValueText(const TValuePair& pair) {
  return pair.GetLength() > 0
             ? std::string(reinterpret_cast<const char*>(pair.GetData()), pair.GetLength())
             : std::string();
}

void Write(LStream& stream, const std::string& bytes) {
  // Empty strings are skipped, so WriteOrThrow is never asked for zero bytes.
  if (!bytes.empty()) stream.WriteOrThrow(bytes.data(), static_cast<SInt32>(bytes.size()));
}

void WriteLine(LStream& stream, const std::string& line) {
  Write(stream, line + kCRLF);
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  // Only spaces are trimmed and tabs stay; for example, "  a b " gives "a b", and a text of spaces
  // alone gives an empty string.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text between the quote that follows a tag and the next quote; false when there is none.
bool QuotedAfter(const std::string& text, size_t tagEnd, std::string& out) {
  // The character at tagEnd is taken as the opening quote and skipped. The value runs to the next
  // quote, so a key tag followed by "abc" yields abc.
  const size_t start = tagEnd + 1;
  if (start > text.size()) return false;
  const size_t close = text.find('"', start);
  if (close == std::string::npos) return false;
  out = text.substr(start, close - start);
  return true;
}

[[noreturn]] void RaiseDamaged(SInt32 code, const std::string& message) {
  Str255 counted;
  // LException takes a counted string, so the message is cut to 255 bytes, with the count stored
  // in the first byte.
  const size_t n = std::min<size_t>(message.size(), 255);
  counted[0] = static_cast<UInt8>(n);
  std::memcpy(counted + 1, message.data(), n);
  throw LException(code, counted);
}

bool Contains(const void* bytes, size_t length, const std::string& what) {
  // An empty pattern, or a region shorter than the pattern, never matches.
  if (what.empty() || length < what.size()) return false;
  const auto* begin = static_cast<const char*>(bytes);
  return std::search(begin, begin + length, what.begin(), what.end()) != begin + length;
}

}  // namespace

// One entry as the reader finds it: a text value, or raw bytes in a std::malloc block.
struct TValueList::Entry {
  std::string key;
  std::string text;
  // Owned by the entry and freed by its destructor, unless ParseData hands the block to a pair and
  // clears this pointer.
  UInt8* bytes = nullptr;
  SInt32 length = 0;
  bool isBinary = false;

  ~Entry() { std::free(bytes); }
};

struct TValueList::Words {
  // Pieces of one entry, built once per WriteText. textHead + key + middle + value + end forms a
  // text line, and binaryHead + key + end forms the head of a binary entry.
  std::string textHead, binaryHead, middle, end, endTag, textTag;
};

// Writing -------------------------------------------------------------------------------------

void TValueList::WriteText(LStream& stream, SInt16 listID, SInt16 index) {
  // Without its words the text could not be read back: refuse rather than write it.
  if (fTextTag.GetLength() == 0 || fBinaryTag.GetLength() == 0 || fBinaryEndTag.GetLength() == 0 ||
      fKeyTag.GetLength() == 0 || fValueTag.GetLength() == 0)
    RaiseDamaged(resNotFound, "The words of the value-list text form are missing.");

  Words words;
  words.textTag = fTextTag.ToStdString();
  words.textHead = words.textTag + " " + fKeyTag.ToStdString() + "\"";
  words.binaryHead = fBinaryTag.ToStdString() + " " + fKeyTag.ToStdString() + "\"";
  words.middle = "\" " + fValueTag.ToStdString() + "\"";
  words.end = "\">";
  words.endTag = fBinaryEndTag.ToStdString();

  WriteLine(stream, Word(kHeaderLine1Index));
  WriteLine(stream, Word(kHeaderLine2Index));
  // kNoExtraHeaderLine skips the caller's line. Otherwise item (listID, index) is written;
  // SaveToFile passes kSavedHeaderLineIndex.
  if (listID != kNoExtraHeaderLine) WriteLine(stream, KeyAt(listID, index).ToStdString());

  const LStr255 versionKey = KeyAt(kWordsListID, kFormatVersionKeyIndex);
  // This is an unflagged write, so the entry is added only while unflagged writes and adding are
  // allowed. ParseData reads it back into fVersion.
  if (!FindPair(versionKey)) SetLong(versionKey, fVersion, false);

  LStr255 versionText, versionCode;
  // The product and version-code entries always come from the current writer. Stored pairs with
  // those keys are skipped in the loop below, so each key appears once.
  FormatSettings().writerVersion(versionText, versionCode);
  const std::string productKey = Word(kProductKeyIndex);
  const std::string versionCodeKey = Word(kVersionCodeKeyIndex);
  WriteEntry(stream, words, productKey, versionText.ToStdString(), false);
  WriteEntry(stream, words, versionCodeKey, versionCode.ToStdString(), false);
  // The text names its own character set. ParseData compares this value with the converted-set
  // word to decide whether to convert.
  WriteEntry(stream, words, Word(kCharacterSetKeyIndex), Word(kOwnCharacterSetIndex), false);

  std::string previousGroup;
  for (SInt32 i = 1; i <= GetCount(); ++i) {
    const TValuePair& pair = *GetPairAt(i);
    const std::string key = KeyText(pair);
    if (key == productKey || key == versionCodeKey) continue;
    std::string group;
    const size_t underscore = key.find('_');
    // With mode 1, "View_Zoom" falls in group "View_"; with mode 2, it falls in "Zoom". Keys
    // without "_", and every key in mode 0, share the empty group.
    if (underscore != std::string::npos) {
      if (fGroupingMode == 1) group = key.substr(0, underscore + 1);
      if (fGroupingMode == 2) group = key.substr(underscore + 1);
    }
    // A blank line is written whenever the group changes, so neighbouring keys of one group form a
    // block. The first pair gets a blank line only if its group is not empty.
    if (group != previousGroup) {
      Write(stream, kCRLF);
      previousGroup = group;
    }
    WriteEntry(stream, words, key, ValueText(pair), pair.IsBinary());
  }
  WriteLine(stream, Word(kFooterIndex));
}

void TValueList::WriteEntry(LStream& stream, const Words& words, const std::string& key,
                            const std::string& value, bool isBinary) const {
  // A pair without a key could not be read back.
  if (Trim(key).empty()) return;
  const std::string escapedKey = Escape(key);
  // A value leaves the one-line form when it would not come back as it was: too long for a
  // line, holding a line end, or holding the escape text itself.
  const std::string line = words.textHead + escapedKey + words.middle + Escape(value) + words.end;
  // The 35 leaves room for the tags around key and value. For example, a 200-byte value with a
  // 30-byte key gives 265 > 255 and goes binary even before the line is measured.
  const bool asBinary = isBinary || value.size() + key.size() + 35 > kMaxLine ||
                        static_cast<SInt32>(line.size()) >= kMaxLine ||
                        value.find_first_of("\r\n") != std::string::npos ||
                        value.find(kEscapedQuote) != std::string::npos;
  if (!asBinary) {
    WriteLine(stream, line);
    return;
  }
  // Pairs the binary form cannot carry are left out rather than written so that they would
  // damage the entries after them: a head that does not fit a line or holds a second ">",
  // raw bytes holding the end tag, or raw bytes on the head's line holding the text tag.
  const std::string head = words.binaryHead + escapedKey + words.end;
  // A head of 255 bytes or more would be cut by the line reader, and a second ">" would end the
  // head early.
  if (static_cast<SInt32>(head.size()) >= kMaxLine || escapedKey.find('>') != std::string::npos)
    return;
  if (Contains(value.data(), value.size(), words.endTag)) return;
  // On reading, only the bytes before the first line end share the head's line, within the
  // 255-byte limit. ReadEntry looks for the text tag first, so only those bytes are searched for
  // it.
  const size_t onHeadLine =
      std::min<size_t>(std::min(value.find_first_of("\r\n"), value.size()), kMaxLine - head.size());
  if (Contains(value.data(), onHeadLine, words.textTag)) return;
  // A line end before the head and two after the end tag keep the raw bytes apart from the lines
  // around them.
  Write(stream, kCRLF);
  Write(stream, head);
  Write(stream, value);
  Write(stream, words.endTag);
  Write(stream, kCRLF);
  Write(stream, kCRLF);
}

SInt32 TValueList::SaveToFile(const LFile& file) {
  try {
    TFastHandleStream text(4096);
    // The whole text is built in memory first, so an error raised while writing it leaves the file
    // untouched.
    WriteText(text, kWordsListID, kSavedHeaderLineIndex);
    Handle data = text.GetDataHandle();
    // Locked so that the block cannot move while its pointer is passed on.
    HLock(data);
    const SInt32 result = SaveFileContentsSafely(file, *data, text.GetLength());
    HUnlock(data);
    return result;
  } catch (const LException& e) {
    return e.GetErrorCode();
  } catch (const std::bad_alloc&) {
    return memFullErr;
  }
}

// Reading -------------------------------------------------------------------------------------

TValueList::TValueList(LStream& stream, bool keepHeader, LComparator* comparator, bool keepSorted) {
  Init(comparator);
  try {
    ParseText(stream, keepHeader, keepSorted);
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the pairs read so far are
    // deleted here.
    RemoveAll();
    throw;
  }
}

void TValueList::ParseText(LStream& stream, bool keepHeader, bool keepSorted) {
  // An LDataStream is parsed in place. Any other stream is first read whole into memory, because
  // ReadEntry searches the buffer for binary end marks.
  if (auto* data = dynamic_cast<LDataStream*>(&stream)) {
    ParseData(*data, keepHeader, keepSorted);
    return;
  }
  // Reading starts at byte 0, wherever the caller's marker was.
  stream.Seek(0, kStreamFromStart);
  std::vector<UInt8> bytes(static_cast<size_t>(std::max<SInt32>(stream.GetLength(), 0)));
  if (!bytes.empty()) stream.ReadOrThrow(bytes.data(), static_cast<SInt32>(bytes.size()));
  LDataStream copy(bytes.data(), static_cast<SInt32>(bytes.size()));
  ParseData(copy, keepHeader, keepSorted);
}

void TValueList::ParseData(LDataStream& stream, bool keepHeader, bool keepSorted) {
  const std::string productKey = Word(kProductKeyIndex);
  const std::string versionCodeKey = Word(kVersionCodeKeyIndex);
  const std::string characterSetKey = Word(kCharacterSetKeyIndex);
  const std::string convertedSet = Word(kConvertedCharacterSetIndex);
  bool convert = true;
  fPairs.SetComparator(fComparator, false);
  stream.Seek(0, kStreamFromStart);

  // Fewer than three remaining bytes cannot hold another line, since ReadEntry skips lines of two
  // bytes or fewer.
  while (stream.GetLength() - stream.GetMarker() >= 3) {
    Entry entry;
    if (!ReadEntry(stream, entry)) break;
    // Header entries are dropped unless keepHeader is set; LoadValueListFile keeps them.
    if ((entry.key == productKey || entry.key == versionCodeKey) && !keepHeader) continue;
    // The character-set entry never becomes a pair; it only decides the conversion below.
    if (entry.key == characterSetKey) {
      const std::string value =
          entry.isBinary ? std::string(reinterpret_cast<const char*>(entry.bytes), entry.length)
                         : entry.text;
      convert = value == convertedSet;
      continue;
    }
    if (entry.key.empty()) continue;
    // Keys are cut to 255 bytes and trimmed so that they match the keys setters store.
    const std::string trimmedKey = Trim(entry.key.substr(0, 255));
    LStr255 key(trimmedKey.data(), static_cast<uchar>(trimmedKey.size()));
    auto* pair = new TValuePair(key.CharAt(0), nullptr, 0, entry.isBinary);
    if (entry.isBinary) {
      // The block moves from the entry to the pair. Clearing entry.bytes keeps Entry's destructor
      // from freeing it.
      pair->AdoptValue(entry.bytes, entry.length);
      entry.bytes = nullptr;
    } else {
      try {
        pair->SetValue(entry.text.data(), static_cast<SInt32>(entry.text.size()));
      } catch (...) {
        delete pair;
        throw;
      }
    }
    AppendPair(pair);
  }
  CheckComplete(stream);
  // Conversion runs when no character-set entry was found, or when the entry named the converted
  // set.
  if (convert) ConvertCharacterSet();
  // Sorting is switched on or off only after every pair has been appended.
  fPairs.SetKeepSorted(keepSorted);
  // A text without a format-version entry counts as version 1; GetLong overwrites this only when
  // the entry exists.
  fVersion = 1;
  GetLong(KeyAt(kWordsListID, kFormatVersionKeyIndex), fVersion);
}

void TValueList::AppendPair(TValuePair* pair) {
  SInt32 index = 0;
  try {
    index = fPairs.Append(pair);
  } catch (...) {
    delete pair;
    throw;
  }
  // An index of 0 means the array did not take the pair, so it is deleted.
  if (index == 0) delete pair;
}

// A text that starts with the header of the text form was written whole with its footer;
// without the footer it was cut off, and reading it would quietly lose what followed.
void TValueList::CheckComplete(LDataStream& stream) const {
  const auto* bytes = static_cast<const char*>(stream.GetBuffer());
  const size_t length = static_cast<size_t>(std::max<SInt32>(stream.GetLength(), 0));
  const std::string header = Word(kHeaderLine1Index) + kCRLF;
  if (!bytes || header.size() <= 2 || length < header.size() ||
      std::memcmp(bytes, header.data(), header.size()) != 0)
    return;
  // The footer is searched for anywhere in the buffer, not only at its end.
  if (!Contains(bytes, length, Word(kFooterIndex)))
    RaiseDamaged(eofErr, "The value list is cut off: it ends before its last line.");
}

bool TValueList::ReadEntry(LDataStream& stream, Entry& entry) const {
  const std::string textTag = fTextTag.ToStdString();
  const std::string binaryTag = fBinaryTag.ToStdString();
  const std::string keyTag = fKeyTag.ToStdString();
  const std::string valueTag = fValueTag.ToStdString();
  for (;;) {
    const SInt32 lineStart = stream.GetMarker();
    LStr255 read;
    // A false result with nothing read marks the end of the text. A last line without its line end
    // is still used.
    if (!ReadTextLine(stream, read) && read.GetLength() == 0) return false;
    // Lines of two bytes or fewer, and blank lines, carry no entry.
    if (read.GetLength() <= 2 || IsBlankLine(read)) continue;
    std::string line = read.ToStdString();

    const size_t textAt = line.find(textTag);
    if (textAt != std::string::npos) {
      // A full 255-byte line may have been cut by the reader, so it is skipped as a whole.
      if (static_cast<SInt32>(line.size()) >= kMaxLine) continue;
      const size_t bodyStart = textAt + textTag.size();
      size_t close = line.find("\">", bodyStart);
      bool malformed = false;
      // A text entry whose closing mark is not on its first line is continued on the following
      // lines, with the joined text cut to 255 bytes.
      while (close == std::string::npos) {
        LStr255 next;
        const bool ended = ReadTextLine(stream, next);
        if (next.GetLength() == 0 && !ended) return false;
        // The end of the text, or a full 255-byte continuation without a line end, ends reading
        // altogether.
        if (!ended && next.GetLength() == kMaxLine) return false;
        // A short or blank line before the closing mark makes the entry malformed. It is skipped,
        // and reading resumes after that line.
        if (next.GetLength() <= 2 || IsBlankLine(next)) {
          malformed = true;
          break;
        }
        line += next.ToStdString();
        line.resize(std::min<size_t>(line.size(), kMaxLine));
        close = line.find("\">", bodyStart);
      }
      if (malformed) continue;
      // The body runs up to and including the closing quote, so QuotedAfter finds the value's
      // closing quote inside it.
      const std::string body = Trim(line.substr(bodyStart, close + 1 - bodyStart));
      const size_t keyAt = body.find(keyTag);
      const size_t valueAt = body.find(valueTag);
      std::string key, value;
      // Keys are kept trimmed: one of blanks alone is no key.
      if (keyAt == std::string::npos || !QuotedAfter(body, keyAt + keyTag.size(), key) ||
          Trim(key).empty())
        continue;
      // An entry without a quoted key or value is skipped without error.
      if (valueAt == std::string::npos || !QuotedAfter(body, valueAt + valueTag.size(), value))
        continue;
      // Unescaping comes after the fields are cut out, so escaped quotes cannot end a field early.
      entry.key = Unescape(key);
      entry.text = Unescape(value);
      entry.isBinary = false;
      return true;
    }

    const size_t binaryAt = line.find(binaryTag);
    if (binaryAt == std::string::npos) continue;
    // A binary head without a key or without ">" raises instead of being skipped, because the raw
    // bytes after it could not be stepped over.
    const size_t keyAt = line.find(keyTag, binaryAt);
    std::string key;
    if (keyAt == std::string::npos || !QuotedAfter(line, keyAt + keyTag.size(), key) ||
        Trim(key).empty())
      RaiseDamaged('asrt', "A binary entry of the value list has no key.");
    // The first ">" of the line ends the head. WriteEntry leaves out keys that contain ">", so
    // this holds for text it wrote.
    const size_t greater = line.find('>');
    if (greater == std::string::npos)
      RaiseDamaged('asrt', "The head of a binary entry of the value list has no end.");
    entry.key = Unescape(key);
    entry.isBinary = true;

    // rawStart is an offset into the whole buffer. For example, a head line starting at byte 500
    // with ">" at position 40 puts the raw bytes at byte 541.
    const SInt32 rawStart = lineStart + static_cast<SInt32>(greater) + 1;
    const auto* bytes = static_cast<const char*>(stream.GetBuffer());
    const SInt32 length = stream.GetLength();
    const std::string endTag = fBinaryEndTag.ToStdString();
    const char* from = bytes + rawStart;
    // Raw bytes may hold line ends and quotes, so they are found by searching the buffer for the
    // end tag rather than by reading lines.
    const char* found = std::search(from, bytes + length, endTag.begin(), endTag.end());
    if (found == bytes + length)
      RaiseDamaged(eofErr, "The value list is cut off inside the value of \"" + entry.key +
                               "\": its end mark is missing.");
    entry.length = static_cast<SInt32>(found - from);
    if (entry.length > 0) {
      entry.bytes = static_cast<UInt8*>(std::malloc(static_cast<size_t>(entry.length)));
      if (!entry.bytes) RaiseError(memFullErr);
      std::memcpy(entry.bytes, from, static_cast<size_t>(entry.length));
    }
    // The marker moves past the end tag. The line ends after it are skipped as blank lines by the
    // next call.
    stream.Seek(static_cast<SInt32>(found - bytes) + static_cast<SInt32>(endTag.size()),
                kStreamFromStart);
    return true;
  }
}

// Files and sniffing --------------------------------------------------------------------------

std::unique_ptr<TValueList> LoadValueListFile(const LFile& file, bool keepSorted) {
  // A missing file gives null without opening anything.
  if (!file.Exists()) return nullptr;
  LFileStream stream(file);
  try {
    stream.OpenDataFork(fsRdPerm);
  } catch (const LException&) {
    // A failure to open gives null, like a missing file. Parse errors from the constructor still
    // propagate.
    return nullptr;
  }
  // keepHeader is true here, so the product and version-code entries stay in the list.
  return std::make_unique<TValueList>(stream, true, GetFastValuePairComparator(), keepSorted);
}

bool StreamHasValueListTag(LStream* stream) {
  if (!stream) return false;
  const SInt32 marker = stream->GetMarker();
  // At most 2000 bytes from the marker are copied; a marker at or past the end gives an empty
  // copy.
  std::vector<char> bytes(
      static_cast<size_t>(std::clamp<SInt32>(stream->GetLength() - marker, 0, 2000)));
  const SInt32 got =
      bytes.empty() ? 0 : stream->ReadUpTo(bytes.data(), static_cast<SInt32>(bytes.size()));
  // The marker is restored before the search, so the caller's stream is left where it was.
  stream->Seek(marker, kStreamFromStart);
  LDataStream head(bytes.data(), got);
  LStr255 value;
  SInt32 counter = 0;
  // The search runs on the copy, so it cannot move the caller's stream.
  return ReadTaggedValue(
      head, TValueList::KeyAt(TValueList::kWordsListID, TValueList::kTextTagIndex), value, counter);
}
