// The layout, listener-list, text-traits and cursor compilers: records read back by the readers.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/LDataStream.h"
#include "framework/core/LStream.h"
#include "framework/core/LStreamReader.h"
#include "framework/win32/UTextTraits.h"
#include "platform/quicktime/QTCursors.h"
#include "rc/RcCompiler.h"

namespace {

RcSource Parse(const std::string& text) {
  return ParseResourceSource(text, "x.txt");
}

// Runs the compile function on the source and returns the RcError message, or an empty string if
// the source is accepted; other exception types pass through.
std::string ErrorOf(std::vector<UInt8> (*compile)(const RcSource&), const std::string& text) {
  try {
    compile(Parse(text));
  } catch (const RcError& e) {
    return e.what();
  }
  return "";
}

TEST(RcLayouts, AScrollerRecordEndsWithItsLiveScrollingByte) {
  const struct {
    const char* line;
    UInt8 live;
  } cases[] = {
      {"  scroller indents 1 -1 3 4 view 'VIEW' live 0\n", 0},
      {"  scroller indents 1 -1 3 4 view 'VIEW'\n", 1},  // live by default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<UInt8> bytes = CompileLayoutSource(
        Parse(std::string("resource 'PPob' 1 \"T\"\nobject 'sclv'\n") + c.line));
    // Skips the leading 16-bit count and the object-data tag. The length 4 + 13 covers the class
    // code plus the scroller record: four 16-bit indents (8 bytes), the four-character view id (4)
    // and the live byte (1).
    LDataStream s(bytes.data(), SInt32(bytes.size()));
    s.Seek(2 + 4, kStreamFromStart);
    EXPECT_EQ(s.ReadInt32(), 4 + 13);
    // Skips the class code 'sclv'.
    s.ReadUInt32();
    const SScrollerRecord r = s.ReadScrollerRecord();
    EXPECT_EQ(r.horizBarLeftIndent, 1);
    EXPECT_EQ(r.horizBarRightIndent, -1);
    EXPECT_EQ(r.vertBarTopIndent, 3);
    EXPECT_EQ(r.vertBarBottomIndent, 4);
    EXPECT_EQ(r.scrollingViewID, FourCharCode('VIEW'));
    // The last byte is 0 when the source gives "live 0", and 1 when it gives nothing.
    EXPECT_EQ(s.ReadUInt8(), c.live);
  }
}

TEST(RcLayouts, ObjectsNestAndTheirRecordsReadBack) {
  // The 'view' object carries pane and view records. The objects between begin and end are its
  // children: a class alias, a child 'pane' with extra int16 and text fields, and a comment.
  std::vector<UInt8> bytes = CompileLayoutSource(
      Parse("resource 'PPob' 1 \"T\"\n"
            "object 'view'\n"
            "  pane id 'main' width -1 height 50 left 3 top 4 bind 1 0 1 0 user 9\n"
            "  view image 100 200 scroll 0 40 unit 2 3 reconcile 1\n"
            "begin\n"
            "  alias 'tpan'\n"
            "  object 'pane'\n"
            "    pane id 'kid ' visible 0 enabled 0 super 0\n"
            "    int16 -2\n"
            "    text \"Hi\"\n"
            "  comment \"note\"\n"
            "end\n"));
  LDataStream s(bytes.data(), SInt32(bytes.size()));
  EXPECT_EQ(s.ReadInt16(), 2);
  EXPECT_EQ(s.ReadUInt32(), FourCharCode(kTagObjectData));
  // 4 bytes of class code, a 30-byte pane record and a 26-byte view record.
  EXPECT_EQ(s.ReadInt32(), 4 + 30 + 26);
  EXPECT_EQ(s.ReadUInt32(), FourCharCode('view'));
  const SPaneRecord p = s.ReadPaneRecord();
  EXPECT_EQ(p.paneID, FourCharCode('main'));
  EXPECT_EQ(p.width, -1);
  EXPECT_EQ(p.height, 50);
  // visible and enabled default to 1. The bind values are read as left, top, right, bottom, so
  // "bind 1 0 1 0" sets left and right only.
  EXPECT_TRUE(p.visible && p.enabled && p.bindLeft && p.bindRight);
  EXPECT_FALSE(p.bindTop || p.bindBottom);
  EXPECT_EQ(p.left, 3);
  EXPECT_EQ(p.top, 4);
  EXPECT_EQ(p.userCon, 9);
  // Without "super" the superview is -1; the child's "super 0" is stored as given.
  EXPECT_EQ(p.superView, -1);
  const SViewRecord v = s.ReadViewRecord();
  EXPECT_EQ(v.imageHeight, 200);
  EXPECT_EQ(v.scrollPosV, 40);
  EXPECT_EQ(v.scrollUnitV, 3);
  EXPECT_EQ(v.reconcileOverscroll, 1);
  EXPECT_EQ(s.ReadUInt32(), FourCharCode(kTagBeginSubObjects));
  EXPECT_EQ(s.ReadUInt32(), FourCharCode(kTagClassAlias));
  EXPECT_EQ(s.ReadUInt32(), FourCharCode('tpan'));
  EXPECT_EQ(s.ReadUInt32(), FourCharCode(kTagObjectData));
  // 4 bytes of class code, 30 of pane record, 2 for the int16 and 3 for "Hi" as a counted string
  // (length byte plus two characters).
  EXPECT_EQ(s.ReadInt32(), 4 + 30 + 2 + 3);
  s.ReadUInt32();
  const SPaneRecord kid = s.ReadPaneRecord();
  EXPECT_FALSE(kid.visible || kid.enabled);
  EXPECT_EQ(kid.superView, 0);
  EXPECT_EQ(s.ReadInt16(), -2);
  Str255 text;
  s.ReadPString(text);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "Hi");
  // A comment is its tag, a 32-bit length and the raw text: "note" is 4 bytes with no count byte,
  // and Seek skips past it.
  EXPECT_EQ(s.ReadUInt32(), FourCharCode(kTagComment));
  EXPECT_EQ(s.ReadInt32(), 4);
  s.Seek(4, kStreamFromMarker);
  EXPECT_EQ(s.ReadUInt32(), FourCharCode(kTagEndSubObjects));
  EXPECT_EQ(s.ReadUInt32(), FourCharCode(kTagEndObjects));
  // The closing tags for the children and for the whole layout end the stream with no bytes left
  // over.
  EXPECT_EQ(s.BytesLeft(), 0);
}

TEST(RcLayouts, MalformedLayoutsAreRefusedWithTheirLine) {
  const struct {
    const char* body;
    const char* message;
  } cases[] = {
      {"begin\n", "x.txt:2: 'begin' needs an object before it"},
      {"object 'view'\nend\n", "x.txt:3: 'end' without 'begin'"},
      {"object 'view'\nbegin\n", "lacks its 'end'"},
      {"pane id 'a   '\n", "x.txt:2: 'pane' comes before any 'object'"},
      {"object 'view'\npane wide 3\n", "x.txt:3: 'wide' is no field of 'pane'"},
      {"object 'view'\npane width\n", "field 'width' lacks a value"},
      {"object 'view'\npane visible 2\n", "outside 0 to 1"},
      {"object 'view'\nsprocket 1\n", "unknown keyword 'sprocket'"},
      {"comment \"only\"\n", "at least one object"},
  };
  // Each body follows the header line, so a fault on body line n is reported as x.txt:n+1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string error =
        ErrorOf(CompileLayoutSource, std::string("resource 'PPob' 1\n") + c.body);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(RcLayouts, ListenerListsTextTraitsAndCursors) {
  std::vector<UInt8> list =
      CompileListenerListSource(Parse("resource 'RidL' 1\npane 'okay'\npane 900\n"));
  std::vector<FourCharCode> ids;
  ASSERT_TRUE(ReadListenerList(list.data(), SInt32(list.size()), ids));
  // A quoted code and a plain number are both stored as four-character codes.
  EXPECT_EQ(ids, (std::vector<FourCharCode>{'okay', 900}));
  // Pane ids may be numbers in layouts too; a negative one is no id.
  std::vector<UInt8> layout =
      CompileLayoutSource(Parse("resource 'PPob' 1\nobject 'pane'\n  pane id 901\n"));
  LDataStream s(layout.data(), SInt32(layout.size()));
  // Skips the 16-bit count, the object-data tag, the length and the class code to reach the pane
  // record.
  s.Seek(2 + 4 + 4 + 4, kStreamFromStart);
  EXPECT_EQ(s.ReadPaneRecord().paneID, FourCharCode(901));
  EXPECT_NE(ErrorOf(CompileLayoutSource, "resource 'PPob' 1\nobject 'pane'\n  pane id -1\n")
                .find("x.txt:3"),
            std::string::npos);
  // A count of 0x8000 or more reads as negative and links nothing; a list cut short is refused.
  const UInt8 negative[] = {0x80, 0x00, 'a', 'b', 'c', 'd'};
  // The count is read as a signed big-endian 16-bit value, so 0x8000 gives an empty list yet still
  // succeeds.
  EXPECT_TRUE(ReadListenerList(negative, 6, ids));
  EXPECT_TRUE(ids.empty());
  const UInt8 cut[] = {0x00, 0x02, 'a', 'b', 'c', 'd'};
  // A count of 2 with only one id in the bytes makes the reader fail.
  EXPECT_FALSE(ReadListenerList(cut, 6, ids));

  std::vector<UInt8> traits = CompileTextTraitsSource(
      Parse("resource 'Txtr' 1\nsize 14\nstyle 1\njustify right\ncolour 1 2 3\nfont \"Arial\"\n"));
  STextTraits t;
  ASSERT_TRUE(ReadTextTraitsRecord(traits.data(), SInt32(traits.size()), t));
  EXPECT_EQ(t.size, 14);
  EXPECT_EQ(t.style, 1);
  // "justify right" is stored as -1, and a font given by name leaves fontNumber at -1. mode is 1
  // although the source does not set it.
  EXPECT_EQ(t.justification, -1);
  EXPECT_EQ(t.mode, 1);
  EXPECT_EQ(t.colour.blue, 3);
  EXPECT_EQ(t.fontNumber, -1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(t.fontName + 1), t.fontName[0]), "Arial");
  // A record one byte short is refused.
  EXPECT_FALSE(ReadTextTraitsRecord(traits.data(), SInt32(traits.size()) - 1, t));
  EXPECT_NE(ErrorOf(CompileTextTraitsSource, "resource 'Txtr' 1\njustify middle\n").find("left"),
            std::string::npos);

  std::string cursor = "resource 'CURS' 1\n";
  for (int i = 0; i < 16; ++i)
    cursor += i == 2 ? "row \"#-.x............\"\n" : "row \"................\"\n";
  // hotspot takes h then v.
  cursor += "hotspot 3 2\n";
  std::vector<UInt8> record = CompileCursorSource(Parse(cursor));
  Cursor c;
  ASSERT_TRUE(ReadCursorRecord(record.data(), SInt32(record.size()), c));
  EXPECT_EQ(c.data[2], 0x9000);  // black and inverted
  EXPECT_EQ(c.mask[2], 0xC000);  // black and white
  EXPECT_EQ(c.hotSpot.h, 3);
  EXPECT_EQ(c.hotSpot.v, 2);
  EXPECT_NE(ErrorOf(CompileCursorSource, "resource 'CURS' 1\nhotspot 1 1\n").find("16 rows"),
            std::string::npos);
}

}  // namespace
