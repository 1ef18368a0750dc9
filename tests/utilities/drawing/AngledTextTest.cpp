// Angled text and the small drawing utilities, drawn into offscreen worlds through the facade.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>
#include <string>

#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LFile.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTCompression.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTPictures.h"
#include "platform/win32/WinWindows.h"
#include "scene/TScene.h"
#include "scene/UDomeLabels.h"
#include "support/TestEdition.h"
#include "utilities/AngledTextRenderer.h"
#include "utilities/ULabelDrawing.h"
#include "utilities/UPictureExport.h"

namespace {

// A white 32-bit world the facade draws into while the target lives.
class Target {
 public:
  Target(SInt16 width, SInt16 height) {
    const Rect r{0, 0, height, width};
    QTNewGWorld(&fWorld, k32BGRAPixelFormat, &r, nullptr, nullptr, 0);
    gGDI.SetGWorld(fWorld, nullptr);
    gGDI.SetDC(nullptr, GetPortHDC(fWorld));
    gGDI.SetFontName(LStr255("Arial"));
    gGDI.SetTextSize(20);
    gGDI.SetTextFace(0);
    const QDColour black{};
    gGDI.SetForeColour(black);
    gGDI.SetBackColour(kWhiteQDColour);
  }
  ~Target() {
    gGDI.SetDC(nullptr, nullptr);
    gGDI.SetPort(nullptr);
    DisposeGWorld(fWorld);
  }
  uint32_t At(int x, int y) const {
    PixMapHandle pm = GetGWorldPixMap(fWorld);
    return reinterpret_cast<const uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm))[x] &
           0xFFFFFF;
  }
  int Width() const { return fWorld ? GetPixRowBytes(GetGWorldPixMap(fWorld)) / 4 : 0; }
  // The smallest rectangle holding every pixel that is not white.
  QDRect Inked(int width, int height) const {
    int l = width, t = height, r = -1, b = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y) != 0xFFFFFF)
          l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    return QDRect(SInt16(l), SInt16(t), SInt16(r + 1), SInt16(b + 1));
  }
  GWorldPtr world() const { return fWorld; }

 private:
  GWorldPtr fWorld = nullptr;
};

class AngledText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlatformInitialize(0, nullptr);
  }
  void TearDown() override {
    gCurrentScene = nullptr;
    OrvaneTest::UseEdition('p');
  }
};

const LStr255 kText("Vega 12");

TEST_F(AngledText, OffscreenPathAtAngleZeroDrawsWhereUprightTextGoes) {
  Target upright(200, 60);
  gGDI.MoveTo(20, 40);
  gGDI.DrawString(kText);
  const QDRect expected = upright.Inked(200, 60);
  ASSERT_FALSE(expected.IsEmpty());

  Target angled(200, 60);
  AngledTextRenderer renderer;
  renderer.Prepare(nullptr, false);
  ASSERT_TRUE(renderer.IsReady());
  ASSERT_NE(renderer.GetOffscreen(), nullptr);
  renderer.SetFont(LStr255("Arial"), 20, QDColour{}, 1, 0);
  FontInfo metrics;
  const SInt32 width = renderer.MeasureText(kText, metrics);
  EXPECT_EQ(width, gGDI.GetTextWidth(kText));
  renderer.DrawText(kText, FPoint(20, 40), 0, width, metrics, nullptr, 1);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      ASSERT_EQ(angled.At(x, y), upright.At(x, y)) << "pixel " << x << ", " << y;
}

TEST_F(AngledText, QuarterTurnRunsTheTextDownFromThePoint) {
  for (bool gdiFont : {false, true}) {
    Target target(200, 260);
    AngledTextRenderer renderer;
    renderer.Prepare(nullptr, gdiFont);
    renderer.SetFont(LStr255("Arial"), 20, QDColour{}, 1, 0);
    FontInfo metrics;
    const SInt32 width = renderer.MeasureText(kText, metrics);
    renderer.DrawText(kText, FPoint(40, 20), M_PI / 2, width, metrics, nullptr, 1);
    renderer.DrawText(kText, FPoint(10, 230), M_PI / 6, width, metrics, nullptr, 1);
    // The drawing is kept for a look when ORVANE_PICTURE_SHOTS names a folder.
    if (const char* keep = std::getenv("ORVANE_PICTURE_SHOTS")) {
      LFile shot(std::string(keep) + (gdiFont ? "/angled-gdi.png" : "/angled-offscreen.png"));
      ExportGWorldToFile(shot, target.world(), 768, 'PNGf');
    }
    const QDRect ink = target.Inked(80, 170);
    // Turned clockwise: the text runs down from the point, its ascent to the right of it.
    EXPECT_GE(ink.top, 18) << "Windows font " << gdiFont;
    EXPECT_LE(ink.bottom, 20 + width + 3) << "Windows font " << gdiFont;
    EXPECT_GT(ink.Height(), width / 2) << "Windows font " << gdiFont;
    EXPECT_LT(ink.Width(), metrics.ascent + metrics.descent + 3) << "Windows font " << gdiFont;
    EXPECT_GE(ink.left, 40 - metrics.descent - 2) << "Windows font " << gdiFont;
    EXPECT_LE(ink.right, 40 + metrics.ascent + 2) << "Windows font " << gdiFont;
  }
}

TEST_F(AngledText, NotReadyRendererDrawsUpright) {
  Target target(200, 60);
  AngledTextRenderer renderer;
  FontInfo metrics;
  EXPECT_EQ(renderer.MeasureText(kText, metrics), 0);
  renderer.DrawText(kText, FPoint(20, 40), 1.0, 50, metrics, nullptr, 1);
  const QDRect ink = target.Inked(200, 60);
  EXPECT_LE(ink.bottom, 45);  // on the baseline at 40, not turned
  EXPECT_GT(ink.Width(), ink.Height());
}

TEST_F(AngledText, DomeLabelAngle) {
  TScene scene;
  scene.SetOpenGLAvailable(true);
  scene.SetViewFrameF(FRect(0, 0, 400, 200));  // square 200 x 200 about (200, 100)
  CurrentPreferences().fDomeTilt = 90;         // the dome centre is the square's
  struct Case {
    float h, v;
    double expected;
  } const cases[] = {
      {200, 100, 0},          // at the centre
      {203, 104, 0},          // 5 pixels away
      {200, 150, 0},          // straight below
      {250, 100, -M_PI / 2},  // to the right
      {150, 100, M_PI / 2},   // to the left
      {200, 50, -M_PI},       // above
  };
  EXPECT_EQ(DomeLabelAngle(&scene, FPoint(250, 100)), 0) << "not a dome edition";
  // A dome edition with the dome projection switched on in the preferences.
  OrvaneTest::UseEdition('d');
  TXApplication application;
  application.fPreferences.fEditionSwitch87 = true;
  for (const Case& c : cases)
    EXPECT_NEAR(std::fabs(DomeLabelAngle(&scene, FPoint(c.h, c.v))), std::fabs(c.expected), 1e-9)
        << c.h << ", " << c.v;
  EXPECT_NEAR(DomeLabelAngle(&scene, FPoint(250, 100)), -M_PI / 2, 1e-9);
  // A tilt of 40 degrees or less moves the centre up by the square's whole height.
  CurrentPreferences().fDomeTilt = 40;
  EXPECT_EQ(DomeLabelAngle(&scene, FPoint(200, -100)), 0);
  CurrentPreferences().fDomeTilt = 65;  // half way: centre at (200, 0)
  EXPECT_NEAR(DomeLabelAngle(&scene, FPoint(200, 80)), 0, 1e-9);
  scene.SetOpenGLAvailable(false);
  EXPECT_EQ(DomeLabelAngle(&scene, FPoint(250, 100)), 0);
  CurrentPreferences().fDomeTilt = 90;
}

TEST_F(AngledText, EtchedLineAndSunkenFrameUseTheFixedGreys) {
  Target target(20, 20);
  // 16-bit grey levels to the nearest 8-bit step.
  const uint32_t line = 37000, fill = 17476, outer = 8738, dark = 4369, light = 21845;
  auto grey = [](uint32_t level) { return ((level + 128) >> 8) * 0x010101u; };
  gGDI.FillRect(FRect(0, 0, 20, 20));  // black
  gGDI.MoveTo(2, 2);
  DrawEtchedLine(12, 2);
  EXPECT_EQ(target.At(2, 2), grey(line));
  EXPECT_EQ(target.At(12, 2), grey(line));
  EXPECT_EQ(target.At(7, 3), 0xFFFFFFu);  // the highlight one pixel lower
  EXPECT_EQ(target.At(7, 4), 0x000000u);

  DrawSunkenFrame(QDRect(5, 8, 15, 18));
  EXPECT_EQ(target.At(5, 12), grey(outer));  // left edge
  EXPECT_EQ(target.At(10, 8), grey(outer));  // top edge
  EXPECT_EQ(target.At(6, 12), grey(light));  // inner left
  EXPECT_EQ(target.At(10, 9), grey(light));  // inner top
  EXPECT_EQ(target.At(13, 12), grey(dark));  // inner right
  EXPECT_EQ(target.At(10, 16), grey(dark));  // inner bottom
  EXPECT_EQ(target.At(10, 12), grey(fill));
  EXPECT_EQ(target.At(14, 12), grey(fill));  // the outer right edge keeps the fill
  EXPECT_EQ(target.At(15, 12), 0x000000u);
}

TEST_F(AngledText, PictureToJpegAndPixMapByteCount) {
  QTImage image;
  image.Allocate(12, 9, 0xFF204060u);
  PicHandle picture = QTNewPictureFromImage(image);
  Handle jpeg = PictureToJpeg(picture);
  EXPECT_EQ(picture, nullptr);
  ASSERT_NE(jpeg, nullptr);
  std::vector<uint8_t> data;
  EXPECT_TRUE(QTGetPictureJPEGData(reinterpret_cast<PicHandle>(jpeg), data));
  DisposeHandle(jpeg);
  PicHandle none = nullptr;
  EXPECT_EQ(PictureToJpeg(none), nullptr);

  PixMap pm = {};
  pm.rowBytes = static_cast<SInt16>(0xC000 | 48);
  pm.bounds = Rect{10, 0, 35, 12};
  PixMapPtr p = &pm;
  EXPECT_EQ(PixMapByteCount(&p), 48 * 25);
}

}  // namespace
