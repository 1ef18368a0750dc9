/*
 * Tests the joystick functions against recorded js_event streams kept in files named js0, js1 and
 * so on in a temporary folder. Write replaces a device's file and Append adds later events, and
 * each query sees what has been written so far. The tests cover the device count, argument checks,
 * capabilities taken from the initial-state events, the mapping of signed axis values to 0..65535,
 * the button mask, and an event that is only partly written. TearDown points the folder at a path
 * that does not exist, so later tests see no devices.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/winmm/JoystickStream.h"
#include "platform/winmm/MMJoystick.h"
#include "support/TestSupport.h"

using namespace JoystickStream;

namespace {

class MMJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolder = OrvaneTest::MakeTempDir("joy");
    PlatformSetJoystickFolder(fFolder);
  }
  void TearDown() override { PlatformSetJoystickFolder("/nonexistent"); }
  void Write(int id, const std::string& bytes) {
    OrvaneTest::WriteFile(fFolder + "/js" + std::to_string(id), bytes);
  }
  void Append(int id, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are flushed before the
    // next query reads them.
    std::ofstream(fFolder + "/js" + std::to_string(id), std::ios::app | std::ios::binary) << bytes;
  }
  std::string fFolder;
};

JOYINFOEX ReadAll(UINT id, MMRESULT& result) {
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  // JOY_RETURNALL asks for every field; dwSize must be the full struct size, since the test with
  // 40 shows a smaller one is refused.
  info.dwFlags = JOY_RETURNALL;
  result = joyGetPosEx(id, &info);
  return info;
}

TEST_F(MMJoystickTest, NoDeviceAnswersUnplugged) {
  EXPECT_EQ(joyGetNumDevs(), 0u);
  JOYINFO info;
  EXPECT_EQ(joyGetPos(0, &info), JOYERR_UNPLUGGED);
  JOYCAPSA caps;
  EXPECT_NE(joyGetDevCapsA(0, &caps, sizeof caps), JOYERR_NOERROR);
}

TEST_F(MMJoystickTest, CountIsOneMoreThanTheHighestDevice) {
  Write(0, Initial(2, 0));
  // Only js0 and js2 exist, yet the count is 3: the gap at 1 still counts.
  Write(2, Initial(2, 0));
  EXPECT_EQ(joyGetNumDevs(), 3u);
}

TEST_F(MMJoystickTest, BadArgumentsAreRefused) {
  Write(0, Initial(2, 0));
  JOYCAPSA caps;
  // Id 16 is out of range and size 400 is not sizeof caps; joyGetPos answers an out-of-range id
  // with JOYERR_PARMS instead.
  EXPECT_EQ(joyGetDevCapsA(16, &caps, sizeof caps), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(joyGetDevCapsA(0, &caps, 400), MMSYSERR_INVALPARAM);
  JOYINFOEX info{};
  info.dwSize = 40;
  EXPECT_EQ(joyGetPosEx(0, &info), JOYERR_PARMS);
  JOYINFO plain;
  EXPECT_EQ(joyGetPos(16, &plain), JOYERR_PARMS);
}

// A recorded stream without the device requests is described by its initial-state events.
TEST_F(MMJoystickTest, CapabilitiesFromTheInitialEvents) {
  Write(0, Initial(3, 5));
  JOYCAPSA caps;
  ASSERT_EQ(joyGetDevCapsA(0, &caps, sizeof caps), JOYERR_NOERROR);
  EXPECT_EQ(caps.wNumAxes, 3u);
  EXPECT_EQ(caps.wMaxAxes, 3u);
  EXPECT_EQ(caps.wCaps, JOYCAPS_HASZ);
  EXPECT_EQ(caps.wNumButtons, 5u);
  EXPECT_EQ(caps.wXmin, 0u);
  EXPECT_EQ(caps.wXmax, 65535u);
  EXPECT_EQ(caps.wZmax, 65535u);

  // Six axes fill X, Y, Z, R, U and V, so every extra-axis flag is set; three axes set only Z.
  Write(1, Initial(6, 0));
  ASSERT_EQ(joyGetDevCapsA(1, &caps, sizeof caps), JOYERR_NOERROR);
  EXPECT_EQ(caps.wCaps, JOYCAPS_HASZ | JOYCAPS_HASR | JOYCAPS_HASU | JOYCAPS_HASV);
}

TEST_F(MMJoystickTest, PositionsFollowTheStream) {
  Write(0, Initial(6, 2));
  MMRESULT r;
  JOYINFOEX info = ReadAll(0, r);
  ASSERT_EQ(r, JOYERR_NOERROR);
  EXPECT_EQ(info.dwXpos, 32767u);
  EXPECT_EQ(info.dwVpos, 32767u);

  struct Case {
    int16_t value;
    DWORD position;
  } cases[] = {{-32767, 0}, {-32768, 0}, {0, 32767}, {32767, 65535}, {-100, 32667}};
  for (const Case& c : cases) {
    Append(0, Axis(1, c.value));
    info = ReadAll(0, r);
    EXPECT_EQ(info.dwYpos, c.position) << "value " << c.value;
  }

  // Axis 3 is R and axis 4 is U; button 1 down sets bit 1, so the mask is 2.
  Append(0, Axis(3, 32767) + Axis(4, -32767) + Button(1, true));
  info = ReadAll(0, r);
  EXPECT_EQ(info.dwRpos, 65535u);
  EXPECT_EQ(info.dwUpos, 0u);
  EXPECT_EQ(info.dwButtons, 2u);
  EXPECT_EQ(info.dwButtonNumber, 1u);

  JOYINFO plain;
  // joyGetPos reports the same state in its narrower fields.
  ASSERT_EQ(joyGetPos(0, &plain), JOYERR_NOERROR);
  EXPECT_EQ(plain.wXpos, 32767u);
  EXPECT_EQ(plain.wButtons, 2u);
}

// An event written in two parts counts once it is whole.
TEST_F(MMJoystickTest, SplitEventWaitsForItsRest) {
  Write(0, Initial(2, 0));
  const std::string e = Axis(0, 32767);
  // Only 3 bytes of the event are appended, so X stays centred until the remaining bytes make it
  // whole.
  Append(0, e.substr(0, 3));
  MMRESULT r;
  EXPECT_EQ(ReadAll(0, r).dwXpos, 32767u);
  Append(0, e.substr(3));
  EXPECT_EQ(ReadAll(0, r).dwXpos, 65535u);
}

}  // namespace
