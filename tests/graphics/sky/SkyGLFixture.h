// A shown window with a GL pane and a drawer current for drawing, the resource file open and a
// data folder set, for the sky drawing tests; and the small projectors the tests draw through.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>

#include "graphics/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "support/TestProjector.h"

namespace SkyTest {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

// Makes the folder the data folder of the process.
void UseDataFolder(const std::string& folder);

class GLFixture : public ::testing::Test {
 protected:
  GLFixture();
  ~GLFixture() override;
  void SetUp() override;
  void TearDown() override;

  // The back buffer, top row first.
  static QImage Grab();
  // Red, green, blue and alpha bytes of a window pixel (y from the top).
  static void Pixel(int x, int y, unsigned char out[4]);
  // Sum of red, green and blue of a pixel.
  static int Brightness(int x, int y);

  // Opens the resource file before the scene is made: its projector reads the preferences,
  // whose factory values come from string lists, and a list read while the file is closed
  // stays empty for the process.
  struct ResourcesOpen {
    ResourcesOpen();
  } fResourcesOpen;
  struct Window;
  std::unique_ptr<Window> fWindow;
  TOpenGLDrawer fDrawer;
  TScene fScene;
};

// Stereographic projection looking along +z: window point = centre + scale * (x, -y) / (1 + z);
// directions with z <= 0 are behind the observer (not visible).
class StereographicProjector : public TTestProjector {
 public:
  StereographicProjector(float centreH, float centreV, double scale)
      : TTestProjector(scale), fCentreH(centreH), fCentreV(centreV) {}
  bool ViewVectorToWindow(const TCartesian& d, FPoint& out) const override;
  void WindowToViewVector(const FPoint& p, TCartesian& out) const override;

 private:
  float fCentreH;
  float fCentreV;
};

// Gnomonic projection (great circles stay straight) with a bend of k (h/scale)^2 pixels added
// downwards, so that a test can set how far a quad's middle lies off its diagonal.
class BentProjector : public TTestProjector {
 public:
  BentProjector(double scale, double bend) : TTestProjector(scale), fBend(bend) {}
  bool ViewVectorToWindow(const TCartesian& d, FPoint& out) const override;

 private:
  double fBend;
};

}  // namespace SkyTest
