/*
 * Tests how extension names are matched in a space-separated list, how GL version text becomes a
 * number, and how extension and core entry points are loaded through a source the tests control.
 * FakeDriver answers the string and entry-point queries from its own fields and records every name
 * asked for; the fixture installs it before each test and removes it afterwards. Tests set a
 * GLEntry slot to null before loading, so a non-null slot afterwards shows the load resolved it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "graphics/GLExtensions.h"

namespace {

// A name matches only as a whole space-separated word, never as the prefix or suffix of a longer
// one.
TEST(GLExtensions, WholeNamesOnly) {
  struct Case {
    const char* extensions;
    const char* name;
    bool present;
  } cases[] = {
      {"GL_ARB_shadow_ambient", "GL_ARB_shadow", false},  // a prefix of another name
      {"GL_ARB_shadow_ambient GL_ARB_shadow", "GL_ARB_shadow", true},
      {"GL_ARB_shadow GL_ARB_shadow_ambient", "GL_ARB_shadow_ambient", true},
      {"GL_EXT_texture3D GL_EXT_texture", "GL_EXT_texture", true},
      {"XGL_EXT_texture", "GL_EXT_texture", false},  // a suffix of another name
      {"GL_A GL_B ", "GL_B", true},
      {"", "GL_A", false},
      {nullptr, "GL_A", false},
      {"GL_A", "", false},
      {"GL_A", nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsExtensionInString(c.extensions, c.name), c.present)
        << (c.extensions ? c.extensions : "(null)") << " / " << (c.name ? c.name : "(null)");
}

TEST(GLExtensions, VersionText) {
  struct Case {
    const char* text;
    double version;
  } cases[] = {
      {"1.2.1", 1.21},   {"2.1.2 NVIDIA 169.21", 2.12},
      {"1.1", 1.1},      {"4.5 (Compatibility Profile) Mesa 22.3.6", 4.5},
      {"3.3.0.1", 3.30},  // only the second dot goes; atof stops at the third
      {"", 0},           {nullptr, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ParseGLVersionText(c.text), c.version) << (c.text ? c.text : "(null)");
}

// Its address is returned for every entry point that resolves; it is only compared against null,
// never called.
void Marker() {}

// A driver described by its strings and the entry points it resolves.
class FakeDriver : public TGLExtensionSource {
 public:
  std::string glExtensions;
  std::string version = "1.1";
  std::string wglExtensions;
  bool hasWGLString = true;
  std::set<std::string> missing;  // entry points that do not resolve
  std::multiset<std::string> asked;

  // WGLString is a plain function with no object, so it reaches the latest driver through this
  // pointer, which the constructor sets.
  static FakeDriver* sCurrent;
  static const char* WGLString(HDC) { return sCurrent->wglExtensions.c_str(); }

  FakeDriver() { sCurrent = this; }
  const char* GetGLString(GLenum name) override {
    if (name == GL_VERSION) return version.c_str();
    // Any other name gets the extension string, or null when it is empty, which makes every GL
    // extension absent.
    return glExtensions.empty() ? nullptr : glExtensions.c_str();
  }
  PROC GetProcAddress(const char* name) override {
    asked.insert(name);
    // The WGL extension-string function resolves only while hasWGLString is set.
    if (std::string(name) == "wglGetExtensionsStringARB")
      return hasWGLString ? reinterpret_cast<PROC>(&WGLString) : nullptr;
    return missing.count(name) ? nullptr : &Marker;
  }
  HDC GetCurrentDC() override { return nullptr; }
};
FakeDriver* FakeDriver::sCurrent = nullptr;

class GLExtensionLoading : public ::testing::Test {
 protected:
  FakeDriver driver;
  // The driver member is constructed before SetUp runs, so the source installed here is already
  // the one sCurrent points at.
  void SetUp() override { SetGLExtensionSource(&driver); }
  void TearDown() override { SetGLExtensionSource(nullptr); }
};

TEST_F(GLExtensionLoading, PresentExtensionMissingAnEntryPointKeepsTheOthersAndItsFlagOff) {
  driver.glExtensions = "GL_EXT_compiled_vertex_array GL_EXT_blend_color";
  driver.missing = {"glUnlockArraysEXT"};
  GLEntry::glLockArraysEXT = nullptr;
  // The extension is in the string but one entry point is missing: the load answers false and
  // leaves the flag off, yet the entry point that did resolve stays filled.
  EXPECT_FALSE(LoadExtension("GL_EXT_compiled_vertex_array"));
  EXPECT_FALSE(IsExtensionLoaded("GL_EXT_compiled_vertex_array"));
  EXPECT_NE(GLEntry::glLockArraysEXT, nullptr);
  EXPECT_EQ(GLEntry::glUnlockArraysEXT, nullptr);

  // A list with one failing name answers false but loads the rest.
  GLEntry::glBlendColorEXT = nullptr;
  EXPECT_FALSE(LoadExtensionList("GL_EXT_compiled_vertex_array GL_EXT_blend_color"));
  EXPECT_TRUE(IsExtensionLoaded("GL_EXT_blend_color"));
  EXPECT_NE(GLEntry::glBlendColorEXT, nullptr);
}

TEST_F(GLExtensionLoading, AbsentOrUnknownExtensionsTouchNoSlot) {
  driver.glExtensions = "GL_ARB_shadow_ambient";
  EXPECT_TRUE(LoadExtension("GL_ARB_shadow_ambient"));  // a row without entry points
  EXPECT_FALSE(LoadExtension("GL_ARB_shadow"));
  EXPECT_FALSE(LoadExtension("GL_ARB_multitexture"));
  EXPECT_FALSE(LoadExtension("GL_NOT_IN_THE_LIST"));
  EXPECT_FALSE(LoadExtension(nullptr));
  // An absent extension asks the driver for none of its entry points.
  EXPECT_EQ(driver.asked.count("glActiveTextureARB"), 0u);

  driver.glExtensions.clear();  // no extension string: every GL extension is absent
  EXPECT_FALSE(LoadExtension("GL_ARB_shadow_ambient"));
}

TEST_F(GLExtensionLoading, SharedProgramEntryPointsAndWGLSet) {
  driver.glExtensions = "GL_ARB_fragment_program";
  GLEntry::glBindProgramARB = nullptr;
  EXPECT_TRUE(LoadExtension("GL_ARB_fragment_program"));
  EXPECT_NE(GLEntry::glBindProgramARB, nullptr);
  // The shared program entry point is asked for exactly once.
  EXPECT_EQ(driver.asked.count("glBindProgramARB"), 1u);

  // Without the WGL string function only the extensions-string row can load.
  driver.hasWGLString = false;
  driver.wglExtensions = "WGL_ARB_pixel_format";
  EXPECT_FALSE(SetupWGLExtensions());
  // The pixel-format row's entry point was never asked for, so its row did not load.
  EXPECT_EQ(driver.asked.count("wglGetPixelFormatAttribivARB"), 0u);
  driver.hasWGLString = true;
  EXPECT_TRUE(LoadExtension("WGL_ARB_pixel_format"));
  // WGL_ARB_pbuffer is not in the WGL string, so it cannot load.
  EXPECT_FALSE(LoadExtension("WGL_ARB_pbuffer"));
  driver.wglExtensions =
      "WGL_ARB_pbuffer WGL_ARB_render_texture WGL_ARB_make_current_read WGL_ARB_pixel_format "
      "WGL_EXT_swap_control";
  // With all five names present in the WGL string, the whole WGL set loads.
  EXPECT_TRUE(SetupWGLExtensions());
}

// From the cases: a version below 1.2 leaves both sets false and the slots untouched; a missing
// 1.2 entry point makes both sets false while the 1.3 slots are still filled; a missing 1.3 entry
// point fails only the 1.3 set.
TEST_F(GLExtensionLoading, CoreVersionSets) {
  struct Case {
    const char* version;
    const char* missing;
    bool gl12;
    bool gl13;
    bool fills13;  // the 1.3 slots were resolved
  } cases[] = {
      {"1.1", "", false, false, false},  // too old: the slots stay as they were
      {"1.2.1", "", true, false, false},
      {"1.3", "", true, true, true},
      {"1.3", "glDrawRangeElements", false, false, true},
      {"2.0", "glSampleCoverage", true, false, true},
  };
  for (const Case& c : cases) {
    driver.version = c.version;
    // An empty name in the set matches no entry point, so the first three cases resolve
    // everything.
    driver.missing = {c.missing};
    GLEntry::glActiveTexture = nullptr;
    EXPECT_EQ(SetupGL1_2(), c.gl12) << c.version << " " << c.missing;
    EXPECT_EQ(SetupGL1_3(), c.gl13) << c.version << " " << c.missing;
    EXPECT_EQ(GLEntry::glActiveTexture != nullptr, c.fills13) << c.version;
  }
}

}  // namespace
