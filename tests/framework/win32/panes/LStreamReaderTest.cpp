// Object streams: the reader's levels and defaults, the registry, and refused layouts.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "PaneFixture.h"
#include "TestPanes.h"
#include "framework/core/LAttachment.h"
#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LStream.h"
#include "framework/core/LStreamReader.h"
#include "framework/core/UAdaptedRecords.h"

namespace {

// Live counts of the test panes and attachments, raised in their constructors and lowered in their
// destructors; zero after a refused layout shows that everything it built was deleted.
int gLivePanes = 0;
int gLiveAttachments = 0;

class TLivePane : public LPane {
 public:
  explicit TLivePane(LStream* s) : LPane(s) { ++gLivePanes; }
  ~TLivePane() override { --gLivePanes; }
};

class TLiveView : public LView {
 public:
  explicit TLiveView(LStream* s) : LView(s) { ++gLivePanes; }
  ~TLiveView() override { --gLivePanes; }
};

// Reads its pane record and one more 32-bit value: a record without it runs short.
class TGreedyPane : public TLivePane {
 public:
  // If the extra read throws, the TLivePane base has already been built and is destroyed again, so
  // its live count goes back down.
  explicit TGreedyPane(LStream* s) : TLivePane(s) { s->ReadInt32(); }
};

class TFailingPane : public LPane {
 public:
  // Throws only after the LPane base has read its record; the message is what the refusal reason
  // "failed: no good" carries.
  explicit TFailingPane(LStream* s) : LPane(s) { throw std::runtime_error("no good"); }
};

class TLiveAttachment : public LAttachment {
 public:
  explicit TLiveAttachment(LStream* s) : LAttachment(s) { ++gLiveAttachments; }
  ~TLiveAttachment() override { --gLiveAttachments; }
};

// Binds the four-character class ids the builder writes to the classes made for them.
void RegisterStreamTestClasses() {
  RegisterClass<TLivePane>('tpan');
  RegisterClass<TLiveView>('tviw');
  RegisterClass<TGreedyPane>('grdy');
  RegisterClass<TFailingPane>('boom');
  RegisterClass<TLiveAttachment>('atch');
}

// Every pane the builder writes has the same frame; only its id differs.
SPaneRecord Record(FourCharCode id) {
  return PaneRecord(id, 1, 2, 30, 20);
}

// Builds object streams for the reader.
class StreamBuilder {
 public:
  // Every stream starts with the version, written before any object.
  StreamBuilder() : w(stream) { w.WriteVersion(); }
  StreamBuilder& Pane(FourCharCode cls, FourCharCode id, SInt32 padding = 0) {
    w.BeginObject(cls);
    stream.WritePaneRecord(Record(id));
    // Padding bytes after the record make the object longer than its class reads, which the reader
    // must skip to reach the next object.
    for (SInt32 i = 0; i < padding; ++i) stream.WriteUInt8(0xEE);
    w.EndObject();
    return *this;
  }
  // A pane whose record names no superview.
  StreamBuilder& LoosePane(FourCharCode id) {
    w.BeginObject('tpan');
    SPaneRecord r = Record(id);
    // A superview of 0 puts the pane in no view.
    r.superView = 0;
    stream.WritePaneRecord(r);
    w.EndObject();
    return *this;
  }
  StreamBuilder& View(FourCharCode cls, FourCharCode id) {
    w.BeginObject(cls);
    stream.WritePaneRecord(Record(id));
    SViewRecord v;
    v.imageWidth = 30;
    v.imageHeight = 20;
    stream.WriteViewRecord(v);
    w.EndObject();
    return *this;
  }
  // An attachment for the draw message whose host does not draw; the last byte is the owned flag
  // that a test passes as false.
  StreamBuilder& Attachment(bool owned = true) {
    w.BeginObject('atch');
    stream.WriteInt32(kAttachDraw);
    stream.WriteUInt8(0);  // the host does not draw
    stream.WriteUInt8(owned ? 1 : 0);
    w.EndObject();
    return *this;
  }
  // Writes a raw tag, used for level markers and for the tags the refused cases need.
  StreamBuilder& Tag(FourCharCode tag) {
    stream.WriteUInt32(tag);
    return *this;
  }
  StreamBuilder& Begin() { return Tag(kTagBeginSubObjects); }
  StreamBuilder& End() { return Tag(kTagEndSubObjects); }
  StreamBuilder& Done() { return Tag(kTagEndObjects); }
  // Rewinds to the start and hands back the same stream, ready for a reader.
  LHandleStream& Rewound() {
    stream.Seek(0, kStreamFromStart);
    return stream;
  }

  // The stream must stay declared before the writer: members are built in declaration order, and
  // the writer is constructed over the stream.
  LHandleStream stream;
  LObjectStreamWriter w;
};

class ObjectStreams : public ::testing::Test {
 protected:
  // Registration runs again for each case, and both live counts start from zero.
  void SetUp() override {
    RegisterTestPaneClasses();
    RegisterStreamTestClasses();
    gLivePanes = 0;
    gLiveAttachments = 0;
  }
  TestRoot root;
};

TEST_F(ObjectStreams, AnAliasReplacesTheNextClassOnly) {
  StreamBuilder b;
  // The alias applies to the next object only, so 'one ' is made as TLiveView and 'two ' as a
  // plain TLivePane.
  b.w.ClassAlias('tviw');
  b.View('tpan', 'one ');  // made as a view
  b.Pane('tpan', 'two ').Done();
  SetDefaultView(&root);
  SStreamObject first = ReadLayoutStream(b.Rewound(), true);
  ASSERT_FALSE(ObjectStreamFailed()) << ObjectStreamError();
  EXPECT_NE(dynamic_cast<TLiveView*>(first.AsPane()), nullptr);
  LPane* two = root.FindPaneWithId('two ');
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(dynamic_cast<LView*>(two), nullptr);
  EXPECT_EQ(two->GetSuperView(), &root);  // the default view of its level, not the view before
}

// The first pane carries 9 padding bytes its class never reads; the second pane is still found and
// both are alive.
TEST_F(ObjectStreams, RecordsLongerThanTheirClassReadAreSkippedWhole) {
  StreamBuilder b;
  b.Pane('tpan', 'one ', 9).Pane('tpan', 'two ').Done();
  SetDefaultView(&root);
  ReadLayoutStream(b.Rewound(), true);
  ASSERT_FALSE(ObjectStreamFailed()) << ObjectStreamError();
  EXPECT_NE(root.FindPaneWithId('two '), nullptr);
  EXPECT_EQ(gLivePanes, 2);
}

TEST_F(ObjectStreams, NestedLevelsAttachToTheObjectBeforeThem) {
  StreamBuilder b;
  b.View('tviw', 'outr').Begin();
  b.View('tviw', 'in1 ').Pane('tpan', 'in2 ').Attachment(false);  // free, yet nobody keeps it
  b.End().Attachment().Done();
  SetDefaultView(&root);
  // Root is the default attachable, which is what the attachment after the level joins.
  SetDefaultAttachable(&root);
  SStreamObject first = ReadLayoutStream(b.Rewound(), true);
  ASSERT_FALSE(ObjectStreamFailed()) << ObjectStreamError();
  auto* outer = dynamic_cast<LView*>(first.AsPane());
  ASSERT_NE(outer, nullptr);
  LPane* in1 = root.FindPaneWithId('in1 ');
  LPane* in2 = root.FindPaneWithId('in2 ');
  // Two siblings share the superview even though the first is a view.
  EXPECT_EQ(in1->GetSuperView(), outer);
  EXPECT_EQ(in2->GetSuperView(), outer);
  // The attachment inside the level lands on the outer view, not on the pane before it; the
  // one after the level lands on what encloses the outer view.
  EXPECT_TRUE(in2->RunAttachments(kAttachDraw, nullptr));
  EXPECT_TRUE(in1->RunAttachments(kAttachDraw, nullptr));
  EXPECT_FALSE(outer->RunAttachments(kAttachDraw, nullptr));
  EXPECT_FALSE(root.RunAttachments(kAttachDraw, nullptr));
  // The object each landed on owns it, the free one too.
  EXPECT_EQ(gLiveAttachments, 2);
  // Destroying the outer view deletes the attachment it holds; the one on root remains.
  first.Destroy();
  EXPECT_EQ(gLiveAttachments, 1);
}

TEST_F(ObjectStreams, RegisteringAnIdTwiceKeepsOneEntryWithTheSecondCreator) {
  const SInt32 before = GetClassRegistry()->GetCount();
  // Registering 'twic' a second time replaces its creator, so reading a 'twic' object yields a
  // TLiveView.
  RegisterClass<TLivePane>('twic');
  RegisterClass<TLiveView>('twic');
  EXPECT_EQ(GetClassRegistry()->GetCount(), before + 1);
  StreamBuilder b;
  b.View('twic', 'vvvv').Done();
  SetDefaultView(&root);
  SStreamObject made = ReadLayoutStream(b.Rewound(), true);
  EXPECT_NE(dynamic_cast<TLiveView*>(made.AsPane()), nullptr);
  // An id that was never registered yields no object.
  EXPECT_EQ(CreateRegisteredObject('none', &b.stream).object, nullptr);
}

TEST_F(ObjectStreams, TheLastLevelMayEndWithTheData) {
  StreamBuilder b;
  // No end tag follows the pane; the data ending there is accepted as the end of the last level.
  b.Pane('tpan', 'one ');
  SetDefaultView(&root);
  SStreamObject made = ReadLayoutStream(b.Rewound(), true);
  EXPECT_FALSE(ObjectStreamFailed());
  EXPECT_NE(made.AsPane(), nullptr);
}

// Refused layouts: nothing they built survives, and the reason is told.
struct RefusedCase {
  const char* name;
  std::function<void(StreamBuilder&)> build;
  const char* reason;
};

// Each layout is built twice: once read with ReadLayoutStream, which returns no object and records
// the failure, once with BuildPaneFromStream, which throws.
TEST_F(ObjectStreams, BrokenLayoutsAreRefusedAndWhatTheyBuiltIsDeleted) {
  const RefusedCase cases[] = {
      {"an unknown class",
       [](StreamBuilder& b) {
         b.View('tviw', 'outr').Begin().Pane('tpan', 'in1 ').Pane('xxxx', 'in2 ').End().Done();
       },
       "'xxxx' is not registered"},
      {"a record that reads past its end",
       [](StreamBuilder& b) {
         b.View('tviw', 'outr').Begin().Pane('grdy', 'in1 ').Pane('tpan', 'in2 ').End().Done();
       },
       "runs short"},
      {"a length beyond the data",
       [](StreamBuilder& b) {
         // A data tag claiming 4000 bytes, far more than the four that follow.
         b.View('tviw', 'outr').Begin().Tag(kTagObjectData);
         b.stream.WriteInt32(4000);
         b.stream.WriteUInt32('tpan');
       },
       "runs short"},
      {"a nested level left open",
       [](StreamBuilder& b) { b.View('tviw', 'outr').Begin().Pane('tpan', 'in1 '); },
       "runs short in a tag"},
      {"a nested level before any object",
       [](StreamBuilder& b) { b.Begin().Pane('tpan', 'in1 ').End().Done(); }, "follows no object"},
      {"an unknown tag",
       [](StreamBuilder& b) {
         b.View('tviw', 'outr').Begin().Pane('tpan', 'in1 ').Tag('zzzz').End().Done();
       },
       "Unrecognized Tag: 'zzzz'"},
      {"records after the end",
       [](StreamBuilder& b) { b.View('tviw', 'outr').Done().Pane('tpan', 'late'); },
       "records follow the end"},
      {"a constructor that throws in a nested level",
       [](StreamBuilder& b) {
         b.View('tviw', 'outr').Begin().View('tviw', 'mid ').Begin().Pane('boom', 'bad ');
         b.End().Pane('tpan', 'aftr').End().Pane('tpan', 'top2').Done();
       },
       "failed: no good"},
      {"two top-level panes, the second broken",
       [](StreamBuilder& b) {
         // The two panes already built at the top level must be deleted again when the third runs
         // short.
         b.Pane('tpan', 'top1').Pane('tpan', 'top2').Pane('grdy', 'top3').Done();
       },
       "runs short"},
      // Only the first object reaches the caller: a pane in no view would be lost.
      {"a nested pane in no view",
       [](StreamBuilder& b) {
         b.View('tviw', 'outr').Begin().Pane('tpan', 'in1 ').LoosePane('lost').End().Done();
       },
       "the pane 'lost' lies in no view"},
      {"a second top-level pane in no view",
       [](StreamBuilder& b) { b.View('tviw', 'outr').LoosePane('lost').Done(); },
       "the pane 'lost' lies in no view"},
      {"an attachment with nothing to join",
       [](StreamBuilder& b) { b.View('tviw', 'outr').Attachment().Done(); },
       "the attachment of class 'atch' has no object to join"},
      {"a nested pane in no view, then a broken record",
       [](StreamBuilder& b) {
         b.View('tviw', 'outr').Begin().LoosePane('lost').Pane('grdy', 'in2 ').End().Done();
       },
       "runs short"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the pane count is reset per case; an attachment left alive by one case would also show
    // in the attachment count of the next.
    gLivePanes = 0;
    StreamBuilder b;
    c.build(b);
    SetDefaultView(&root);
    // No default attachable is given, so an attachment after a top-level object has nothing to
    // join.
    SetDefaultAttachable(nullptr);
    SStreamObject made = ReadLayoutStream(b.Rewound(), true);
    EXPECT_FALSE(made);
    EXPECT_TRUE(ObjectStreamFailed());
    EXPECT_NE(ObjectStreamError().find(c.reason), std::string::npos) << ObjectStreamError();
    EXPECT_EQ(gLivePanes, 0);
    EXPECT_EQ(gLiveAttachments, 0);
    EXPECT_EQ(root.GetSubpanes().GetCount(), 0);

    // The builder raises 'nilP' with the reason.
    StreamBuilder again;
    c.build(again);
    try {
      BuildPaneFromStream(again.Rewound(), &root, nullptr);
      ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), 'nilP');
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(gLivePanes, 0);
  }
}

// Old records: the rewritten bytes for each of the six classes.
TEST(AdaptedRecords, OldRecordsAreRewrittenForTheControlClasses) {
  const struct {
    FourCharCode id;
    // The rewritten layout after the pane record: for 'popm', a 16-byte control record, two 16-bit
    // values, the 3-byte title "Go" and a 32-bit value come to 27 bytes.
    SInt32 afterPane;  // bytes after the 30-byte pane record
    SInt16 kind;
    bool view, control, value, zero;
  } cases[] = {
      {'gbox', 26 + 16 + 2 + 2 + 3, 160, true, false, false, false},
      {'capt', 16 + 2 + 2 + 3, 288, false, false, false, false},
      {'popm', 16 + 2 + 2 + 3 + 4, 400, false, true, true, false},
      {'gpsh', 16 + 2 + 2 + 3 + 1, 368, false, true, false, true},
      {'grad', 16 + 2 + 2 + 3, 370, false, true, false, false},
      {'gchk', 16 + 2 + 2 + 3, 369, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    LHandleStream in;
    in.WritePaneRecord(PaneRecord('ctrl', 1, 2, 3, 4));
    // Old control records carry a control record, -1 and 130 as 16-bit values, the title and a
    // 32-bit value, with one more 16-bit value for 'popm'; the others carry only the title and
    // 130.
    if (c.control) {
      SControlRecord r;
      r.valueMessage = 77;
      r.maxValue = 1;
      in.WriteControlRecord(r);
      in.WriteInt16(-1);
      in.WriteInt16(130);
      in.WritePString(LStr255("Go"));
      in.WriteInt32(0x01020304);
      if (c.id == 'popm') in.WriteInt16(-1);
    } else {
      in.WritePString(LStr255("Go"));
      in.WriteInt16(130);
    }
    const SInt32 oldLength = in.GetLength();
    in.Seek(0, kStreamFromStart);
    LHandleStream out;
    RewriteOldRecord(c.id, in, out);
    // The marker at the old length shows every old byte was consumed, 'popm''s extra value
    // included.
    EXPECT_EQ(in.GetMarker(), oldLength);  // the whole old record was read
    ASSERT_EQ(out.GetLength(), 30 + c.afterPane);
    out.Seek(0, kStreamFromStart);
    EXPECT_EQ(out.ReadPaneRecord().paneID, FourCharCode('ctrl'));
    if (c.view) {
      const SViewRecord v = out.ReadViewRecord();
      EXPECT_EQ(v.scrollUnitH, 1);
      EXPECT_EQ(v.scrollUnitV, 1);
      EXPECT_EQ(v.imageWidth, 0);
    }
    const SControlRecord control = out.ReadControlRecord();
    // A record without an old control record gets a zeroed control record in the new form.
    EXPECT_EQ(control.valueMessage, c.control ? 77 : 0);
    // The -1 in the old record is replaced by the kind that belongs to each class.
    EXPECT_EQ(out.ReadInt16(), c.kind);
    EXPECT_EQ(out.ReadInt16(), 130);
    LStr255 title;
    out.ReadPString(title);
    EXPECT_EQ(title.ToStdString(), "Go");
    if (c.value) {
      EXPECT_EQ(out.ReadInt32(), 0x01020304);
    }
    if (c.zero) {
      EXPECT_EQ(out.ReadUInt8(), 0);
    }
  }

  // A record cut short is an error, not a guess.
  LHandleStream shortIn;
  shortIn.WritePaneRecord(PaneRecord('ctrl', 1, 2, 3, 4));
  // A length byte of five with no characters after it makes the old record run short.
  shortIn.WriteUInt8(5);  // a title of five characters that are not there
  shortIn.Seek(0, kStreamFromStart);
  LHandleStream out;
  EXPECT_THROW(RewriteOldRecord('capt', shortIn, out), LException);
}

}  // namespace
