#include <gtest/gtest.h>

#include "utilities/UGreekLetters.h"

namespace {

// The look-up the catalogue converter makes on a four-character field: the first entry the
// field begins with gives the letter; three leading blanks mean none.
int LetterOf(const char* field, int* tried) {
  const LStr255 text(field);
  *tried = 0;
  if (text.StartsWithString(LStr255("   "))) return 0;
  for (SInt32 i = 0; i < kGreekLetterCount; ++i) {
    ++*tried;
    if (text.StartsWithString(gGreekLetterTable[i].name)) return gGreekLetterTable[i].code;
  }
  return 0;
}

TEST(GreekLetters, CatalogueFields) {
  struct Case {
    const char* field;
    int code;
  } cases[] = {{"alf ", 'a'}, {"tht2", 'q'}, {"omg ", 'w'}, {"mu 1", 'm'}, {"eta ", 'h'},
               {"phi3", 'j'}, {"psi ", 'y'}, {"ALF ", 0},   {"xyz ", 0}};
  for (const Case& c : cases) {
    int tried = 0;
    EXPECT_EQ(LetterOf(c.field, &tried), c.code) << c.field;
    EXPECT_LE(tried, kGreekLetterCount);
  }
  int tried = -1;
  EXPECT_EQ(LetterOf("    ", &tried), 0);
  EXPECT_EQ(tried, 0);
}

TEST(GreekLetters, TableIsTheAlphabet) {
  const char* names[] = {"alf", "bet", "gam", "dlt", "eps", "zet", "eta", "tht",
                         "iot", "kap", "lam", "mu",  "nu",  "xi",  "omi", "pi",
                         "rho", "sig", "tau", "ups", "phi", "chi", "psi", "omg"};
  const char codes[] = "abgdezhqiklmnxoprstujcyw";
  ASSERT_EQ(sizeof names / sizeof *names, size_t(kGreekLetterCount));
  for (SInt32 i = 0; i < kGreekLetterCount; ++i) {
    EXPECT_EQ(gGreekLetterTable[i].name.ToStdString(), names[i]) << i;
    EXPECT_EQ(gGreekLetterTable[i].code, UInt8(codes[i])) << i;
    // No name begins another, so the order of the entries decides no look-up.
    for (SInt32 j = 0; j < kGreekLetterCount; ++j) {
      if (i == j) continue;
      EXPECT_FALSE(gGreekLetterTable[j].name.StartsWithString(gGreekLetterTable[i].name));
    }
  }
}

}  // namespace
