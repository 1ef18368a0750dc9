#include <gtest/gtest.h>

#include <string>

#include "LayersTestSupport.h"
#include "application/TXApplication.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

TEST(SituationOptions, SpanTexts) {
  struct Written {
    double days;
    const char* text;
  } written[] = {{-3, "-3.0000000d"}, {1, "24.0000000h"},          {731, "731.0000000d"},
                 {732, "2.0054795y"}, {1.0 / 1440, "60.0000000s"}, {0.01, "14.4000000m"},
                 {10, "10.0000000d"}};
  for (const Written& w : written) {
    EXPECT_EQ(SpanToText(w.days), w.text) << w.days;
    double back = 0;
    SpanFromText(SpanToText(w.days), back);
    EXPECT_NEAR(back, w.days, 1e-7 * std::max(1.0, std::abs(w.days))) << w.text;
  }
  struct Read {
    const char* text;
    double days;
  } read[] = {{"1.5*", 1.5 * 0.9972695601851852}, {"2x", 2}, {"12h", 0.5}, {"2y", 730}};
  for (const Read& r : read) {
    double days = 0;
    SpanFromText(r.text, days);
    EXPECT_DOUBLE_EQ(days, r.days) << r.text;
  }
  for (const char* unchanged : {"", "d", "nand"}) {
    double days = 7;
    SpanFromText(unchanged, days);
    EXPECT_EQ(days, 7) << unchanged;
  }
}

class SituationOptionsRecord : public OrvaneTest::LayersFixture {
 protected:
  // Every field away from its factory value.
  static void Change(TSituationOptions& o) {
    o.fTimeLimitMode = 3;
    o.fTimeLimitInterval = 0.25;
    o.fTimeLimitSpan = -3;
    o.fTimeLimitFlag = true;
    o.fFeet.SetOnImmediately(true);
    o.fShowInstruments = false;
    o.fNegativeSky = true;
    o.fInvertFrame = true;
    o.fCollectNearby = false;
    o.fNearbyMaximum = 9;
  }
  static void ExpectSame(const TSituationOptions& a, const TSituationOptions& b, bool frame) {
    EXPECT_EQ(a.fTimeLimitMode, b.fTimeLimitMode);
    EXPECT_NEAR(a.fTimeLimitInterval, b.fTimeLimitInterval, 1e-15);
    EXPECT_NEAR(a.fTimeLimitSpan, b.fTimeLimitSpan, 1e-7);
    EXPECT_EQ(a.fTimeLimitFlag, b.fTimeLimitFlag);
    EXPECT_EQ(a.fFeet.IsOn(), b.fFeet.IsOn());
    EXPECT_EQ(a.fShowInstruments, b.fShowInstruments);
    EXPECT_EQ(a.fNegativeSky, b.fNegativeSky);
    if (frame) {
      EXPECT_EQ(a.fInvertFrame, b.fInvertFrame);  // not in the value list
    }
    EXPECT_EQ(a.fCollectNearby, b.fCollectNearby);
    EXPECT_EQ(a.fNearbyMaximum, b.fNearbyMaximum);
  }
};

TEST_F(SituationOptionsRecord, ValueListAndStreamRoundTrips) {
  TSituationOptions factory;
  EXPECT_EQ(factory.GetHandlerID(), -9000);
  EXPECT_EQ(factory.GetClassID(), FourCharCode('SiOp'));
  TValueList defaults;
  factory.WriteToValueList(defaults);
  std::string minutes;
  ASSERT_TRUE(defaults.GetStdString(LStr255(10087, 8), minutes));
  EXPECT_EQ(minutes, "1.000000000000000000");

  TSituationOptions changed;
  Change(changed);
  TValueList list;
  changed.WriteToValueList(list);
  std::string span;
  ASSERT_TRUE(list.GetStdString(LStr255(10087, 7), span));
  EXPECT_EQ(span, "-3.0000000d");
  TSituationOptions read;
  read.ReadFromValueList(list);
  ExpectSame(read, changed, false);

  TFastHandleStream stream(256);
  changed.WriteToStream(stream, 1);
  stream.Seek(0, kStreamFromStart);
  EXPECT_EQ(stream.ReadUInt32(), FourCharCode('SiOp'));  // the class registry reads the id
  TSituationOptions fromStream;
  fromStream.ReadFromStream(stream, 1);
  ExpectSame(fromStream, changed, true);

  TSituationOptions assigned;
  assigned.Assign(nullptr, changed);
  ExpectSame(assigned, changed, true);
  assigned.SetFactoryDefaults();
  ExpectSame(assigned, factory, true);
}

class ChangeCount : public LListener {
 public:
  void OnMessage(const TMessage& message) override {
    count += message.GetMessageNumber() == kMsgSituationChanged;
  }
  int count = 0;
};

TEST_F(SituationOptionsRecord, FeetCommandFadesAndBroadcastsOnce) {
  TXApplication application;
  TSituation situation(nullptr);
  TSituationOptions options;
  ChangeCount log;
  situation.Subscribe(&log);
  bool enabled = false, usesMark = false;
  UInt16 mark = 1;
  options.GetCommandState(&situation, 6005, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled && usesMark);
  EXPECT_EQ(mark, 0);
  EXPECT_TRUE(options.HandleCommand(&situation, 6005));
  EXPECT_EQ(log.count, 1);
  EXPECT_TRUE(options.fFeet.IsOn());
  EXPECT_EQ(options.fFeet.GetLevel(), 0.0);  // fading in, not switched at once
  EXPECT_EQ(situation.GetAgents().size(), 1u);
  options.GetCommandState(&situation, 6005, enabled, usesMark, mark, nullptr);
  EXPECT_EQ(mark, 18);
  EXPECT_FALSE(options.HandleCommand(&situation, 6006));
  situation.FinishAllAgents();
  EXPECT_EQ(options.fFeet.GetLevel(), 1.0);
  situation.Unsubscribe(&log);
}

}  // namespace
