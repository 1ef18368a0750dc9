// The colour swatch and the colour-table grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include "WidgetRoot.h"
#include "platform/quicktime/QTColourTables.h"
#include "widgets/TColourSwatchControl.h"

namespace {

// The value message written into the swatch's control record; every broadcast is expected to carry
// it as heard[].number.
constexpr SInt32 kColourMessage = 4300;

// Writes a 30 by 20 control record at (left, top) with value 0, followed by the colour and the
// prompt string, then builds the swatch from it; the caller deletes it.
TColourSwatchControl* MakeSwatch(const QDColour& colour, SInt16 left = 20, SInt16 top = 20) {
  LHandleStream stream;
  WriteControl(stream, 'swat', left, top, 30, 20, kColourMessage, 0);
  stream.WriteRGBColor(colour);
  stream.WritePString(LStr255("Choose the grid colour"));
  return Build<TColourSwatchControl>(stream);
}

// 16-bit channels of a back-buffer pixel, as the facade wrote them (8 bits each).
int Red(WidgetRoot& root, int x, int y) {
  // Takes the bits above bit 16 of the root's pixel; the checks compare the result with byte
  // values 0 to 0xFF.
  return int(root.At(x, y) >> 16);
}

struct ColourControls : ::testing::Test {
  void SetUp() override { PrepareWidgetTests(); }
  WidgetRoot root{400, 300};
};

TEST_F(ColourControls, TheSwatchsFaceAndBevelsFollowItsState) {
  TColourSwatchControl* swatch = MakeSwatch(QDColour{65535, 0, 0});
  root.FinishHierarchy();
  // The square is the frame inset by 1 and moved by (1, 1): 22..50 x 22..40 in the root; its
  // outline, then bevels one pixel inside.
  const struct {
    const char* what;
    bool enabled;
    uint32_t face, topBevel, bottomBevel, innerBottomBevel;
  } cases[] = {
      {"enabled", true, 0xFF0000, 0xFF8080, 0x800000, 0x400000},
      {"disabled", false, 0xFF8080, 0xFF8080, 0xFF8080, 0xFF8080},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets the state and then redraws. The disabled case expects every sampled point to
    // be the same lightened 0xFF8080, so the bevels vanish.
    c.enabled ? swatch->EnablePane() : swatch->DisablePane();
    root.DrawAll();
    // Compares the three low bytes separately, each within 2, which allows for rounding in the
    // bevel blends.
    auto near = [&](int x, int y, uint32_t want) {
      const uint32_t got = root.At(x, y);
      for (int shift : {0, 8, 16})
        EXPECT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), 2)
            << x << "," << y << " " << std::hex << got;
    };
    // The middle of the square 22..50 by 22..40.
    near(35, 30, c.face);
    near(23, 30, c.topBevel);          // the left bevel, just inside the outline
    near(35, 23, c.topBevel);          // the top bevel
    near(35, 38, c.innerBottomBevel);  // bottom (1, 1, 0, 0): the darkest
    near(35, 37, c.bottomBevel);       // bottom (2, 2, 1, 1)
  }
  swatch->EnablePane();
  // Pressed: a black swatch shows white, a white one mid-grey.
  for (const auto& [colour, want] :
       {std::pair{QDColour{0, 0, 0}, 0xFF}, std::pair{QDColour{65535, 65535, 65535}, 0x7F}}) {
    // Placed at (100, 20), its square is 102..130 by 22..40, so (116, 31) is near its middle. No
    // DrawAll runs before the read, so SetHilite must repaint on its own.
    TColourSwatchControl* other = MakeSwatch(colour, 100, 20);
    root.FinishHierarchy();
    other->SetHilite(true);
    EXPECT_TRUE(other->IsHilited());
    EXPECT_NEAR(Red(root, 116, 31), want, 2);
    delete other;
  }
  delete swatch;
}

TEST_F(ColourControls, OnlyAChosenNewColourIsStoredAndBroadcast) {
  TColourSwatchControl* swatch = MakeSwatch(QDColour{0, 0, 65535});
  Recorder owner;
  swatch->Subscribe(&owner);
  root.FinishHierarchy();
  // Setting the colour the swatch already holds broadcasts nothing; a different colour is stored,
  // broadcast once and repainted, so the middle pixel turns pure green.
  swatch->SetSwatchColour(QDColour{0, 0, 65535});
  EXPECT_TRUE(owner.heard.empty());
  swatch->SetSwatchColour(QDColour{0, 65535, 0});
  ASSERT_EQ(owner.heard.size(), 1u);
  EXPECT_EQ(owner.heard[0].number, kColourMessage);
  EXPECT_EQ(owner.heard[0].colour, (QDColour{0, 65535, 0}));
  EXPECT_EQ(Red(root, 35, 30), 0);
  EXPECT_EQ((root.At(35, 30) >> 8) & 0xFF, 0xFFu);

  // Released outside: no picker, the normal look back.
  bool pickerShown = false;
  // If UnhighlightPart opened a modal picker, this timer would fire inside the picker's event
  // loop, record it and reject it, so the test cannot hang.
  QTimer guard;  // closes a picker that should not have opened
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&pickerShown] {
    if (auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
      pickerShown = true;
      picker->reject();
    }
  });
  guard.start(50);
  swatch->SetHilite(true);
  // Passing false means the release happened outside the swatch; hilite must clear with no picker
  // shown.
  swatch->UnhighlightPart(1, false);
  guard.stop();
  EXPECT_FALSE(swatch->IsHilited());
  EXPECT_FALSE(pickerShown);

  // Released inside and cancelled: nothing changes.
  QTimer::singleShot(50, [] {
    if (auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
      picker->setCurrentColor(Qt::red);
      picker->reject();
    }
  });
  // Passing true opens the modal picker, and the call blocks until the single-shot timer closes
  // it; a rejected picker leaves the colour and the broadcast count unchanged even though red was
  // selected.
  swatch->UnhighlightPart(1, true);
  EXPECT_EQ(swatch->GetSwatchColour(), (QDColour{0, 65535, 0}));
  EXPECT_EQ(owner.heard.size(), 1u);

  // Confirmed: the new colour is stored and broadcast.
  QTimer::singleShot(50, [] {
    if (auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
      picker->setCurrentColor(Qt::red);
      picker->accept();
    }
  });
  // Accepting stores Qt::red widened to 16-bit channels, 65535, 0, 0, and broadcasts it as the
  // second message.
  swatch->UnhighlightPart(1, true);
  EXPECT_EQ(swatch->GetSwatchColour(), (QDColour{65535, 0, 0}));
  ASSERT_EQ(owner.heard.size(), 2u);
  EXPECT_EQ(owner.heard[1].colour, (QDColour{65535, 0, 0}));
  delete swatch;
}

TEST_F(ColourControls, TheTableFillsEveryCellButTheFirstAndDrawsItsGrid) {
  LHandleStream stream;
  // The grid is 16 cells of 9 pixels, 144 wide plus one pixel for the closing line.
  WriteControl(stream, 'ctab', 100, 100, 145, 145, 0, 0);
  auto* grid = Build<TColourTableView>(stream);
  root.FinishHierarchy();
  root.DrawAll();
  CTabHandle table = GetCTable(1000);
  ASSERT_NE(table, nullptr);
  // Dereferences the handle to reach the colour table record that the checks index into.
  const auto* t = static_cast<const ColorTable*>(static_cast<void*>(*static_cast<Handle>(table)));
  ASSERT_EQ(t->ctSize, 255);
  // The sample point lies outside the grid, so it gives the root's background colour.
  const uint32_t background = root.At(390, 290);
  EXPECT_EQ(root.At(104, 104), background);  // cell 0 is left alone
  for (int i : {1, 17, 100, 255}) {
    const ColorSpec& e = t->ctTable[i];
    // Keeps the top byte of each 16-bit channel and packs them as 0xRRGGBB; only the red and blue
    // bytes are compared below.
    const uint32_t want = (uint32_t(e.rgb.red >> 8) << 16) | (uint32_t(e.rgb.green >> 8) << 8) |
                          uint32_t(e.rgb.blue >> 8);
    // Entry i sits at column i % 16 and row i / 16, sampled 4 pixels into the cell; entry 17 is
    // read at (113, 113).
    const uint32_t got = root.At(100 + (i % 16) * 9 + 4, 100 + (i / 16) * 9 + 4);
    EXPECT_NEAR(int(got >> 16), int(want >> 16), 1) << i;
    EXPECT_NEAR(int(got & 0xFF), int(want & 0xFF), 1) << i;
  }
  EXPECT_EQ(root.At(100, 150), 0u);  // grid lines in black
  EXPECT_EQ(root.At(100 + 9 * 16, 150), 0u);
  // Frees the table handle that GetCTable returned.
  DisposeCTable(table);
  delete grid;

  // The record round-trips; a short or negative one is refused.
  const std::vector<SColourTableEntry> entries = {{0, 1, 2, 3}, {5, 65535, 0, 7}};
  // Each entry holds a value and then red, green and blue, as the checks on back[1] show.
  const std::vector<UInt8> record = BuildColourTableRecord(42, 0x8000, entries);
  SInt32 seed = 0;
  UInt16 flags = 0;
  std::vector<SColourTableEntry> back;
  ASSERT_TRUE(ReadColourTableRecord(record.data(), record.size(), seed, flags, back));
  EXPECT_EQ(seed, 42);
  EXPECT_EQ(flags, 0x8000);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].value, 5);
  EXPECT_EQ(back[1].red, 65535);
  // A single byte short must fail; the same buffer with byte 6 set to 0xFF must fail as well.
  EXPECT_FALSE(ReadColourTableRecord(record.data(), record.size() - 1, seed, flags, back));
  std::vector<UInt8> negative = record;
  negative[6] = 0xFF;
  EXPECT_FALSE(ReadColourTableRecord(negative.data(), negative.size(), seed, flags, back));
}

}  // namespace
