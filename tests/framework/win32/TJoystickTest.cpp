/*
 * Tests joystick axis arithmetic and TJoystick. TJoystick finds its devices as js<N> files in a
 * folder that the platform layer is pointed at. JoystickStream's Initial and Axis build the bytes
 * of those files. The fixture gives each test a temporary folder, and teardown points the layer at
 * a folder that does not exist. Tests append Axis events after SetUp to move an axis between
 * reads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "framework/win32/TJoystick.h"
#include "platform/winmm/JoystickStream.h"
#include "support/TestSupport.h"

using namespace JoystickStream;

namespace {

TEST(TJoystickAxisTest, CentreDeadEdgesAndScaling) {
  // For 0–65535 with a 0.2 dead fraction, the centre is 32767. A dead half width of 6553 puts the
  // edges at 26214 and 39320.
  std::unique_ptr<TJoystickAxis> axis(NewJoystickAxis(0, 65535, 0.2));
  EXPECT_EQ(axis->centre, 32767u);
  EXPECT_EQ(axis->lowerDeadEdge, 26214u);
  EXPECT_EQ(axis->upperDeadEdge, 39320u);
  EXPECT_EQ(axis->span, 65535);
  struct Case {
    UInt32 raw;
    double value;
  } cases[] = {{32767, 0.0},
               {26214, 0.0},
               {39320, 0.0},
               {39321, (39321.0 - 32767) / 65535},
               {26213, (26213.0 - 32767) / 65535},
               {65535, 32768.0 / 65535},
               {0, -32767.0 / 65535}};
  // Raw values from 26214 to 39320, edges included, read 0. Outside that band the reading is (raw
  // − 32767) / 65535; for example, 65535 gives 32768 / 65535.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(axis->Normalise(c.raw), c.value) << c.raw;

  // An odd half width is truncated; an odd range drops the remainder of its centre.
  std::unique_ptr<TJoystickAxis> small(NewJoystickAxis(10, 21, 0.5));
  // 15 is the midpoint of 10 and 21 with the half dropped. A dead half width of 2 puts the edges
  // at 13 and 17.
  EXPECT_EQ(small->centre, 15u);
  EXPECT_EQ(small->lowerDeadEdge, 13u);
  EXPECT_EQ(small->upperDeadEdge, 17u);
}

class TJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolder = OrvaneTest::MakeTempDir("joy");
    PlatformSetJoystickFolder(fFolder);
  }
  // No device can be found in a folder that does not exist, so later tests start with no joystick.
  void TearDown() override { PlatformSetJoystickFolder("/nonexistent"); }
  std::string Path(int id) { return fFolder + "/js" + std::to_string(id); }
  void Write(int id, const std::string& bytes) { OrvaneTest::WriteFile(Path(id), bytes); }
  void Append(int id, const std::string& bytes) {
    // Appending adds events after the ones already in the file, much as a device reports a new
    // position.
    std::ofstream(Path(id), std::ios::app | std::ios::binary) << bytes;
  }
  std::string fFolder;
};

TEST_F(TJoystickTest, WithoutJoystickEverythingReadsZero) {
  TJoystick joystick;
  joystick.SetUp(0.2);
  EXPECT_FALSE(joystick.IsPresent());
  EXPECT_EQ(joystick.DescribeAxes(), "");
  // Axis numbers 1 to 6 cover every axis the tests use, and all of them read 0 and raw 0 when no
  // device is present.
  for (SInt32 axis = 1; axis <= 6; ++axis) {
    EXPECT_EQ(joystick.GetAxis(axis), 0.0);
    EXPECT_EQ(joystick.GetRawAxis(axis), 0u);
  }
}

TEST_F(TJoystickTest, AxesFollowTheCapabilities) {
  struct Case {
    int axes;
    const char* described;
  } cases[] = {{1, "1"}, {2, "12"}, {3, "123"}, {6, "123456"}};
  for (const Case& c : cases) {
    Write(0, Initial(c.axes, 0));
    PlatformSetJoystickFolder(fFolder);
    TJoystick joystick;
    joystick.SetUp(0.2);
    EXPECT_TRUE(joystick.IsPresent());
    EXPECT_EQ(joystick.DescribeAxes(), c.described);
  }
}

TEST_F(TJoystickTest, DeadBandAndScalingFromTheDevice) {
  Write(0, Initial(2, 0));
  TJoystick joystick;
  joystick.SetUp(0.2);
  ASSERT_TRUE(joystick.IsPresent());
  EXPECT_EQ(joystick.GetAxis(TJoystick::kAxisX), 0.0);
  struct Case {
    int16_t value;  // as the device reports it
    double reading;
  } cases[] = {{32767, 32768.0 / 65535},
               {-32767, -32767.0 / 65535},
               {6553, 0.0},   // inside the band: position 39320
               {-6553, 0.0},  // position 26214
               {6554, (39321.0 - 32767) / 65535},
               {-16384, (16383.0 - 32767) / 65535}};
  for (const Case& c : cases) {
    // Each appended event moves axis 1 (Y). The next GetAxis reads the new value: the device's
    // extremes map to positions 65535 and 0.
    Append(0, Axis(1, c.value));
    EXPECT_DOUBLE_EQ(joystick.GetAxis(TJoystick::kAxisY), c.reading) << c.value;
  }
  EXPECT_EQ(joystick.GetRawAxis(TJoystick::kAxisX), 32767u);
  // Axes the device lacks read 0.
  EXPECT_EQ(joystick.GetAxis(TJoystick::kAxisZ), 0.0);
  EXPECT_EQ(joystick.GetRawAxis(TJoystick::kAxisZ), 0u);
}

TEST_F(TJoystickTest, SecondDeviceOnlyWhenExactlyTwo) {
  // Only js1 exists. SetUp gets no answer from device 0 and settles on device 1.
  Write(1, Initial(2, 0));
  {
    TJoystick joystick;  // two devices reported, the first does not answer
    joystick.SetUp(0.1);
    EXPECT_TRUE(joystick.IsPresent());
    EXPECT_EQ(joystick.GetDevice(), 1u);
  }
  Write(15, Initial(2, 0));  // now sixteen are reported: only the first is tried
  PlatformSetJoystickFolder(fFolder);
  TJoystick joystick;
  joystick.SetUp(0.1);
  EXPECT_FALSE(joystick.IsPresent());
}

TEST_F(TJoystickTest, DeviceThatStopsAnsweringReadsCentred) {
  Write(0, Initial(2, 0) + Axis(0, -32767));
  TJoystick joystick;
  joystick.SetUp(0.2);
  ASSERT_LT(joystick.GetAxis(TJoystick::kAxisX), -0.4);
  // The folder the device was found in disappears. Reads then give raw 0 and 0.0, but DescribeAxes
  // still lists the two axes found at SetUp.
  PlatformSetJoystickFolder(fFolder + "/gone");
  EXPECT_EQ(joystick.GetRawAxis(TJoystick::kAxisX), 0u);
  EXPECT_EQ(joystick.GetAxis(TJoystick::kAxisX), 0.0);
  EXPECT_EQ(joystick.DescribeAxes(), "12");
}

}  // namespace
