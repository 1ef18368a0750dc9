// Type patterns against object type codes.
#include <gtest/gtest.h>

#include "search/UTypeCodes.h"

namespace {

std::string Code(FourCharCode c) {
  return {char(c >> 24), char(c >> 16), char(c >> 8), char(c)};
}

TEST(MatchTypeCode, PatternsAcceptTheRestFromTheirFirstX) {
  struct Case {
    FourCharCode pattern, code;
    bool exact, matches;
  } cases[] = {
      {'xxxx', 'Zxxx', false, true},  // any object
      {'xxxx', 'GBab', false, true},
      {'Gxxx', 'GBab', false, true},
      {'Gxxx', 'Nxxx', false, false},  // the first characters must be equal
      {'GBxx', 'GBab', false, true},
      {'GBax', 'GBab', false, true},
      {'GBab', 'GBab', false, true},
      {'GBab', 'GBac', false, false},
      {'GSxx', 'GBab', false, false},
      {'SxEV', 'SMEV', false, true},   // the x in second place accepts the rest
      {'sxxx', 'Sxxx', false, false},  // case counts
      {'Gxxx', 'GBab', true, false},   // exact compares the codes
      {'GBab', 'GBab', true, true},
      {'xxxx', 'Gxxx', true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Code(c.pattern) + " against " + Code(c.code) + (c.exact ? " exact" : ""));
    EXPECT_EQ(MatchTypeCode(c.pattern, c.code, c.exact), c.matches);
  }
}

}  // namespace
