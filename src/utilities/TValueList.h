// The program's settings container: an ordered set of key/value pairs with typed getters and
// setters, write permissions and a tagged text form (written and read in TValueListText.cpp).
//
// Keys are texts of at most 255 characters, given directly or as (string list, index) in the
// At variants. Values are byte strings of any length. Getters answer true when the key is
// present with a non-empty value and leave their output untouched otherwise. Setters answer
// true when they replaced the value of an existing key, false when they added a pair or were
// refused.
#pragma once

#include <memory>
#include <string>

#include "framework/core/LString.h"
#include "framework/core/TArray.h"
#include "graphics/QDColour.h"
#include "utilities/TValuePair.h"

class LDataStream;
class LFile;
class LStream;
struct SFileSpec;

class TValueList {
 public:
  // Items of string list 10093: the words of the text form.
  enum : SInt16 {
    kWordsListID = 10093,
    kTextTagIndex = 1,
    kHeaderLine1Index = 2,
    kHeaderLine2Index = 3,
    kFooterIndex = 4,
    kKeyTagIndex = 5,
    kValueTagIndex = 6,
    kSavedHeaderLineIndex = 7,
    kProductKeyIndex = 13,
    kVersionCodeKeyIndex = 14,
    kCharacterSetKeyIndex = 15,
    kOwnCharacterSetIndex = 16,
    kConvertedCharacterSetIndex = 17,
    kBinaryTagIndex = 21,
    kBinaryEndTagIndex = 22,
    kFormatVersionKeyIndex = 23,
  };
  // The list id that writes no extra header line.
  static constexpr SInt16 kNoExtraHeaderLine = 32767;

  // Empty, version 2, comparing keys by bytes and keeping the pairs sorted.
  TValueList();
  // As above with the owner's mark and version; key groups separated by their prefix.
  TValueList(UInt8 attribute, SInt32 version);
  // Every pair copied whole (bytes and binary mark); version, mark and permissions copied.
  TValueList(const TValueList& other);
  // An enumeration: item n of string list listID (until the first empty item) under the value n.
  // A null comparator compares by bytes.
  TValueList(SInt16 listID, LComparator* comparator);
  // Reads the text form from the whole stream (see TValueListText.cpp).
  TValueList(LStream& stream, bool keepHeader, LComparator* comparator, bool keepSorted);
  virtual ~TValueList();
  TValueList& operator=(const TValueList&) = delete;

  SInt32 GetCount() const { return fPairs.GetCount(); }
  void RemoveAll();
  // Keys and values through the 'TrAn' 129 table, then every CR of a value becomes LF.
  void ConvertCharacterSet();

  // The pair at a 1-based index in array order; null outside 1..GetCount().
  TValuePair* GetPairAt(SInt32 index) const;
  // The pair of a key looked up as given; null when absent.
  TValuePair* FindPair(const LString& key) const;

  SInt32 GetVersion() const { return fVersion; }
  void SetVersion(SInt32 version) { fVersion = version; }
  UInt8 GetAttribute() const { return fAttribute; }
  void SetAttribute(UInt8 attribute) { fAttribute = attribute; }
  bool GetAddAllowed() const { return fAddAllowed; }
  void SetAddAllowed(bool allowed) { fAddAllowed = allowed; }
  bool GetAllowFlagged() const { return fAllowFlagged; }
  void SetAllowFlagged(bool allowed) { fAllowFlagged = allowed; }
  bool GetAllowUnflagged() const { return fAllowUnflagged; }
  void SetAllowUnflagged(bool allowed) { fAllowUnflagged = allowed; }
  // 0: no blank lines between key groups; 1: a group is the key up to and including its first
  // "_"; 2: the key after its first "_".
  SInt32 GetGroupingMode() const { return fGroupingMode; }
  void SetGroupingMode(SInt32 mode) { fGroupingMode = mode; }
  LComparator* GetComparator() const { return fComparator; }

  // Getters. Typed ones read at most the first 255 bytes of the value.
  bool GetString(const LString& key, LString& out) const;
  bool GetStdString(const LString& key, std::string& out) const;
  // A new std::malloc copy of the bytes; a previous buffer (not null) is freed first.
  bool GetData(const LString& key, void*& buffer, SInt32& length) const;
  // The pair's own bytes, valid until the value is next replaced; a previous buffer (not null)
  // is freed first, so the caller sets its pointer back to null before asking again.
  bool GetDataRef(const LString& key, void*& data, SInt32& length) const;
  // Text that is no number, and NaN, give 0.
  bool GetDouble(const LString& key, double& out) const;
  // True only for the exact text "Yes".
  bool GetBool(const LString& key, bool& out) const;
  // Decimal text cut to the width; text that does not begin with a number gives 0.
  bool GetShort(const LString& key, SInt16& out) const;
  bool GetUShort(const LString& key, UInt16& out) const;
  bool GetChar(const LString& key, SInt8& out) const;
  bool GetUChar(const LString& key, UInt8& out) const;
  bool GetLong(const LString& key, SInt32& out) const;
  bool GetULong(const LString& key, UInt32& out) const;
  // "red, green, blue"; false when fewer than three fields (the ones before stay stored).
  bool GetColour(const LString& key, QDColour& out) const;
  // "volume, folder id, name"; false when fewer than three fields.
  bool GetFileSpec(const LString& key, SFileSpec& out) const;
  // The whole value becomes the file's path; nothing is created.
  bool GetFile(const LString& key, LFile& out) const;

  // Setters. A flagged write is performed only while flagged writes are allowed, an unflagged
  // one only while unflagged writes are allowed. Text setters add a pair only while adding is
  // allowed.
  bool SetString(const LString& key, const LString& value, bool flagged);
  bool SetStdString(const LString& key, const std::string& value, bool flagged);
  // The list takes the std::malloc block whatever the result (a refused block is freed); the
  // pair becomes binary. Adds a pair even while adding is not allowed.
  bool SetData(const LString& key, void* buffer, SInt32 length, bool flagged);
  // "%.<digits>f" when fixed, "%.<digits>e" otherwise; a negative digits counts as 0.
  bool SetDouble(const LString& key, double value, bool fixed, SInt16 digits, bool flagged);
  bool SetBool(const LString& key, bool value, bool flagged);
  bool SetShort(const LString& key, SInt16 value, bool flagged);
  bool SetUShort(const LString& key, UInt16 value, bool flagged);
  bool SetChar(const LString& key, SInt8 value, bool flagged);
  bool SetUChar(const LString& key, UInt8 value, bool flagged);
  bool SetLong(const LString& key, SInt32 value, bool flagged);
  // Written as the signed 32-bit number of the same bits; GetULong reads it back unchanged.
  bool SetLong(const LString& key, UInt32 value, bool flagged);
  // "red, green, blue" in decimal; always a flagged write.
  bool SetColour(const LString& key, const QDColour& colour);
  // The file's path; refused (false) when it has none.
  bool SetFile(const LString& key, const LFile& file, bool flagged);

  // The text form. WriteText writes from the stream's marker; listID and index name an extra
  // header line (index 0 or less: the single string listID; kNoExtraHeaderLine: none). A
  // missing format-version entry is added first (when the permissions let it).
  void WriteText(LStream& stream, SInt16 listID, SInt16 index);
  // Writes the text beside the file and then puts it in the file's place, so the old contents
  // stay whole until the new ones are complete on disk. Answers 0 or the error that stopped
  // the save (the file is then as it was).
  SInt32 SaveToFile(const LFile& file);
  // Reads the whole stream and adds its entries. Damaged text raises LException: 'asrt' for a
  // binary entry without key or head end, eofErr for a text cut off before its end.
  void ParseText(LStream& stream, bool keepHeader, bool keepSorted);

  // The same with the key taken from string list listID, item index.
  static LStr255 KeyAt(SInt16 listID, SInt16 index);
  bool GetStringAt(SInt16 l, SInt16 i, LString& out) const { return GetString(KeyAt(l, i), out); }
  bool GetStdStringAt(SInt16 l, SInt16 i, std::string& out) const {
    return GetStdString(KeyAt(l, i), out);
  }
  bool GetDataAt(SInt16 l, SInt16 i, void*& buffer, SInt32& length) const {
    return GetData(KeyAt(l, i), buffer, length);
  }
  bool GetDataRefAt(SInt16 l, SInt16 i, void*& data, SInt32& length) const {
    return GetDataRef(KeyAt(l, i), data, length);
  }
  bool GetDoubleAt(SInt16 l, SInt16 i, double& out) const { return GetDouble(KeyAt(l, i), out); }
  bool GetBoolAt(SInt16 l, SInt16 i, bool& out) const { return GetBool(KeyAt(l, i), out); }
  bool GetShortAt(SInt16 l, SInt16 i, SInt16& out) const { return GetShort(KeyAt(l, i), out); }
  bool GetUShortAt(SInt16 l, SInt16 i, UInt16& out) const { return GetUShort(KeyAt(l, i), out); }
  bool GetCharAt(SInt16 l, SInt16 i, SInt8& out) const { return GetChar(KeyAt(l, i), out); }
  bool GetUCharAt(SInt16 l, SInt16 i, UInt8& out) const { return GetUChar(KeyAt(l, i), out); }
  bool GetLongAt(SInt16 l, SInt16 i, SInt32& out) const { return GetLong(KeyAt(l, i), out); }
  bool GetULongAt(SInt16 l, SInt16 i, UInt32& out) const { return GetULong(KeyAt(l, i), out); }
  bool GetColourAt(SInt16 l, SInt16 i, QDColour& out) const { return GetColour(KeyAt(l, i), out); }
  bool GetFileSpecAt(SInt16 l, SInt16 i, SFileSpec& out) const {
    return GetFileSpec(KeyAt(l, i), out);
  }
  bool GetFileAt(SInt16 l, SInt16 i, LFile& out) const { return GetFile(KeyAt(l, i), out); }
  bool SetStringAt(SInt16 l, SInt16 i, const LString& value, bool flagged) {
    return SetString(KeyAt(l, i), value, flagged);
  }
  bool SetStdStringAt(SInt16 l, SInt16 i, const std::string& value, bool flagged) {
    return SetStdString(KeyAt(l, i), value, flagged);
  }
  bool SetDataAt(SInt16 l, SInt16 i, void* buffer, SInt32 length, bool flagged) {
    return SetData(KeyAt(l, i), buffer, length, flagged);
  }
  bool SetDoubleAt(SInt16 l, SInt16 i, double value, bool fixed, SInt16 digits, bool flagged) {
    return SetDouble(KeyAt(l, i), value, fixed, digits, flagged);
  }
  bool SetBoolAt(SInt16 l, SInt16 i, bool value, bool flagged) {
    return SetBool(KeyAt(l, i), value, flagged);
  }
  bool SetShortAt(SInt16 l, SInt16 i, SInt16 value, bool flagged) {
    return SetShort(KeyAt(l, i), value, flagged);
  }
  bool SetUShortAt(SInt16 l, SInt16 i, UInt16 value, bool flagged) {
    return SetUShort(KeyAt(l, i), value, flagged);
  }
  bool SetCharAt(SInt16 l, SInt16 i, SInt8 value, bool flagged) {
    return SetChar(KeyAt(l, i), value, flagged);
  }
  bool SetUCharAt(SInt16 l, SInt16 i, UInt8 value, bool flagged) {
    return SetUChar(KeyAt(l, i), value, flagged);
  }
  bool SetLongAt(SInt16 l, SInt16 i, SInt32 value, bool flagged) {
    return SetLong(KeyAt(l, i), value, flagged);
  }
  bool SetLongAt(SInt16 l, SInt16 i, UInt32 value, bool flagged) {
    return SetLong(KeyAt(l, i), value, flagged);
  }
  bool SetColourAt(SInt16 l, SInt16 i, const QDColour& colour) {
    return SetColour(KeyAt(l, i), colour);
  }
  bool SetFileAt(SInt16 l, SInt16 i, const LFile& file, bool flagged) {
    return SetFile(KeyAt(l, i), file, flagged);
  }

 private:
  struct Entry;
  struct Words;

  void Init(LComparator* comparator);
  bool MayWrite(bool flagged) const;
  // The pair a setter replaces: the one of the key trimmed of spaces at both ends.
  TValuePair* FindPairForSet(const LString& trimmedKey) const;
  // Text setters: copies the bytes.
  bool StoreText(const LString& key, const void* bytes, SInt32 length, bool flagged);
  // Inserts at the pair's comparator position; deletes the pair when it cannot be inserted.
  void AddPair(TValuePair* pair);
  // Appends in reading order (at the sorted place while the array keeps order).
  void AppendPair(TValuePair* pair);

  void WriteEntry(LStream& stream, const Words& words, const std::string& key,
                  const std::string& value, bool isBinary) const;
  void ParseData(LDataStream& stream, bool keepHeader, bool keepSorted);
  void CheckComplete(LDataStream& stream) const;
  // The next entry from the marker; false at the end of the text.
  bool ReadEntry(LDataStream& stream, Entry& entry) const;

  SInt32 fVersion = 2;
  bool fAddAllowed = true;
  UInt8 fAttribute = 0;
  bool fAllowFlagged = true;
  bool fAllowUnflagged = true;
  SInt32 fGroupingMode = 0;
  LComparator* fComparator = nullptr;  // not owned
  LStr255 fTextTag, fBinaryTag, fBinaryEndTag, fKeyTag, fValueTag;
  TArray<TValuePair*> fPairs;  // owning
};

// A new list read from a file (header entries kept, keys compared by bytes); null when the file
// is missing or cannot be opened. Damaged text raises as ParseText does.
std::unique_ptr<TValueList> LoadValueListFile(const LFile& file, bool keepSorted);
// Whether the text form starts within 2000 bytes of the marker; the marker is put back.
bool StreamHasValueListTag(LStream* stream);
