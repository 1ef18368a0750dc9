#include <gtest/gtest.h>

#include <string>

#include "platform/quicktime/QTAlerts.h"
#include "platform/quicktime/QTDialogRecords.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"

namespace {

struct Alerts : ::testing::Test {
  void SetUp() override {
    fRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_GT(fRef, 0);
  }
  void TearDown() override {
    PlatformSetAlertHandler(nullptr);
    CloseResFile(fRef);
  }
  SInt16 fRef = -1;
};

TEST_F(Alerts, SaveChangesAlertFillsItsTextsAndAnswersTheItem) {
  PlatformAlertRequest seen;
  PlatformSetAlertHandler([&](const PlatformAlertRequest& r) {
    seen = r;
    return DialogItemIndex(3);
  });
  ParamText(reinterpret_cast<ConstStr255Param>("\x0CSave changes"),
            reinterpret_cast<ConstStr255Param>("\x05M 31?"), nullptr, nullptr);
  EXPECT_EQ(Alert(202, nullptr), 3);
  EXPECT_EQ(seen.alertID, 202);
  ASSERT_EQ(seen.buttons.size(), 3u);
  // Item 1 saves, item 2 cancels: the answers the documents rely on.
  EXPECT_EQ(seen.buttons[0].item, 1);
  EXPECT_EQ(seen.buttons[0].title, "Save");
  EXPECT_EQ(seen.buttons[1].item, 2);
  EXPECT_EQ(seen.buttons[1].title, "Cancel");
  EXPECT_EQ(seen.buttons[2].item, 3);
  ASSERT_FALSE(seen.texts.empty());
  EXPECT_EQ(seen.texts[0], "Save changes \"M 31?\"?");
}

TEST_F(Alerts, MissingAlertAnswersMinusOne) {
  PlatformSetAlertHandler([](const PlatformAlertRequest&) { return DialogItemIndex(1); });
  EXPECT_EQ(Alert(31999, nullptr), -1);
}

TEST(AlertRecords, ItemListsRoundTripAndCutOffListsAreRefused) {
  std::vector<SDialogItem> items(3);
  items[0].type = kButtonItem;
  items[0].box = {1, 2, 3, 4};
  items[0].text = "OK";
  items[1].type = kStaticTextItem | kItemDisabled;
  items[1].text = "odd";  // padded to an even length
  items[2].type = kIconItem;
  items[2].resourceID = -2;
  const std::vector<UInt8> bytes = BuildItemList(items);
  std::vector<SDialogItem> back;
  ASSERT_TRUE(ReadItemList(bytes.data(), SInt32(bytes.size()), back));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].text, "OK");
  EXPECT_EQ(back[0].box.right, 4);
  EXPECT_EQ(back[1].type, kStaticTextItem | kItemDisabled);
  EXPECT_EQ(back[1].text, "odd");
  EXPECT_EQ(back[2].resourceID, -2);
  for (size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(ReadItemList(bytes.data(), SInt32(cut), back)) << cut;
}

}  // namespace
