// Value lists: permissions, key trimming, typed getters and setters, copies and enumerations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/LFile.h"
#include "platform/quicktime/QTFiles.h"
#include "utilities/TValueList.h"
#include "utilities/ValueListTestSupport.h"

namespace {

using OrvaneTest::ScopedResourceFile;
using OrvaneTest::ValueListTest;

std::string ValueOf(const TValueList& list, const char* key) {
  std::string value;
  list.GetStdString(LStr255(key), value);
  return value;
}

std::string KeyAt(const TValueList& list, SInt32 index) {
  const TValuePair* pair = list.GetPairAt(index);
  return pair ? std::string(reinterpret_cast<const char*>(pair->GetKey() + 1), pair->GetKeyLength())
              : std::string("<none>");
}

void* Block(const std::string& bytes) {
  void* block = std::malloc(bytes.size());
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

TEST_F(ValueListTest, WritePermissionsRefuseEachSetter) {
  const LStr255 key("k");
  TValueList list;
  list.SetAllowFlagged(false);
  list.SetAllowUnflagged(false);
  EXPECT_FALSE(list.SetString(key, LStr255("v"), false));
  EXPECT_FALSE(list.SetString(key, LStr255("v"), true));
  EXPECT_FALSE(list.SetStdString(key, "v", false));
  EXPECT_FALSE(list.SetData(key, Block("v"), 1, true));
  EXPECT_FALSE(list.SetDouble(key, 1.0, true, 2, false));
  EXPECT_FALSE(list.SetBool(key, true, false));
  EXPECT_FALSE(list.SetShort(key, 1, false));
  EXPECT_FALSE(list.SetUShort(key, 1, false));
  EXPECT_FALSE(list.SetChar(key, 1, false));
  EXPECT_FALSE(list.SetUChar(key, 1, false));
  EXPECT_FALSE(list.SetLong(key, SInt32(1), false));
  EXPECT_FALSE(list.SetLong(key, UInt32(1), false));
  EXPECT_FALSE(list.SetColour(key, QDColour{1, 2, 3}));
  EXPECT_EQ(list.GetCount(), 0);

  // One class of writes let through: colours are always flagged.
  list.SetAllowUnflagged(true);
  EXPECT_FALSE(list.SetColour(key, QDColour{1, 2, 3}));
  EXPECT_FALSE(list.SetLong(key, SInt32(7), true));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.SetLong(key, SInt32(7), false));  // added
  EXPECT_TRUE(list.SetLong(key, SInt32(8), false));   // replaced
  EXPECT_FALSE(list.SetLong(key, SInt32(9), true));   // refused, value kept
  EXPECT_EQ(ValueOf(list, "k"), "8");
}

TEST_F(ValueListTest, AddingTurnedOffStopsTextSettersButNotData) {
  TValueList list;
  list.SetString(LStr255("old"), LStr255("1"), false);
  list.SetAddAllowed(false);
  EXPECT_FALSE(list.SetString(LStr255("new"), LStr255("x"), false));
  EXPECT_FALSE(list.SetLong(LStr255("new"), SInt32(3), false));
  EXPECT_EQ(list.FindPair(LStr255("new")), nullptr);
  EXPECT_TRUE(list.SetString(LStr255("old"), LStr255("2"), false));
  EXPECT_FALSE(list.SetData(LStr255("blob"), Block("ab"), 2, false));
  ASSERT_NE(list.FindPair(LStr255("blob")), nullptr);
  EXPECT_TRUE(list.FindPair(LStr255("blob"))->IsBinary());
  EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(ValueListTest, KeysAreStoredTrimmedAndNeverDoubled) {
  TValueList list;
  EXPECT_FALSE(list.SetString(LStr255("  width "), LStr255("1"), false));
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(KeyAt(list, 1), "width");
  EXPECT_TRUE(list.SetString(LStr255("width"), LStr255("2"), false));
  // The same spaced key again replaces the pair instead of adding a second "width".
  EXPECT_TRUE(list.SetString(LStr255(" width"), LStr255("3"), false));
  EXPECT_TRUE(list.SetData(LStr255("width  "), Block("4"), 1, false));
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(ValueOf(list, "width"), "4");
}

TEST_F(ValueListTest, PairsStayInKeyByteOrder) {
  TValueList list;
  for (const char* key : {"b", "a_2", "B", "a", "a_10"})
    list.SetString(LStr255(key), LStr255("x"), false);
  std::string order;
  for (SInt32 i = 1; i <= list.GetCount(); ++i) order += KeyAt(list, i) + " ";
  EXPECT_EQ(order, "B a a_10 a_2 b ");
}

TEST_F(ValueListTest, TypedGettersReadTextAsC) {
  struct {
    const char* text;
    SInt32 asLong;
    SInt16 asShort;
    UInt8 asUChar;
    double asDouble;
    bool asBool;
  } cases[] = {
      {"-5", -5, -5, 251, -5.0, false},
      {"70000", 70000, static_cast<SInt16>(70000 & 0xFFFF), static_cast<UInt8>(70000 & 0xFF),
       70000.0, false},
      {" 42abc", 42, 42, 42, 42.0, false},
      {"abc", 0, 0, 0, 0.0, false},
      {"nan", 0, 0, 0, 0.0, false},
      {"2.75", 2, 2, 2, 2.75, false},
      {"1e3", 1, 1, 1, 1000.0, false},
      {"Yes", 0, 0, 0, 0.0, true},
      {"yes", 0, 0, 0, 0.0, false},
      {"Yes ", 0, 0, 0, 0.0, false},
  };
  for (const auto& c : cases) {
    TValueList list;
    const LStr255 key("k");
    list.SetString(key, LStr255(c.text), false);
    SInt32 l = 99;
    SInt16 s = 99;
    UInt8 uc = 99;
    double d = 99;
    bool b = !c.asBool;
    EXPECT_TRUE(list.GetLong(key, l));
    EXPECT_TRUE(list.GetShort(key, s));
    EXPECT_TRUE(list.GetUChar(key, uc));
    EXPECT_TRUE(list.GetDouble(key, d));
    EXPECT_TRUE(list.GetBool(key, b));
    EXPECT_EQ(l, c.asLong) << c.text;
    EXPECT_EQ(s, c.asShort) << c.text;
    EXPECT_EQ(uc, c.asUChar) << c.text;
    EXPECT_EQ(d, c.asDouble) << c.text;
    EXPECT_EQ(b, c.asBool) << c.text;
  }
}

TEST_F(ValueListTest, MissingOrEmptyValuesLeaveOutputsAlone) {
  TValueList list;
  list.SetString(LStr255("empty"), LStr255(""), false);
  ASSERT_NE(list.FindPair(LStr255("empty")), nullptr);
  for (const char* key : {"empty", "absent"}) {
    LStr255 text("stale");
    std::string std("stale");
    double d = 7;
    SInt32 l = 7;
    bool b = true;
    void* data = nullptr;
    SInt32 length = 7;
    EXPECT_FALSE(list.GetString(LStr255(key), text));
    EXPECT_FALSE(list.GetStdString(LStr255(key), std));
    EXPECT_FALSE(list.GetDouble(LStr255(key), d));
    EXPECT_FALSE(list.GetLong(LStr255(key), l));
    EXPECT_FALSE(list.GetBool(LStr255(key), b));
    EXPECT_FALSE(list.GetData(LStr255(key), data, length));
    EXPECT_EQ(text.ToStdString(), "stale");
    EXPECT_EQ(std, "stale");
    EXPECT_EQ(d, 7);
    EXPECT_EQ(l, 7);
    EXPECT_TRUE(b);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 7);
  }
}

TEST_F(ValueListTest, SettersWriteTheirTextForms) {
  TValueList list;
  const LStr255 k("k");
  struct {
    bool (*set)(TValueList&, const LStr255&);
    const char* text;
  } cases[] = {
      {[](TValueList& l, const LStr255& k) { return l.SetDouble(k, 1.5, true, 3, false); },
       "1.500"},
      {[](TValueList& l, const LStr255& k) { return l.SetDouble(k, 1.5, false, 2, false); },
       "1.50e+00"},
      {[](TValueList& l, const LStr255& k) { return l.SetDouble(k, 2.25, true, -4, false); }, "2"},
      {[](TValueList& l, const LStr255& k) { return l.SetBool(k, true, false); }, "Yes"},
      {[](TValueList& l, const LStr255& k) { return l.SetBool(k, false, false); }, "No"},
      {[](TValueList& l, const LStr255& k) { return l.SetShort(k, -32768, false); }, "-32768"},
      {[](TValueList& l, const LStr255& k) { return l.SetUShort(k, 65535, false); }, "65535"},
      {[](TValueList& l, const LStr255& k) { return l.SetChar(k, -128, false); }, "-128"},
      {[](TValueList& l, const LStr255& k) { return l.SetUChar(k, 255, false); }, "255"},
      {[](TValueList& l, const LStr255& k) { return l.SetLong(k, SInt32(-5), false); }, "-5"},
      {[](TValueList& l, const LStr255& k) { return l.SetLong(k, UInt32(3000000000u), false); },
       "-1294967296"},
      {[](TValueList& l, const LStr255& k) {
         return l.SetColour(k, QDColour{65535, 0, 0});
       },
       "65535, 0, 0"},
  };
  for (const auto& c : cases) {
    c.set(list, k);
    EXPECT_EQ(ValueOf(list, "k"), c.text);
  }
  UInt32 u = 0;
  list.SetLong(k, UInt32(3000000000u), false);
  EXPECT_TRUE(list.GetULong(k, u));
  EXPECT_EQ(u, 3000000000u);
}

TEST_F(ValueListTest, DataIsOwnedCopiedAndLent) {
  TValueList list;
  const LStr255 k("blob");
  const std::string bytes("a\0b\r\n", 5);
  list.SetData(k, Block(bytes), 5, false);

  void* copy = std::malloc(3);  // a previous buffer is freed by the getter
  SInt32 length = 0;
  ASSERT_TRUE(list.GetData(k, copy, length));
  EXPECT_EQ(std::string(static_cast<char*>(copy), length), bytes);
  void* ref = nullptr;
  ASSERT_TRUE(list.GetDataRef(k, ref, length));
  EXPECT_EQ(ref, list.FindPair(k)->GetData());
  EXPECT_NE(ref, copy);
  std::free(copy);

  // A text setter replaces the bytes and keeps the binary mark.
  EXPECT_TRUE(list.SetString(k, LStr255("text"), false));
  EXPECT_TRUE(list.FindPair(k)->IsBinary());
  EXPECT_EQ(ValueOf(list, "blob"), "text");
}

TEST_F(ValueListTest, CopyKeepsEveryValueWhole) {
  TValueList source(7, 5);
  source.SetAllowFlagged(false);
  source.SetAddAllowed(false);
  const std::string longValue(300, 'x');
  const std::string binary("\x01\x02\0\xFF", 4);
  source.SetStdString(LStr255("long"), longValue + "", false);  // refused: adding is off
  source.SetAddAllowed(true);
  source.SetStdString(LStr255("long"), longValue, false);
  source.SetData(LStr255("bin"), Block(binary), 4, false);

  TValueList copy(source);
  EXPECT_EQ(copy.GetVersion(), 5);
  EXPECT_EQ(copy.GetAttribute(), 7);
  EXPECT_FALSE(copy.GetAllowFlagged());
  EXPECT_TRUE(copy.GetAllowUnflagged());
  EXPECT_TRUE(copy.GetAddAllowed());
  EXPECT_EQ(copy.GetGroupingMode(), 0);
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(ValueOf(copy, "long"), longValue);
  EXPECT_FALSE(copy.FindPair(LStr255("long"))->IsBinary());
  EXPECT_EQ(ValueOf(copy, "bin"), binary);
  EXPECT_TRUE(copy.FindPair(LStr255("bin"))->IsBinary());
  // The copy owns its bytes.
  EXPECT_NE(copy.FindPair(LStr255("bin"))->GetData(), source.FindPair(LStr255("bin"))->GetData());
}

TEST_F(ValueListTest, EnumerationFromAStringListGoesThroughTheTranslationTable) {
  QTResourceFileWriter writer;
  ASSERT_TRUE(writer.Add(kStringListType, 900, "", BuildStringList({"Zeta", "alpha", "", "late"})));
  ASSERT_TRUE(writer.Add(kTranslationTableType, 129, "", OrvaneTest::SwapTable({{'Z', 'Q'}})));
  ScopedResourceFile file(writer);
  ASSERT_TRUE(file.IsOpen());
  LoadTranslationTables();

  TValueList list(900, nullptr);
  ASSERT_EQ(list.GetCount(), 2);  // stops at the first empty item
  SInt32 n = 0;
  EXPECT_TRUE(list.GetLong(LStr255("Qeta"), n));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(list.GetLong(LStr255("alpha"), n));
  EXPECT_EQ(n, 2);
  // Keyed through (list, index) of the same string list.
  EXPECT_FALSE(list.GetLongAt(900, 1, n));  // "Zeta" itself is no key after translation
  EXPECT_TRUE(list.SetLongAt(900, 2, SInt32(5), false));
  EXPECT_TRUE(list.GetLongAt(900, 2, n));
  EXPECT_EQ(n, 5);
}

// The words of the text form can be found by plain search: no tag word holds another, and
// none stands in a header or footer line or in the keys of the three header entries.
TEST_F(ValueListTest, TagWordsNeverHideInsideEachOther) {
  const SInt16 tags[] = {TValueList::kTextTagIndex, TValueList::kBinaryTagIndex,
                         TValueList::kBinaryEndTagIndex, TValueList::kKeyTagIndex,
                         TValueList::kValueTagIndex};
  const SInt16 lines[] = {TValueList::kHeaderLine1Index,
                          TValueList::kHeaderLine2Index,
                          TValueList::kSavedHeaderLineIndex,
                          TValueList::kFooterIndex,
                          TValueList::kProductKeyIndex,
                          TValueList::kVersionCodeKeyIndex,
                          TValueList::kCharacterSetKeyIndex,
                          TValueList::kOwnCharacterSetIndex,
                          TValueList::kConvertedCharacterSetIndex,
                          TValueList::kFormatVersionKeyIndex};
  auto word = [](SInt16 index) {
    return TValueList::KeyAt(TValueList::kWordsListID, index).ToStdString();
  };
  for (SInt16 t : tags) {
    ASSERT_GE(word(t).size(), 3u) << t;
    for (SInt16 other : tags) {
      if (other == t) continue;
      EXPECT_EQ(word(other).find(word(t)), std::string::npos) << t << " in " << other;
    }
    for (SInt16 line : lines) {
      ASSERT_FALSE(word(line).empty()) << line;
      EXPECT_EQ(word(line).find(word(t)), std::string::npos) << t << " in " << line;
    }
  }
  for (SInt16 key : {TValueList::kProductKeyIndex, TValueList::kVersionCodeKeyIndex,
                     TValueList::kFormatVersionKeyIndex})
    EXPECT_EQ(word(key).find('_'), std::string::npos) << key;
  EXPECT_NE(word(TValueList::kOwnCharacterSetIndex), word(TValueList::kConvertedCharacterSetIndex));
}

TEST_F(ValueListTest, ColoursFileSpecsAndFilesReadTheirFields) {
  TValueList list;
  list.SetColour(LStr255("c"), QDColour{65535, 0, 1234});
  QDColour colour{9, 9, 9};
  EXPECT_TRUE(list.GetColour(LStr255("c"), colour));
  EXPECT_EQ(colour, (QDColour{65535, 0, 1234}));
  // Two fields: the reading stops at the third with the first two already stored.
  list.SetString(LStr255("c"), LStr255("10,20"), false);
  colour = QDColour{9, 9, 9};
  EXPECT_FALSE(list.GetColour(LStr255("c"), colour));
  EXPECT_EQ(colour, (QDColour{10, 20, 9}));

  SFileSpec spec{};
  list.SetString(LStr255("spec"), LStr255("3, 77,/tmp/x/name.txt"), false);
  EXPECT_TRUE(list.GetFileSpec(LStr255("spec"), spec));
  // The record is packed: its fields are compared by value, never bound to a reference.
  EXPECT_EQ(static_cast<SInt16>(spec.vRefNum), 3);
  EXPECT_EQ(static_cast<SInt32>(spec.parID), 77);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(spec.name + 1), spec.name[0]), "/tmp/x/name.txt");
  list.SetString(LStr255("spec"), LStr255("3, 77"), false);
  EXPECT_FALSE(list.GetFileSpec(LStr255("spec"), spec));

  EXPECT_FALSE(list.SetFile(LStr255("f"), LFile(), false));  // no path: refused
  EXPECT_EQ(list.FindPair(LStr255("f")), nullptr);
  const std::string path = "/a/folder/" + std::string(300, 'p') + ".txt";  // longer than 255
  list.SetFile(LStr255("f"), LFile(path), false);
  LFile file;
  EXPECT_TRUE(list.GetFile(LStr255("f"), file));
  std::string back;
  EXPECT_TRUE(file.GetPath(back));
  EXPECT_EQ(back, path);
}

TEST(ValuePairComparators, ByteAndLocaleOrder) {
  const unsigned char lowerA[] = {1, 'a'}, upperB[] = {1, 'B'}, ab[] = {2, 'a', 'b'};
  TValuePair a(lowerA, nullptr, 0, false), b(upperB, nullptr, 0, false);
  const TValuePair *pa = &a, *pb = &b;
  const LComparator* fast = GetFastValuePairComparator();
  const LComparator* locale = GetValuePairComparator();
  EXPECT_GT(fast->CompareItems(&pa, &pb, sizeof pa, sizeof pb), 0);  // 'a' (97) after 'B' (66)
  EXPECT_EQ(locale->CompareItems(&pa, &pb, sizeof pa, sizeof pb), -1);
  EXPECT_EQ(locale->CompareItems(&pb, &pa, sizeof pa, sizeof pb), 1);
  EXPECT_EQ(locale->CompareWithKey(&pa, sizeof pa, lowerA), 0);
  EXPECT_EQ(fast->CompareWithKey(&pa, sizeof pa, lowerA), 0);
  EXPECT_LT(fast->CompareWithKey(&pa, sizeof pa, ab), 0);  // a common prefix: shorter first
}

}  // namespace
