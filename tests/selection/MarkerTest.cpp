// Markers and labels: the shapes' geometry, the selection's label list and label room, and the
// drawing on a device-context window and on an OpenGL view (with screenshots of the six shapes).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QThread>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "application/TXApplication.h"
#include "framework/win32/LView.h"
#include "graphics/TFontFace.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "graphics/UFonts.h"
#include "layers/TSituation.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"
#include "scene/TNameList.h"
#include "scene/TScene.h"
#include "utilities/UMarkerAndLabel.h"
#include "support/TestProjector.h"
#include "support/GLTestWindow.h"
#include "support/TestRootView.h"
#include "support/TestSelection.h"

namespace {

// Converts for comparison with std::string literals.
std::string Text(const LString& s) {
  return s.ToStdString();
}

// Five rounds of Qt event processing and Win32 message dispatch, 10 ms apart, so creation,
// resizing and context setup are handled before drawing or reading pixels.
void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    QThread::msleep(10);
  }
}

// Saves a screenshot when ORVANE_SCREENSHOT_DIR names a folder.
void SaveShot(const QImage& image, const char* name) {
  // Without the variable no files are written.
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (!dir) return;
  image.save(QString::fromUtf8(dir) + "/" + name + ".png");
  // Three times larger, to look at the markers.
  image.scaled(image.width() * 3, image.height() * 3)
      .save(QString::fromUtf8(dir) + "/" + name + "-x3.png");
}

// The window point is the position's (x, y) itself.
class PlaneProjector : public TTestProjector {
 public:
  // The window point is the position's x and y as floats; a negative z answers false, which the
  // "behind" cases rely on.
  bool ViewVectorToWindow(const TCartesian& d, FPoint& out) const override {
    out = FPoint(float(d.x), float(d.y));
    return d.z >= 0;
  }
};

TEST(MarkerGeometry, DimensionsFollowTheScale) {
  // The cases fit s for s up to 1 and max(1, 0.6 s) above: 1.5 gives max(1, 0.9) = 1 and 3 gives
  // 1.8.
  EXPECT_EQ(MarkerScale(1), 1);
  EXPECT_EQ(MarkerScale(0.5), 0.5);
  EXPECT_EQ(MarkerScale(1.5), 1);  // max(1, 0.9)
  EXPECT_NEAR(MarkerScale(3), 1.8, 1e-15);
  // With the flag the allowance is larger at each scale tried, for example 10 against 2 at scale 1
  // and 17 against 5 at 2.6.
  struct Case {
    double s;
    bool flag;
    SInt32 allowance;
  } cases[] = {{1, true, 10},  {1, false, 2},           {3, true, 12 + 3 + 6},
               {0.5, true, 4}, {2.6, true, 10 + 2 + 5}, {2.6, false, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(LabelMarkerAllowance(c.flag, c.s), c.allowance) << c.s << " " << c.flag;
  // Scale 2 is filled and 3 outlined, the same split the device-context and OpenGL tests check in
  // pixels.
  EXPECT_FALSE(IsMarkerOutlined(2));
  EXPECT_TRUE(IsMarkerOutlined(3));
}

TEST(MarkerGeometry, TheSixShapesAtScaleOne) {
  // At scale 1 shape 1's tip is 1 pixel right of the object, its back 8 pixels right with
  // half-height 2.5, and the label starts at 10; shape 0 has no triangle, only a label point 2
  // pixels right.
  const FPoint at(100, 50);
  struct Case {
    SInt32 shape;
    bool triangle;
    FPoint p1, p2, p3, label;
  } cases[] = {
      {0, false, {}, {}, {}, {102, 50}},
      {1, true, {101, 50}, {108, 47.5}, {108, 52.5}, {110, 50}},
      {2, true, {101, 48.25}, {108.312, 49.585}, {103.982, 52.085}, {109, 50}},
      {3, true, {100, 46.5}, {102.5, 52.1}, {97.5, 52.1}, {107, 50}},
      {4, true, {101, 51.75}, {108.312, 50.415}, {103.982, 47.915}, {109, 50}},
      {5, true, {100, 53.5}, {102.5, 47.9}, {97.5, 47.9}, {107, 50}},
      // Shape 6 is measured from where the label ended.
      {6, true, {102, 52.5}, {109, 50}, {102, 47.5}, {100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    FPoint p1, p2, p3, label;
    // The label point is filled in even when there is no triangle, so it is checked before the
    // skip.
    EXPECT_EQ(GetMarkerTriangle(at, c.shape, 1, p1, p2, p3, label), c.triangle);
    EXPECT_NEAR(label.h, c.label.h, 1e-4);
    EXPECT_NEAR(label.v, c.label.v, 1e-4);
    if (!c.triangle) continue;
    for (auto [got, want] : {std::pair{p1, c.p1}, {p2, c.p2}, {p3, c.p3}}) {
      EXPECT_NEAR(got.h, want.h, 1e-3);
      EXPECT_NEAR(got.v, want.v, 1e-3);
    }
  }
}

// A selection's label for the scene's label pass.
class SelectionMarkers : public ::testing::Test {
 protected:
  // With the plane projector and a 400 × 300 frame, positions inside the frame map to the same
  // window points.
  void SetUp() override {
    OpenTestResources();
    scene.SetSituation(&situation);
    scene.SetProjector(&projector);
    scene.SetViewFrameF(FRect(0, 0, 400, 300));
  }
  // Members are destroyed projector first, so the scene's pointer to it is cleared here
  // beforehand.
  void TearDown() override { scene.SetProjector(nullptr); }
  TSituation situation{nullptr};
  TScene scene;
  PlaneProjector projector;
};

TEST_F(SelectionMarkers, AMarkerIsOneLabelInAListTheSceneTakes) {
  QDColour colour;
  colour.Set(0xFFFF, 0x8000, 0);
  // The key 77 and the layer 9000 checked below come from these arguments.
  TTestSelection star(77, 0, 9000, 9000);
  star.SetName(LStr255("Mira"));
  star.fPosition = {120, 80, 0};
  // The fade level becomes the name list's level, 0.25.
  star.fFade.SetLevel(0.25);

  star.DrawMarker(&scene, colour);  // not collecting: nothing
  EXPECT_TRUE(scene.GetNameLists().empty());

  // While collecting, each DrawMarker call adds one name list holding one name.
  scene.BeginCollectingLabels();
  star.DrawMarker(&scene, colour);
  ASSERT_EQ(scene.GetNameLists().size(), 1u);
  const auto& [list, level] = scene.GetNameLists()[0];
  EXPECT_EQ(level, 0.25);
  EXPECT_EQ(list->GetMaxCount(), 1);
  EXPECT_EQ(list->GetKind(), 1);
  EXPECT_EQ(list->GetLayerID(), 9000);
  EXPECT_EQ(list->GetPassClass(), 0);
  EXPECT_EQ(list->GetColour().green, 0x8000);
  ASSERT_EQ(list->GetNames().size(), 1u);
  const TNameList::SName& name = list->GetNames()[0];
  EXPECT_EQ(Text(name.text), "Mira");
  EXPECT_EQ(name.point.h, 120);
  EXPECT_EQ(name.point.v, 80);
  // The minimum 32-bit int, written as -2147483647 - 1 because the literal 2147483648 does not fit
  // an int.
  EXPECT_EQ(name.priority, SInt32(-2147483647 - 1));
  EXPECT_FALSE(name.symbolFont);
  EXPECT_EQ(name.key, 77u);
  EXPECT_TRUE(name.mayMove);
  EXPECT_EQ(name.sizeFactor, 1.0);

  // Order keys from 10000 on take the restricted pass.
  TTestSelection planet(1, 0, 10000, 10000);
  planet.fPosition = {10, 10, 0};
  planet.DrawMarker(&scene, colour);
  ASSERT_EQ(scene.GetNameLists().size(), 2u);
  EXPECT_EQ(scene.GetNameLists()[1].first->GetPassClass(), 6);

  // Objects whose point is out of reach get none; a new frame starts empty.
  scene.BeginCollectingLabels();
  // Only points that land exactly on 30000 get a label: 30000.9 truncates to it and counts, 30001
  // and 30001.5 do not, and z = -1 makes the projector refuse the point.
  scene.SetViewFrameF(FRect(29000, 29000, 31000, 31000));
  struct Case {
    TCartesian position;
    bool marked;
  } cases[] = {{{30000, 30000, 0}, true},
               {{30001, 30000, 0}, false},
               {{30000, 30001.5, 0}, false},
               {{30000.9, 30000, 0}, true},   // truncated to 30000
               {{30000, 30000, -1}, false}};  // behind
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
    const size_t before = scene.GetNameLists().size();
    star.fPosition = c.position;
    star.DrawMarker(&scene, colour);
    EXPECT_EQ(scene.GetNameLists().size(), before + (c.marked ? 1 : 0));
  }
}

// A window whose back buffer the 2-D drawing layer draws into through its device context.
class DCWindow {
 public:
  // Fills the back buffer black before taking the device context, so Lit and Inked count only what
  // a test draws; the drawing layer is then pointed at this window with a reset pen.
  DCWindow(int width, int height) {
    PlatformInitialize(0, nullptr);
    static bool registered = false;
    if (!registered) {
      WNDCLASSEXA c{};
      c.cbSize = sizeof c;
      c.lpfnWndProc = DefWindowProcA;
      c.lpszClassName = "MarkerTest";
      registered = RegisterClassExA(&c) != 0;
    }
    fWindow = CreateWindowExA(0, "MarkerTest", "Markers", WS_POPUP, 50, 50, width, height, nullptr,
                              nullptr, nullptr, nullptr);
    Buffer().fill(QColor(Qt::black));
    fDC = GetDC(fWindow);
    fPort = PlatformCreatePortForDC(fDC, Rect{0, 0, SInt16(height), SInt16(width)});
    gGDI.SetPort(fPort);
    gGDI.SetDC(fWindow, fDC);
    gGDI.ResetPen();
  }
  // Detaches the drawing layer first, so nothing draws through a port or device context that is
  // being released.
  ~DCWindow() {
    gGDI.SetDC(nullptr, nullptr);
    gGDI.SetPort(nullptr);
    PlatformDisposePort(fPort);
    ReleaseDC(fWindow, fDC);
    DestroyWindow(fWindow);
  }
  QImage& Buffer() const { return *PlatformBackBuffer(fWindow); }
  // Any non-zero RGB counts as lit; alpha is ignored.
  bool Lit(int x, int y) const { return (Buffer().pixel(x, y) & 0xFFFFFF) != 0; }
  int LitCount() const {
    int n = 0;
    for (int y = 0; y < Buffer().height(); ++y)
      for (int x = 0; x < Buffer().width(); ++x) n += Lit(x, y);
    return n;
  }
  // The lit pixels' bounding box: left, top, right, bottom (inclusive); left > right when none.
  QRect Inked() const {
    // A default QRect is null, and uniting a null rect with another gives the other, so the box
    // grows from the first lit pixel.
    QRect box;
    for (int y = 0; y < Buffer().height(); ++y)
      for (int x = 0; x < Buffer().width(); ++x)
        if (Lit(x, y)) box |= QRect(x, y, 1, 1);
    return box;
  }

 private:
  HWND fWindow = nullptr;
  HDC fDC = nullptr;
  GrafPtr fPort = nullptr;
};

QDColour Yellow() {
  QDColour c;
  c.Set(0xFFFF, 0xFFFF, 0x4000);
  return c;
}

TFontFace LabelFont() {
  TFontFace font;
  font.SetName(LStr255("Arial"));
  font.SetSize(14);
  return font;
}

// The six shapes with labels, the fourth beginning with a Greek letter, in two columns; each
// object is a red dot. Positions grow with the scale.
void DrawSixShapes(double s) {
  const TFontFace font = LabelFont();
  const char* names[] = {"Vega", "Deneb", "Altair", "aLyr", "Albireo", "Sadr"};
  for (int shape = 1; shape <= 6; ++shape) {
    // Shapes 1 to 3 go in column 0 and 4 to 6 in column 1, one row each; at scale 1 shape 1's
    // object is at (40, 40) and shape 6's at (220, 160).
    const int column = (shape - 1) / 3, row = (shape - 1) % 3;
    const FPoint object(float(s * (40 + 180 * column)), float(s * (40 + 60 * row)));
    // Shape 4's name goes through the symbol-label path, which draws its first character in the
    // symbol font.
    if (shape == 4)
      DrawMarkerAndSymbolLabel(object, LStr255(names[shape - 1]), shape, font, Yellow(), s, 0);
    else if (shape == 6)
      // Shape 6 is for labels placed to the left of their object: the label starts left of it
      // and the pointer after it touches the object.
      DrawMarkerAndLabel(FPoint(float(object.h - s * 42), object.v), LStr255(names[shape - 1]),
                         shape, font, Yellow(), s, 0);
    else
      DrawMarkerAndLabel(object, LStr255(names[shape - 1]), shape, font, Yellow(), s, 0);
    // Two triangles form a 2 × 2 red square around the object, drawn after the marker so they sit
    // on top of it.
    const FColour red(1, 0, 0);
    gGDI.DrawTriangle(FPoint(object.h - 1, object.v - 1), FPoint(object.h + 1, object.v - 1),
                      FPoint(object.h + 1, object.v + 1), 3, red, false, 1);
    gGDI.DrawTriangle(FPoint(object.h - 1, object.v - 1), FPoint(object.h + 1, object.v + 1),
                      FPoint(object.h - 1, object.v + 1), 3, red, false, 1);
  }
}

class DCDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestResources();
    PlatformInitialize(0, nullptr);
    // Fonts are set up after the platform, before any label is measured or drawn.
    InitFonts();
  }
};

TEST_F(DCDrawing, AnEmptyTextDrawsNothing) {
  DCWindow window(100, 60);
  // With empty text neither function draws, not even the marker; the one-letter label afterwards
  // shows the window itself does draw.
  DrawMarkerAndLabel(FPoint(20, 30), LStr255(""), 1, LabelFont(), Yellow(), 1, 0);
  DrawMarkerAndSymbolLabel(FPoint(20, 30), LStr255(""), 2, LabelFont(), Yellow(), 1, 0);
  EXPECT_EQ(window.LitCount(), 0);
  DrawMarkerAndLabel(FPoint(20, 30), LStr255("M"), 1, LabelFont(), Yellow(), 1, 0);
  EXPECT_GT(window.LitCount(), 0);
}

TEST_F(DCDrawing, TrianglesAreFilledUpToScaleTwoAndOutlinedAbove) {
  struct Case {
    double s;
    bool filled;
  } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    // A new window per case so the inked box holds one triangle only.
    DCWindow window(120, 80);
    FPoint label;
    DrawMarkerShape(FPoint(20, 40), 1, c.s, Yellow(), label);
    // At scale 3, m = 1.8: the triangle spans 21.8 to 34.4, the label point is at 38, and the
    // probe at 20 + 6m = 30.8 falls in column 30, inside the triangle.
    const double m = MarkerScale(c.s);
    // Shape 1 spans h + m to h + 8m: its tip touches the object, its back is L long.
    const QRect box = window.Inked();
    EXPECT_NEAR(box.left(), 20 + m, 1.5);
    EXPECT_NEAR(box.right(), 20 + 8 * m, 2);  // GDI fills to whole pixels
    EXPECT_NEAR(label.h, 20 + 10 * m, 1e-4);
    // Two thirds of the way to the back edge, on the axis: inside the triangle.
    EXPECT_EQ(window.Lit(int(20 + m + 5 * m), 40), c.filled);
  }
}

TEST_F(DCDrawing, LabelsAdvanceAlongTheirAngle) {
  DCWindow window(100, 60);
  const TFontFace font = LabelFont();
  // Applied so that GetTextWidth measures in the label font at scale 1.
  font.Apply(1);
  const SInt32 width = gGDI.GetTextWidth(LStr255("Spica"));
  ASSERT_GT(width, 10);
  struct Case {
    double angle;
    double dh, dv;
  } cases[] = {{0, 1, 0}, {M_PI / 2, 0, 1}, {M_PI, -1, 0}};
  for (const Case& c : cases) {
    // Reset each case because DrawLabelText advances the point by the text width along the angle:
    // 0 moves it right, pi / 2 down and pi left.
    FPoint point(30, 20);
    DrawLabelText(point, LStr255("Spica"), font, 1, Yellow(), false, c.angle);
    EXPECT_NEAR(point.h, 30 + c.dh * width, 1e-3) << c.angle;
    EXPECT_NEAR(point.v, 20 + c.dv * width, 1e-3) << c.angle;
  }
}

TEST_F(DCDrawing, ASymbolLabelDrawsItsFirstCharacterInTheSymbolFont) {
  DCWindow window(160, 60);
  const TFontFace font = LabelFont();
  LStr255 name;
  // With one character only the symbol character is drawn, so the symbol font is still selected
  // afterwards; with "aLyr" the rest is drawn after it in the label font.
  DrawMarkerAndSymbolLabel(FPoint(10, 30), LStr255("a"), 0, font, Yellow(), 1, 0);
  gGDI.GetFontName(name);
  EXPECT_EQ(Text(name), "Symbol");  // the label font was never taken
  EXPECT_GT(window.LitCount(), 0);
  DrawMarkerAndSymbolLabel(FPoint(10, 30), LStr255("aLyr"), 0, font, Yellow(), 1, 0);
  gGDI.GetFontName(name);
  EXPECT_EQ(Text(name), "Arial");  // the rest in the label font
}

TEST_F(DCDrawing, SixShapesOnADeviceContext) {
  for (double s : {1.0, 3.0}) {
    // The window grows with the scale so both columns fit: 360 × 180 at 1 and 1080 × 540 at 3.
    DCWindow window(int(360 * s), int(180 * s));
    DrawSixShapes(s);
    SaveShot(window.Buffer(), s == 1 ? "markers-dc" : "markers-dc-s3");
    // Shape 1's marker lies right of its object (h + m to h + 8m), nothing left of it.
    const double m = MarkerScale(s), h = s * 40, v = s * 40;
    int marker = 0;
    // The scan starts at h + 2m to stay clear of the red dot, which reaches only 1 pixel past the
    // object.
    for (int y = int(v - 3 * m); y <= int(v + 3 * m); ++y)
      for (int x = int(h + 2 * m); x <= int(h + 8 * m + 1); ++x) marker += window.Lit(x, y);
    EXPECT_GT(marker, 4);
    // Four pixels left of the object is past the 1-pixel red dot, so it must be unlit.
    EXPECT_FALSE(window.Lit(int(h - 4), int(v)));
    EXPECT_GT(window.LitCount(), 500);
  }
}

TEST_F(SelectionMarkers, TheLabelRoomIsTheNameAndTheMarker) {
  DCWindow window(100, 60);
  TTestSelection star;
  star.SetName(LStr255("Capella"));
  star.fPosition = {50, 60, 0};
  SInt32 width = -1, ascent = -1, lower = -1, leading = -1;
  FPoint anchor(1, 1);
  // The expected values are measured with a default font face: width is the text width plus 10,
  // lower is descent plus a third of the ascent in integer division, and the anchor is the
  // projected position.
  ASSERT_TRUE(star.GetLabelRect(&scene, width, ascent, lower, leading, anchor));
  TFontFace().Apply(1);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  EXPECT_EQ(width, gGDI.GetTextWidth(LStr255("Capella")) + 10);
  EXPECT_EQ(ascent, info.ascent);
  EXPECT_EQ(lower, info.descent + info.ascent / 3);
  EXPECT_EQ(leading, info.leading);
  EXPECT_EQ(anchor.h, 50);
  EXPECT_EQ(anchor.v, 60);

  // The earlier call filled the outputs, so the zeros show a refused point resets them.
  star.fPosition = {50, 60, -1};  // behind: no room, all zero
  EXPECT_FALSE(star.GetLabelRect(&scene, width, ascent, lower, leading, anchor));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(ascent, 0);
  EXPECT_EQ(anchor.h, 0);
}

// An OpenGL view the drawing layer draws into.
class GLDrawing : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360, kHeight = 180;
  // The pane is placed and sized over the whole window, and messages are settled before the drawer
  // initialises on it and again before drawing starts; the drawing layer is then routed to OpenGL
  // and the view cleared black.
  void SetUp() override {
    GLTest::Application();
    PlatformInitialize(0, nullptr);
    InitFonts();
    RegisterLViewClass();
    fWindow = CreateWindowExA(0, kLViewClassName, "Sky", WS_POPUP | WS_VISIBLE, 40, 40, kWidth,
                              kHeight, nullptr, nullptr, nullptr, nullptr);
    fTop = std::make_unique<TestRootView>(fWindow, kWidth, kHeight, true);
    fPane.PutInside(fTop.get(), false);
    fPane.PlaceInSuperFrameAt(0, 0, false);
    fPane.ResizeTo(kWidth, kHeight, false);
    fPane.SetVisibleState(kTriStateOn);
    Settle();
    fDrawer.Initialize(&fPane);
    ASSERT_TRUE(fDrawer.IsOpenGLAvailable());
    Settle();
    ASSERT_TRUE(fDrawer.StartDrawing(nullptr));
    gGDI.SetOpenGLDrawer(&fDrawer);
    fDrawer.ClearToColour(FColour(0, 0, 0, 1));
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the drawing layer lets go of the drawer before drawing stops and
    // the pane's window goes.
    gGDI.SetOpenGLDrawer(nullptr);
    fDrawer.StopDrawing();
    fPane.DestroyOwnHWND();
    fPane.PutInside(nullptr, false);
    fTop.reset();
    Settle();
  }
  // glFinish waits for queued drawing; the back buffer is read because nothing was swapped, and
  // the image is mirrored because OpenGL returns rows bottom-up.
  static QImage Grab() {
    glFinish();
    QImage shot(kWidth, kHeight, QImage::Format_RGBA8888);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, shot.bits());
    return shot.mirrored();
  }

  HWND fWindow = nullptr;
  std::unique_ptr<TestRootView> fTop;
  LView fPane;
  TOpenGLDrawer fDrawer;
};

TEST_F(GLDrawing, SixShapesOnAnOpenGLView) {
  DrawSixShapes(1);
  const QImage shot = Grab();
  SaveShot(shot, "markers-gl");
  auto lit = [&](int x, int y) { return (shot.pixel(x, y) & 0xFFFFFF) != 0; };
  // The object is at (40, 40), so at scale 1 the triangle covers columns 41 to 48 and the label
  // starts at 50, before the scanned 52 to 99.
  EXPECT_TRUE(lit(46, 41));   // shape 1's triangle
  EXPECT_FALSE(lit(35, 40));  // left of the object
  int labelPixels = 0;        // the label "Vega" after it
  for (int y = 30; y < 50; ++y)
    for (int x = 52; x < 100; ++x) labelPixels += lit(x, y);
  EXPECT_GT(labelPixels, 20);
}

TEST_F(GLDrawing, TrianglesAtScaleThreeAreOutlines) {
  FPoint label;
  // At scale 3, m = 1.8: the probe at 40 + 6m = 50.8 falls in column 50, inside the outline, and
  // 40 + 8m = 54.4 falls in column 54, on its back edge.
  DrawMarkerShape(FPoint(40, 60), 1, 3, Yellow(), label);
  const QImage shot = Grab();
  auto lit = [&](int x, int y) { return (shot.pixel(x, y) & 0xFFFFFF) != 0; };
  const double m = MarkerScale(3);
  EXPECT_FALSE(lit(int(40 + 6 * m), 60));  // inside the outline
  EXPECT_TRUE(lit(int(40 + 8 * m), 60));   // on its back edge
}

}  // namespace
