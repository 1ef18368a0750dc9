// Control panes and their implementations, control views, static text, the drawn buttons, the
// radio group, the placeholder and the pane attachments.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include "ControlsFixture.h"
#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LButton.h"
#include "framework/win32/LControlView.h"
#include "framework/win32/LEraseAttachment.h"
#include "framework/win32/LGAColorSwatchControl.h"
#include "framework/win32/LPlaceHolder.h"
#include "framework/win32/LRadioGroupView.h"
#include "framework/win32/LStaticText.h"
#include "framework/win32/LTextButton.h"
#include "framework/win32/UControlColours.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"

namespace {

// An implementation that records the calls its pane makes.
class RecordingImp : public LControlImp {
 public:
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  explicit RecordingImp(LStream*) {}
  void InitFromStream(LControlPane* pane, LStream* stream) override {
    LControlImp::InitFromStream(pane, stream);
    fExtra = stream->ReadInt16();
    Calls().push_back("init " + std::to_string(fExtra));
  }
  void WillSetValue(SInt32 value) override { Calls().push_back("will " + std::to_string(value)); }
  void DidSetValue() override { Calls().push_back("did"); }
  SInt16 FindPartAt(QDPoint) override { return 4; }
  SInt16 fExtra = 0;
};

SPaneRecord NoSuper(SPaneRecord record) {
  record.superView = 0;
  return record;
}

// A control record of a pane with the given frame, then the implementation's 16-bit field.
void WriteControlPane(LStream& stream, FourCharCode id, bool asView, SInt32 message) {
  stream.WritePaneRecord(NoSuper(PaneRecord(id, 10, 10, 60, 30)));
  if (asView) stream.WriteViewRecord(SViewRecord());
  stream.WriteControlRecord(SControlRecord{message, 2, 0, 9});
  stream.WriteInt16(77);
}

TEST(ControlPanes, OnlyAChangedValueReachesTheImplementation) {
  ControlRoot root;
  RegisterClass<RecordingImp>('Trec');
  RecordingImp::Calls().clear();
  LHandleStream stream;
  WriteControlPane(stream, 'cpan', false, 1401);
  stream.Seek(0, kStreamFromStart);
  LControlPane pane(&stream, 'Trec');
  EXPECT_EQ(pane.FindPartAt(QDPoint(0, 0)), 4);
  pane.SetNumericValue(2);   // the value it has
  pane.SetNumericValue(20);  // clamped to 9
  EXPECT_EQ(RecordingImp::Calls(), (std::vector<std::string>{"init 77", "will 9", "did"}));

  LHandleStream missing;
  WriteControlPane(missing, 'cpan', false, 1401);
  missing.Seek(0, kStreamFromStart);
  try {
    LControlPane orphan(&missing, 'Tnon');
    ADD_FAILURE() << "no implementation, no pane";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), SInt32('nilP'));
  }
}

TEST(ControlPanes, AControlViewPassesItsSubPanesMessagesOn) {
  ControlRoot root;
  RegisterClass<RecordingImp>('Trec');
  LHandleStream stream;
  WriteControlPane(stream, 'cviw', true, 1402);
  stream.Seek(0, kStreamFromStart);
  auto* view = new LControlView(&stream, 'Trec');
  LControlSubPane* sub = view->GetSubPane();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetSuperView(), view);
  EXPECT_EQ(sub->GetPaneSize().width, 60);
  EXPECT_EQ(sub->GetMaxValue(), 9);
  Recorder recorder;
  view->Subscribe(&recorder);
  view->SetNumericValue(5);
  EXPECT_EQ(view->GetNumericValue(), 5);
  ASSERT_EQ(recorder.heard.size(), 1u);
  EXPECT_EQ(recorder.heard[0].number, 1402);
  EXPECT_EQ(recorder.heard[0].sender, static_cast<void*>(static_cast<LControl*>(sub)));
  delete view;  // made without a superview, so nothing else owns it
}

TEST(StaticTexts, AnOwnTraitsRecordWinsOverTheId) {
  ControlRoot root;
  SetDrawingFeature(kDrawingFeatureColour, true);
  auto* text = new LStaticText(PaneRecord('stat', 10, 10, 120, 30), LStr255("WWWW"), 0);
  STextTraits traits;
  SetDefaultTextTraits(traits);
  traits.size = 24;
  traits.colour = QDColour{0xFFFF, 0, 0};
  text->SetTextTraitsRecord(traits);
  root.FinishHierarchy();
  root.DrawAll();
  int red = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 130; ++x)
      red +=
          root.Buffer().pixelColor(x, y).red() > 200 && root.Buffer().pixelColor(x, y).green() < 80;
  EXPECT_GT(red, 20);
  LStr255 title;
  text->GetTitleText(title);
  EXPECT_EQ(title.ToStdString(), "WWWW");
}

TEST(DrawnButtons, RecordedIconIdsAndTheNoGraphicId) {
  struct Case {
    SInt16 recorded, want;
  } cases[] = {{0, 3000}, {1, 3001}, {2, 3002}, {3, 3}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(CicnButtonIconId(c.recorded), c.want) << c.recorded;

  ControlRoot root;
  auto* grey = new LButton(PaneRecord('grey', 10, 10, 30, 30), 0, 'ICN#', kNoGraphicId, 0);
  auto* plain = new LButton(PaneRecord('plai', 50, 10, 30, 30), 0, 'ICN#', SInt16(0x8000), 0);
  root.FinishHierarchy();
  root.DrawAll();
  auto blackIn = [&](int left) {
    int n = 0;
    for (int y = 12; y < 38; ++y)
      for (int x = left + 2; x < left + 28; ++x) n += root.Buffer().pixelColor(x, y) == Qt::black;
    return n;
  };
  EXPECT_GT(blackIn(10), 100);  // the grey pattern
  EXPECT_EQ(blackIn(50), 0);    // 0x8000 is an ordinary id: no such icon, nothing drawn
  (void)grey;
  (void)plain;
}

TEST(DrawnButtons, TogglesWaitForTheirTransitionOnly) {
  ControlRoot root;
  for (SInt16 transition : {kNoGraphicId, SInt16(9404)}) {
    LHandleStream stream;
    stream.WritePaneRecord(NoSuper(PaneRecord('togl', 10, 10, 32, 32)));
    stream.WriteControlRecord(SControlRecord{1403, 0, 0, 1});
    stream.WriteUInt32('ICN#');
    for (SInt16 id : {SInt16(9404), SInt16(9404), kNoGraphicId, kNoGraphicId, transition})
      stream.WriteInt16(id);
    stream.Seek(0, kStreamFromStart);
    auto* toggle = new LToggleButton(&stream);
    toggle->PutInside(&root);
    Recorder recorder;
    toggle->Subscribe(&recorder);
    const UInt32 start = TickCount();
    toggle->OnPartClicked(1);
    const UInt32 took = TickCount() - start;
    EXPECT_EQ(toggle->GetNumericValue(), 1);
    EXPECT_EQ(recorder.heard.size(), 1u);
    if (transition == kNoGraphicId)
      EXPECT_LT(took, 6u);
    else
      EXPECT_GE(took, 6u);
    toggle->OnPartClicked(1);
    EXPECT_EQ(toggle->GetNumericValue(), 0);
    delete toggle;
  }
}

LTextButton* MakeTextButton(LView* into, FourCharCode id, SInt16 left) {
  LHandleStream stream;
  stream.WritePaneRecord(NoSuper(PaneRecord(id, left, 10, 80, 20)));
  stream.WriteControlRecord(SControlRecord{1404, 0, 0, 1});
  stream.WritePString(LStr255("Text"));
  stream.WriteInt32(0);
  stream.WriteInt16(bold);
  stream.Seek(0, kStreamFromStart);
  auto* button = new LTextButton(&stream);
  button->PutInside(into);
  return button;
}

TEST(RadioGroups, TheFirstRadioIsTurnedOnAndALaterOneTakesOver) {
  ControlRoot root;
  auto* group = new LRadioGroupView(PaneRecord('grup', 0, 0, 300, 40), SViewRecord());
  LTextButton* first = MakeTextButton(group, 'txt1', 0);
  LTextButton* second = MakeTextButton(group, 'txt2', 100);
  Recorder recorder;
  second->Subscribe(&recorder);
  group->AddRadio(first);
  EXPECT_EQ(first->GetNumericValue(), 1);  // started at 0, turned on
  second->SetNumericValue(1);
  group->AddRadio(second);  // already on: it takes over
  EXPECT_EQ(group->GetCurrentRadioId(), FourCharCode('txt2'));
  EXPECT_EQ(first->GetNumericValue(), 0);

  // Clicked while on, a text button stays on and says nothing; set to 1 in code it tells the
  // group again.
  recorder.heard.clear();
  second->OnPartClicked(1);
  EXPECT_EQ(second->GetNumericValue(), 1);
  EXPECT_TRUE(recorder.heard.empty());
  second->SetNumericValue(1);
  EXPECT_EQ(recorder.Numbers(), std::vector<SInt32>{kMsgRadioTurnedOn});

  group->SetCurrentRadioById('txt1');
  EXPECT_EQ(first->GetNumericValue(), 1);
  EXPECT_EQ(second->GetNumericValue(), 0);
  delete first;  // a dying current radio leaves the group without one
  EXPECT_EQ(group->GetCurrentRadioId(), 0u);
}

TEST(ColourSwatches, OnlyANewColourIsBroadcast) {
  ControlRoot root;
  auto* swatch = new LGAColorSwatchControl(PaneRecord('swat', 10, 10, 40, 24), 1405,
                                           QDColour{0, 0, 0xFFFF}, LStr255("Colour"));
  Recorder recorder;
  swatch->Subscribe(&recorder);
  root.FinishHierarchy();
  swatch->SetColour(QDColour{0, 0, 0xFFFF});
  EXPECT_TRUE(recorder.heard.empty());
  swatch->SetColour(QDColour{0, 0xFFFF, 0});
  ASSERT_EQ(recorder.heard.size(), 1u);
  EXPECT_EQ(recorder.heard[0].param, 0);

  // The picker cancelled: nothing changes.
  QTimer::singleShot(50, [] {
    if (auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
      picker->setCurrentColor(Qt::red);
      picker->reject();
    }
  });
  swatch->UnhighlightPart(1, true);
  EXPECT_EQ(swatch->GetColour(), (QDColour{0, 0xFFFF, 0}));
  EXPECT_EQ(recorder.heard.size(), 1u);
  EXPECT_FALSE(swatch->IsPressed());
}

TEST(ColourRamp, EntriesAndShades) {
  EXPECT_EQ(GetRampColour(0), (QDColour{0xFFFF, 0xFFFF, 0xFFFF}));
  EXPECT_EQ(GetRampColour(13), (QDColour{0, 0, 0}));
  EXPECT_EQ(GetRampColour(14), (QDColour{0x3333, 0x3333, 0x3333}));
  EXPECT_EQ(GetRampColour(19), (QDColour{0x3333, 0x3333, 0x9999}));
  EXPECT_EQ(QDColour::Lighten(QDColour{0, 1, 0xFFFF}), (QDColour{0x7FFF, 0x8000, 0xFFFF}));
  EXPECT_EQ(QDColour::Darken(QDColour{0xFFFF, 3, 0}), (QDColour{0x7FFF, 1, 0}));
}

TEST(PlaceHolders, AlignmentsAndTheWayBack) {
  ControlRoot root;
  auto* holder =
      new LPlaceHolder(NoSuper(PaneRecord('hold', 100, 50, 200, 100)), SViewRecord(), 0x05, &root);
  auto* home = new LView(NoSuper(PaneRecord('home', 0, 200, 100, 60)), SViewRecord(), &root);
  auto* pane = new LPane(NoSuper(PaneRecord('occu', 5, 6, 40, 20)), home);
  struct Case {
    SInt16 alignment;
    SInt32 left, top;
    SInt16 width, height;
  } cases[] = {
      {0x0F, 100 + 160, 50 + 80, 40, 20},  // right, bottom
      {0x0A, 100, 50, 40, 20},             // left, top
      {0x05, 100 + 80, 50 + 40, 40, 20},   // centred
      {kUseDefaultAlignment, 180, 90, 40, 20},
      {0x00, 100, 50, 200, 100},  // stretched both ways
      {0x02, 100, 50, 200, 20},   // stretched across, at the top
  };
  for (const Case& c : cases) {
    holder->InstallOccupant(pane, c.alignment);
    EXPECT_EQ(pane->GetSuperView(), holder);
    EXPECT_EQ(pane->GetFrameLocation().h, c.left) << c.alignment;
    EXPECT_EQ(pane->GetFrameLocation().v, c.top) << c.alignment;
    EXPECT_EQ(pane->GetPaneSize().width, c.width) << c.alignment;
    EXPECT_EQ(pane->GetPaneSize().height, c.height) << c.alignment;
    holder->RemoveOccupant();
    EXPECT_EQ(pane->GetSuperView(), home);
    EXPECT_EQ(pane->GetFrameLocation().h, 5) << c.alignment;
    EXPECT_EQ(pane->GetFrameLocation().v, 206) << c.alignment;
    EXPECT_EQ(pane->GetPaneSize().width, 40);
  }
  SInt32 h = 0, v = 0;
  holder->CountPanels(h, v);
  EXPECT_EQ(h + v, 2);
}

TEST(PaneAttachments, TheyReactToDrawingOnlyAndLeaveTheFacadeAsItWas) {
  ControlRoot root;
  // A paint record naming message 812 still reacts to 811 only.
  LHandleStream stream;
  stream.WriteInt32(812);
  stream.WriteUInt8(1);
  stream.WriteUInt8(1);
  for (SInt16 v : {SInt16(2), SInt16(3), SInt16(8), SInt16(3)}) stream.WriteInt16(v);
  stream.WriteRGBColor(QDColour{0xFFFF, 0, 0});
  stream.WriteRGBColor(QDColour{0xFFFF, 0xFFFF, 0xFFFF});
  stream.Seek(0, kStreamFromStart);
  SetDefaultAttachable(nullptr);
  LPaintAttachment paint(&stream);
  EXPECT_EQ(paint.GetTriggerMessage(), kAttachDraw);
  EXPECT_EQ(paint.fPen.pnSize.v, 2);
  EXPECT_EQ(paint.fPen.pnSize.h, 3);

  ASSERT_TRUE(root.PrepareDrawing(&root));
  const QDColour before{0x1234, 0x5678, 0x9ABC};
  gGDI.SetForeColour(before);
  PenState penBefore;
  gGDI.GetPenState(penBefore);
  QDRect frame(10, 10, 50, 40);
  EXPECT_TRUE(paint.Handle(kAttachClick, &frame));  // not for it: nothing drawn
  EXPECT_NE(root.Buffer().pixelColor(20, 20), QColor(255, 0, 0));
  paint.Handle(kAttachDraw, &frame);
  EXPECT_EQ(root.Buffer().pixelColor(13, 12), QColor(255, 0, 0));  // inset 3 across, 2 down
  EXPECT_NE(root.Buffer().pixelColor(12, 12), QColor(255, 0, 0));
  EXPECT_NE(root.Buffer().pixelColor(13, 11), QColor(255, 0, 0));
  LBorderAttachment border;
  border.fForeground = QDColour{0, 0, 0xFFFF};
  border.Handle(kAttachDraw, &frame);
  EXPECT_EQ(root.Buffer().pixelColor(10, 10), QColor(0, 0, 255));
  QDColour after;
  gGDI.GetForeColour(after);
  EXPECT_EQ(after, before);
  PenState penAfter;
  gGDI.GetPenState(penAfter);
  EXPECT_EQ(penAfter.pnSize.h, penBefore.pnSize.h);
  EXPECT_EQ(penAfter.pnMode, penBefore.pnMode);

  // Patterns by index: 3 black, 0 the dark grey of the drawing globals.
  const Pattern black = StandardPattern(3), dark = StandardPattern(0);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(black.pat[i], 0xFF);
    EXPECT_EQ(dark.pat[i], GetDrawingGlobals().bytes[kGlobalsDarkGrey + i]);
  }
}

}  // namespace
