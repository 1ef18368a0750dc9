// Menus and icons: their sources compile into records that the readers give back, and the
// readers refuse records that are cut off.
#include <gtest/gtest.h>

#include "platform/quicktime/QTColorIcons.h"
#include "platform/quicktime/QTMenuRecords.h"
#include "rc/RcCompiler.h"

namespace {

RcSource Parse(const std::string& text) {
  return ParseResourceSource(text, "x.txt");
}

TEST(RcMenus, CompileAndRead) {
  // The name comes from the header and the title from its own line. The UTF-8 é is stored as 0xE9,
  // and with no disabled items every enable bit is set.
  const std::vector<UInt8> bytes = CompileMenuSource(
      Parse("resource 'MENU' 1300 \"Kinds\"\ntitle \"Kinds\"\nitem \"Stars\"\nitem \"-\"\n"
            "item \"Caf\xC3\xA9s\"\n"));
  SMenuRecord menu;
  ASSERT_TRUE(ReadMenuRecord(bytes.data(), SInt32(bytes.size()), menu));
  EXPECT_EQ(menu.id, 1300);
  EXPECT_EQ(menu.title, "Kinds");
  ASSERT_EQ(menu.items.size(), 3u);
  EXPECT_EQ(menu.items[1].text, "-");
  EXPECT_EQ(menu.items[2].text, "Caf\xE9s");
  EXPECT_EQ(menu.enableFlags, 0xFFFFFFFFu);
  // Every shorter prefix lacks the end mark.
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(ReadMenuRecord(bytes.data(), SInt32(n), menu)) << n << " bytes";
}

TEST(RcIcons, ColourIconsKeepPixelsColoursAndMask) {
  // Colour components are 16-bit. Colours are numbered in the order they are declared (r is 0, b
  // is 1). A space is transparent: pixel 0 and mask 0. For example, "rb " gives pixels 0 1 0 and
  // mask 1 1 0.
  const std::vector<UInt8> bytes = CompileColourIconSource(
      Parse("resource 'cicn' 3001\ncolour \"r\" 0xFFFF 0 0\ncolour \"b\" 0 0 0xFFFF\n"
            "row \"rb \"\nrow \" br\"\n"));
  SColourIcon icon;
  ASSERT_TRUE(ReadColourIcon(bytes.data(), SInt32(bytes.size()), icon));
  EXPECT_EQ(icon.width, 3);
  EXPECT_EQ(icon.height, 2);
  EXPECT_EQ(icon.pixels, (std::vector<UInt8>{0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(icon.mask, (std::vector<UInt8>{1, 1, 0, 0, 1, 1}));
  EXPECT_EQ(icon.colours[1].blue, 0xFFFF);
  EXPECT_EQ(icon.colours[1].red, 0);
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(ReadColourIcon(bytes.data(), SInt32(n), icon)) << n << " bytes";
}

TEST(RcIcons, BlackAndWhiteIconsAre32Square) {
  std::string source = "resource 'ICN#' 128\n";
  // Row 0 is "#." followed by 30 spaces; every other row is two spaces followed by 30 '#'. '#'
  // gives pixel and mask 1, '.' gives pixel 0 and mask 1, and a space gives 0 for both.
  for (int y = 0; y < 32; ++y)
    source +=
        "row \"" + std::string(y == 0 ? "#." : "  ") + std::string(30, y == 0 ? ' ' : '#') + "\"\n";
  const std::vector<UInt8> bytes = CompileIconListSource(Parse(source));
  // 32 by 32 bits is 128 bytes for the image plus 128 bytes for the mask.
  ASSERT_EQ(bytes.size(), 256u);
  SColourIcon icon;
  ASSERT_TRUE(ReadIconList(bytes.data(), 256, icon));
  EXPECT_EQ(icon.pixels[0], 1);
  EXPECT_EQ(icon.pixels[1], 0);
  EXPECT_EQ(icon.mask[1], 1);
  EXPECT_EQ(icon.mask[2], 0);
  // Index 32 + 2 is row 1, column 2, which is a '#'.
  EXPECT_EQ(icon.mask[32 + 2], 1);
  EXPECT_FALSE(ReadIconList(bytes.data(), 255, icon));
}

// The cases are: a title after an item, an empty item text, a character with no colour, rows of
// different widths, a colour given to the space character, a component above 16 bits, and an icon
// list that is not 32 by 32.
TEST(RcMenusAndIcons, FaultsNameTheLine) {
  struct Case {
    RcCompileFunc compile;
    const char* source;
    const char* message;
  } cases[] = {
      {CompileMenuSource, "resource 'MENU' 1\nitem \"a\"\ntitle \"t\"\n", "x.txt:3:"},
      {CompileMenuSource, "resource 'MENU' 1\nitem \"\"\n", "x.txt:2: an item needs a text"},
      {CompileMenuSource, "resource 'MENU' 1\nentry \"a\"\n", "x.txt:2: unknown keyword"},
      {CompileColourIconSource, "resource 'cicn' 1\ncolour \"a\" 0 0 0\nrow \"ab\"\n",
       "x.txt:3: the character 'b' has no colour"},
      {CompileColourIconSource, "resource 'cicn' 1\ncolour \"a\" 0 0 0\nrow \"a\"\nrow \"aa\"\n",
       "x.txt:4: the row holds 2 pixels"},
      {CompileColourIconSource, "resource 'cicn' 1\ncolour \" \" 0 0 0\nrow \"a\"\n", "x.txt:2:"},
      {CompileColourIconSource, "resource 'cicn' 1\ncolour \"a\" 0 0 0x10000\nrow \"a\"\n",
       "x.txt:2:"},
      {CompileIconListSource, "resource 'ICN#' 1\nrow \"#.\"\n", "an 'ICN#' is 32 rows of 32"},
  };
  for (const Case& c : cases) {
    try {
      c.compile(Parse(c.source));
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const RcError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
