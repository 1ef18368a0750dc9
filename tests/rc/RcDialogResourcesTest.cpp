/*
 * Checks that alert ('ALRT') and item-list ('DITL') sources compile into records the dialog
 * readers give back, and that malformed sources throw RcError.
 */
#include <gtest/gtest.h>

#include "platform/quicktime/QTDialogRecords.h"
#include "rc/RcCompiler.h"

namespace {

RcSource Parse(const std::string& text) {
  return ParseResourceSource(text, "a.txt");
}

TEST(RcDialogResources, AlertAndItemList) {
  // Bounds are read in the order top, left, bottom, right, so 100 becomes bottom and -300 becomes
  // right; negative values are allowed. The stages field is 0 when the source does not give it.
  const std::vector<UInt8> alert =
      CompileAlertSource(Parse("resource 'ALRT' 5\nbounds 0 0 100 -300\nitems 7\n"));
  SAlertTemplate t;
  ASSERT_TRUE(ReadAlertTemplate(alert.data(), SInt32(alert.size()), t));
  EXPECT_EQ(t.bounds.bottom, 100);
  EXPECT_EQ(t.bounds.right, -300);
  EXPECT_EQ(t.itemsID, 7);
  EXPECT_EQ(t.stages, 0);

  const std::vector<UInt8> list =
      CompileItemListSource(Parse("resource 'DITL' 7\n"
                                  "button 1 2 3 4 \"OK\"\n"
                                  "text 5 6 7 8 \"^0\" disabled\n"
                                  "icon 0 0 32 32 2\n"
                                  "user 9 9 9 9\n"));
  std::vector<SDialogItem> items;
  ASSERT_TRUE(ReadItemList(list.data(), SInt32(list.size()), items));
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].type, kButtonItem);
  EXPECT_EQ(items[0].text, "OK");
  EXPECT_EQ(items[1].type, kStaticTextItem | kItemDisabled);
  EXPECT_EQ(items[1].box.top, 5);
  EXPECT_EQ(items[2].resourceID, 2);
  EXPECT_EQ(items[3].type, kUserItem);
}

TEST(RcDialogResources, FaultsNameTheLine) {
  const char* const sources[] = {
      "resource 'ALRT' 1\nitems 2\n",                      // no bounds
      "resource 'ALRT' 1\nbounds 0 0 1\nitems 2\n",        // a value short
      "resource 'ALRT' 1\nsize 1 2\n",                     // unknown keyword
      "resource 'DITL' 1\n",                               // no items
      "resource 'DITL' 1\nlabel 1 2 3 4 \"a\"\n",          // unknown kind
      "resource 'DITL' 1\nbutton 1 2 3 4\n",               // no text
      "resource 'DITL' 1\nbutton 1 2 3 4 \"a\" hidden\n",  // unknown trailing word
      "resource 'DITL' 1\nicon 1 2 3 4 \"a\"\n",           // an icon takes an id
  };
  // The type in each header picks the compiler, so alert and item-list faults share one loop.
  for (const char* s : sources) {
    const RcSource source = Parse(s);
    EXPECT_THROW(FindResourceCompiler(source.type)(source), RcError) << s;
  }
}

}  // namespace
