/*
 * Checks numeric helpers, timers, key-state queries, lightness edits, locale formats, the memory
 * budget, clipboard copies and on-screen arc flatness against worked values. Several tests set the
 * platform's answers through PlatformSet calls for key states, locale texts and memory status, or
 * install changed format settings. Each one clears or restores them before it ends, so later tests
 * see the usual behaviour. Two small subclasses override a single hook each: one scripts a timer's
 * clock and the other a projection.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "utilities/UStartupValues.h"
#include "framework/win32/UColourConversion.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinLocale.h"
#include "platform/win32/WinMemory.h"
#include "support/TestProjector.h"
#include "utilities/FGeometry.h"
#include "utilities/TLocaleFormats.h"
#include "utilities/TTimer.h"
#include "utilities/UArcSagitta.h"
#include "utilities/UFormatSettings.h"
#include "utilities/UKeys.h"
#include "utilities/ULightness.h"
#include "utilities/UNumerics.h"
#include "utilities/UPlatformUtilities.h"

namespace {

// A NaN is replaced by the midpoint of the range: (0 + 1) / 2 = 0.5 for the double and (−2 + 4) /
// 2 = 1 for the float. Finite values outside the range move to the nearer bound.
TEST(Numerics, ClampsAndNaN) {
  double d = NAN;
  ClampDouble(d, 0, 1);
  EXPECT_EQ(d, 0.5);
  float f = NAN;
  ClampFloat(f, -2, 4);
  EXPECT_EQ(f, 1);
  d = 7;
  ClampDouble(d, 0, 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(ClampInt(5, 10, 3), 3);  // low above high: high wins
  EXPECT_EQ(ClampInt(-5, 0, 3), 0);
  EXPECT_EQ(Max3U16(3, 65535, 7), 65535);
  EXPECT_EQ(MaxInt(-3, -7), -3);
}

// Zero counts as a power of two here. PowerOfTwoFor rounds up or down to a power of two and leaves
// exact powers alone: 300 lies between 256 and 512, and 3 rounds down to 2.
TEST(Numerics, PowersOfTwo) {
  EXPECT_TRUE(IsPowerOfTwo(0));
  EXPECT_TRUE(IsPowerOfTwo(1));
  EXPECT_FALSE(IsPowerOfTwo(300));
  EXPECT_EQ(PowerOfTwoFor(300, true), 512u);
  EXPECT_EQ(PowerOfTwoFor(300, false), 256u);
  EXPECT_EQ(PowerOfTwoFor(256, true), 256u);
  EXPECT_EQ(PowerOfTwoFor(256, false), 256u);
  EXPECT_EQ(PowerOfTwoFor(3, false), 2u);
  // Rounding 0x80000001 up would need 2^32, which a 32-bit unsigned result cannot hold, so the
  // largest power is answered instead.
  EXPECT_EQ(PowerOfTwoFor(0x80000001u, true), 0x80000000u);  // nothing fits above
}

// Coarse and fine rounding pick different steps for the same input: 0.0042 gives 0.002 coarse but
// 0.005 fine, and 8 gives 5 coarse but 10 fine. The sign is kept (−30 gives −20) and zero stays
// zero. The fine cases 1.4, 1.5, 2.99 and 6.9 mark where the answer changes between 1, 2 and 5.
TEST(Numerics, NiceNumbers) {
  struct {
    double x;
    bool coarse;
    double expected;
  } cases[] = {
      {0.0042, true, 0.002}, {0.0042, false, 0.005}, {8, true, 5},       {8, false, 10},
      {-30, true, -20},      {0, true, 0},           {1.4, false, 1},    {1.5, false, 2},
      {2.99, false, 2},      {6.9, false, 5},        {1999, true, 1000}, {5000, true, 5000},
  };
  // The tolerance scales with the expected value, so the zero case must match exactly. The
  // streamed text names the failing input and its mode.
  for (const auto& c : cases)
    EXPECT_NEAR(NiceNumber(c.x, c.coarse), c.expected, 1e-12 * std::fabs(c.expected))
        << c.x << (c.coarse ? " coarse" : " fine");
}

// LogPosition gives a value's fraction of the way between the bounds on a logarithmic scale, and
// LogValue maps a fraction back: 10 between 1 and 100 is log(10)/log(100) = 0.5.
TEST(Numerics, LogarithmicScales) {
  EXPECT_NEAR(LogPosition(10, 1, 100), 0.5, 1e-15);
  EXPECT_NEAR(LogValue(0.5, 1, 100), 10, 1e-12);
  // Values outside the bounds clamp to 0 or 1, and a fraction above 1 clamps to the upper bound.
  // Equal bounds, whose span has a zero logarithm, answer the middle position 0.5 or the bound
  // itself.
  EXPECT_EQ(LogPosition(1000, 1, 100), 1);
  EXPECT_EQ(LogPosition(0.001, 1, 100), 0);
  EXPECT_EQ(LogPosition(5, 3, 3), 0.5);
  EXPECT_EQ(LogValue(2, 1, 100), 100);
  EXPECT_EQ(LogValue(0.3, 4, 4), 4);
  // The round trip over a span of more than six decades checks that the two functions undo each
  // other within 1e-12.
  for (double t : {0.0, 0.25, 0.8, 1.0})
    EXPECT_NEAR(LogPosition(LogValue(t, 2, 5e6), 2, 5e6), t, 1e-12);
}

// ApproxDistance gives the same estimate whatever the signs or order of the sides 3 and 4. The
// double and float forms give 5.5 = 4 + 3 − 1.5, and the integer form gives 6 = 4 + 3 − (3 >> 1).
// DistanceF and DistanceI are exact: both pairs differ by 3 and 4, giving 5.
TEST(Numerics, DistanceEstimates) {
  EXPECT_EQ(ApproxDistance(0.0, 0.0, 3.0, -4.0), 5.5);
  EXPECT_EQ(ApproxDistance(0.0f, 0.0f, -4.0f, 3.0f), 5.5f);
  EXPECT_EQ(ApproxDistance(SInt32(0), SInt32(0), SInt32(3), SInt32(4)), 6);  // 3 >> 1 is 1
  EXPECT_EQ(DistanceF(FPoint(0, 0), FPoint(3, 4)), 5);
  EXPECT_EQ(DistanceI(QDPoint(1, 1), QDPoint(4, 5)), 5);
  EXPECT_DOUBLE_EQ(TwoPiMinus(1), 2 * M_PI - 1);
  // ZeroBytes clears only the count of bytes it is given, so the fourth byte keeps its 4.
  char bytes[4] = {1, 2, 3, 4};
  ZeroBytes(bytes, 3);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 4);
}

// A timer whose clock the test sets.
class ScriptedTimer : public FrameTimeAverager {
 public:
  // Replaces the clock source, so every elapsed form derived from microseconds can be checked
  // against a value the test sets.
  double ElapsedMicroseconds() override { return elapsed; }
  double elapsed = 0;
};

// 2.5e6 microseconds are 2.5 s, 2500 ms and, at 60 ticks per second, 150 ticks.
TEST(Timers, ElapsedFormsFollowTheOverriddenMicroseconds) {
  ScriptedTimer t;
  t.elapsed = 2.5e6;
  EXPECT_DOUBLE_EQ(t.ElapsedSeconds(), 2.5);
  EXPECT_DOUBLE_EQ(t.ElapsedMilliseconds(), 2500);
  EXPECT_DOUBLE_EQ(t.ElapsedTicks(), 150);
}

// Before any update the frame time is 0.1 s. Each Update blends the new frame into the average,
// keeping 0.98 of the old value and adding 0.02 of the frame: 0.1 × 0.98 + 0.05 × 0.02 = 0.099.
TEST(Timers, FrameAverageLimitsLongFramesAndHonoursFixedSteps) {
  ScriptedTimer t;
  EXPECT_DOUBLE_EQ(t.FrameTime(), 0.1);
  t.elapsed = 0.05e6;
  t.Update();
  EXPECT_NEAR(t.Average(), 0.1 * 0.98 + 0.05 * 0.02, 1e-15);
  t.elapsed = 5e6;  // a stall counts as 1/12 s
  double before = t.Average();
  t.Update();
  EXPECT_NEAR(t.Average(), before * 0.98 + (1.0 / 12) * 0.02, 1e-15);

  // Without a scene's answer the frames take their average; a fixed step makes them 1/30 s.
  EXPECT_EQ(t.FrameTime(), t.Average());
  // The settings are copied before the hook is replaced and installed again at the end, so the
  // fixed step does not carry into later tests.
  const SFormatSettings saved = FormatSettings();
  SFormatSettings fixed = saved;
  fixed.usesFixedFrameStep = [] { return true; };
  InstallFormatSettings(fixed);
  EXPECT_DOUBLE_EQ(t.FrameTime(), 1.0 / 30);
  InstallFormatSettings(saved);
}

// Uses the real clock. The 49 ms floor leaves 1 ms of slack, and 2.9 ticks is just under the 3
// ticks that 50 ms make at 60 per second.
TEST(Timers, RealTimerAdvances) {
  TTimer timer;
  SleepMs(50);
  EXPECT_GE(timer.ElapsedMilliseconds(), 49);
  EXPECT_GE(timer.ElapsedTicks(), 2.9);
  EXPECT_LT(timer.ElapsedSeconds(), 30);  // the counter's frequency is applied
  // GetSeconds must not go backwards between two reads.
  double a = GetSeconds();
  EXPECT_GE(GetSeconds(), a);
}

// PlatformSetKeyState scripts the keyboard state that the modifier queries read. The left Control
// key counts both as Control and as the command modifier, and the right Alt key (VK_RMENU) counts
// as Alt. Once Control is up, the command modifier in gModifierKeys is clear.
TEST(Keys, ModifierTableFollowsTheKeyboard) {
  PlatformClearKeyStates();
  PlatformSetKeyState(VK_LCONTROL, true);
  EXPECT_TRUE(IsControlKeyDown());
  EXPECT_TRUE(IsCommandModifierDown());
  EXPECT_FALSE(IsShiftKeyDown());
  EXPECT_FALSE(IsAltKeyDown());
  PlatformSetKeyState(VK_LCONTROL, false);
  PlatformSetKeyState(VK_RMENU, true);
  EXPECT_FALSE(IsControlKeyDown());
  EXPECT_TRUE(IsAltKeyDown());
  EXPECT_EQ(gModifierKeys.command, 0);
  PlatformClearKeyStates();

  // A press released before the query still counts once.
  IsKeyDownOrPressed(VK_SPACE);
  PlatformSetKeyState(VK_SPACE, true);
  PlatformSetKeyState(VK_SPACE, false);
  EXPECT_FALSE(IsSpaceKeyDown());  // this query takes the press ...
  PlatformSetKeyState(VK_SPACE, true);
  PlatformSetKeyState(VK_SPACE, false);
  // A press and release between queries makes IsKeyDownOrPressed answer true although the key is
  // already up.
  EXPECT_TRUE(IsKeyDownOrPressed(VK_SPACE));
  EXPECT_FALSE(IsKeyDownOrPressed(VK_SPACE));  // ... and each press counts only once
}

// Channels run from 0 to 65535 and the edits clamp at both ends. Inverting black gives white,
// lowering 30000 by 40000 stops at 0, and raising 60000 by 40000 stops at 65535.
TEST(Lightness, InvertLowerAndRaiseStayInRange) {
  QDColour black{0, 0, 0};
  InvertLightness(black);
  EXPECT_EQ(black.red, 65535);
  EXPECT_EQ(black.blue, 65535);
  QDColour grey{30000, 30000, 30000};
  LowerLightness(grey, 40000);
  EXPECT_EQ(grey.green, 0);
  QDColour light{60000, 60000, 60000};
  RaiseLightness(light, 40000);
  EXPECT_EQ(light.red, 65535);
  // Pure red has an HSL lightness of about 32767, so lowering it by 16384 leaves about 16383,
  // within 300. The hue stays red: green and blue stay equal to each other and below red.
  QDColour red{65535, 0, 0};
  LowerLightness(red, 16384);
  HSLColour hsl;
  RGB2HSL(red, hsl);
  EXPECT_NEAR(hsl.lightness, 32767 - 16384, 300);
  EXPECT_EQ(red.green, red.blue);
  EXPECT_GT(red.red, red.green);
}

// The order follows the positions of the d, M and y letters in either case, so "DD/mm/YY" is
// day-month-year, and two- and four-digit years both count. An empty pattern, or one without day
// and month letters such as "ggyy", falls back to month-day-year.
TEST(Locale, DateOrderFromPatterns) {
  struct {
    const char* pattern;
    SInt32 order;
  } cases[] = {
      {"dd.MM.yyyy", kDateOrderDMY}, {"M/d/yyyy", kDateOrderMDY},   {"yyyy-MM-dd", kDateOrderYMD},
      {"d yyyy MM", kDateOrderDYM},  {"MM yyyy dd", kDateOrderMYD}, {"yy/dd/MM", kDateOrderYDM},
      {"", kDateOrderMDY},           {"ggyy", kDateOrderMDY},       {"DD/mm/YY", kDateOrderDMY},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateOrderFromFormat(LStr255(c.pattern)), c.order) << c.pattern;
}

// PlatformSetLocaleTexts supplies the AM and PM texts and strftime-style date and time patterns,
// and TLocaleFormats builds its display patterns from them. A %p makes the clock 12-hour
// (clockStyle −1) and adds "pp", and the separator between fields carries over, as with the dots
// in the third case. The space-padded %e and %l clear the day and hour leading-zero flags, %y
// still gives YYYY, and %T reads as hh:mm:ss.
TEST(Locale, FormatsAreBuiltFromTheUsersLocale) {
  struct {
    const char *am, *pm, *date, *time;
    const char *dateFormat, *timeFormat, *timeSecondsFormat;
    SInt8 clock;
    UInt8 dayZero, monthZero, hourZero;
  } cases[] = {
      {"", "", "%d.%m.%Y", "%H:%M:%S", "DD.MM.YYYY", "hh:mm", "hh:mm:ss", 0, 1, 1, 1},
      {"AM", "PM", "%m/%d/%Y", "%I:%M:%S %p", "MM/DD/YYYY", "hh:mm pp", "hh:mm:ss pp", -1, 1, 1, 1},
      {"a.m.", "p.m.", "%e/%m/%y", "%l.%M.%S %p", "DD/MM/YYYY", "hh.mm pp", "hh.mm.ss pp", -1, 0, 1,
       0},
      {"", "", "%Y-%m-%d", "%T", "YYYY-MM-DD", "hh:mm", "hh:mm:ss", 0, 1, 1, 1},
  };
  for (const auto& c : cases) {
    PlatformSetLocaleTexts(c.am, c.pm, c.date, c.time);
    TLocaleFormats formats;
    EXPECT_EQ(formats.dateFormat.ToStdString(), c.dateFormat) << c.date;
    EXPECT_EQ(formats.timeFormat.ToStdString(), c.timeFormat) << c.time;
    EXPECT_EQ(formats.timeSecondsFormat.ToStdString(), c.timeSecondsFormat) << c.time;
    EXPECT_EQ(formats.clockStyle, c.clock) << c.time;
    EXPECT_EQ(formats.dayLeadingZero, c.dayZero) << c.date;
    EXPECT_EQ(formats.monthLeadingZero, c.monthZero) << c.date;
    EXPECT_EQ(formats.hourLeadingZero, c.hourZero) << c.time;
    EXPECT_EQ(formats.amText.ToStdString(), c.am);
    // spareFlag1 is 1 for every locale tried.
    EXPECT_EQ(formats.spareFlag1, 1);
  }
  // Null texts hand the answers back to the process's own locale.
  PlatformSetLocaleTexts(nullptr, nullptr, nullptr, nullptr);
  // The environment's locale of the test process (C): the defaults' shapes.
  TLocaleFormats c;
  EXPECT_EQ(c.amText.ToStdString(), "AM");
  EXPECT_EQ(c.dateSeparator.ToStdString(), "/");
  EXPECT_EQ(c.timeSeparator.ToStdString(), ":");
}

// With no buffer the call answers the size needed, counting the terminator: %d.%m.%Y comes back as
// "dd.MM.yyyy", which has 10 characters, so the answer is 11. A 4-byte buffer is too small and
// gets 0, as does the unknown item 0x7777.
TEST(Locale, LocaleInfoCallReportsSizesAndUnknownItems) {
  PlatformSetLocaleTexts("AM", "PM", "%d.%m.%Y", "%H:%M:%S");
  EXPECT_EQ(GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_SSHORTDATE, nullptr, 0), 11);
  char small[4];
  EXPECT_EQ(GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_SSHORTDATE, small, sizeof small), 0);
  char buffer[32];
  EXPECT_EQ(GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_SSHORTDATE, buffer, sizeof buffer), 11);
  EXPECT_STREQ(buffer, "dd.MM.yyyy");
  EXPECT_EQ(GetLocaleInfoA(GetUserDefaultLCID(), 0x7777, buffer, sizeof buffer), 0);
  // GetUserLocaleInfo answers false for the unknown item. For the time separator it answers ":",
  // taken from %H:%M:%S.
  LStr255 out("unchanged");
  EXPECT_FALSE(GetUserLocaleInfo(0x7777, out));
  EXPECT_TRUE(GetUserLocaleInfo(LOCALE_STIME, out));
  EXPECT_EQ(out.ToStdString(), ":");
  PlatformSetLocaleTexts(nullptr, nullptr, nullptr, nullptr);
}

// PlatformSetMemoryStatus scripts the status that MemoryBudget reads. At a 50 percent load the
// budget is 0.42 of the total, and at 95 percent it is −0.03 of the total; both equal 0.92 of the
// total minus the load's share, so a heavy load gives a negative budget. When less memory is
// available than that, the available amount becomes the budget. At 99 percent the result is −1/15
// of the total.
TEST(Memory, BudgetFollowsTheLoadWithinItsLimits) {
  const double total = static_cast<double>(GetTotalPhysicalMemory());
  ASSERT_GT(total, 0);
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  status.ullTotalPhys = static_cast<DWORDLONG>(total);

  status.dwMemoryLoad = 50;
  status.ullAvailPhys = static_cast<DWORDLONG>(total / 2);
  PlatformSetMemoryStatus(&status);
  EXPECT_NEAR(MemoryBudget(), 0.42 * total, 1);

  status.ullAvailPhys = static_cast<DWORDLONG>(total / 10);  // less available than the load says
  PlatformSetMemoryStatus(&status);
  EXPECT_NEAR(MemoryBudget(), total / 10, 1);

  status.dwMemoryLoad = 99;
  PlatformSetMemoryStatus(&status);
  EXPECT_NEAR(MemoryBudget(), -total / 15, 1);

  status.dwMemoryLoad = 95;
  PlatformSetMemoryStatus(&status);
  EXPECT_NEAR(MemoryBudget(), -0.03 * total, 1);
  // A null status brings back the system's real answers, which must be consistent: free memory
  // within the total and a load of at most 100.
  PlatformSetMemoryStatus(nullptr);

  MEMORYSTATUSEX real{};
  real.dwLength = sizeof real;
  ASSERT_TRUE(GlobalMemoryStatusEx(&real));
  EXPECT_LE(real.ullAvailPhys, real.ullTotalPhys);
  EXPECT_LE(real.dwMemoryLoad, 100u);
  // A wrong dwLength makes the call fail.
  real.dwLength = 3;
  EXPECT_FALSE(GlobalMemoryStatusEx(&real));
}

TEST(Clipboard, HandleIsACopyAndTheClipboardIsClosedAgain) {
  // The clipboard of the toolkit's off-screen platform: tests running beside this one on the
  // same display cannot change it.
  if (!QCoreApplication::instance()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The clipboard is emptied and given only the 5-byte block under CF_DIB. It is then closed so
  // that GetClipboardHandle can open it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
  std::memcpy(GlobalLock(block), "hello", 5);
  GlobalUnlock(block);
  SetClipboardData(CF_DIB, block);
  CloseClipboard();

  // GetClipboardHandle answers a handle of its own holding a copy of the 5 bytes, unlocked, which
  // the caller disposes of. LockHandle then sets the locked bit that HGetState reports.
  Handle copy = GetClipboardHandle(CF_DIB);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(GetHandleSize(copy), 5);
  EXPECT_EQ(std::memcmp(*copy, "hello", 5), 0);
  EXPECT_FALSE(HGetState(copy) & kHandleLockedBit);
  LockHandle(copy);
  EXPECT_TRUE(HGetState(copy) & kHandleLockedBit);
  DisposeHandle(copy);

  // A format that is not on the clipboard answers null.
  EXPECT_EQ(GetClipboardHandle(CF_TEXT), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));             // closed again after each query
  EXPECT_EQ(GetClipboardHandle(CF_DIB), nullptr);  // open elsewhere: nothing
  EmptyClipboard();
  CloseClipboard();
}

// An orthographic view along +x: h = 100 y, v = -100 z.
class FlatProjector : public TTestProjector {
 public:
  // Maps a direction's y to the horizontal and its z to the vertical with a factor of 100,
  // ignoring x, so anything along +x lands at the origin.
  bool ViewVectorToWindow(const TCartesian& d, FPoint& out) const override {
    out = FPoint(static_cast<float>(100 * d.y), static_cast<float>(-100 * d.z));
    return true;
  }
};

// a and b lie at ±0.5 rad about the x axis with z = 0, so both project onto the line v = 0 and
// their chord is 100 × 2 sin 0.5 long.
TEST(ScreenFlatness, SagittaOfAnArcAndItsChordLength) {
  FlatProjector flat;
  const auto projector = [&](const TCartesian& d, FPoint& p) { flat.VectorToWindowPoint(0, d, p); };
  double length = 0;
  TCartesian a(std::cos(0.5), std::sin(0.5), 0), b(std::cos(0.5), -std::sin(0.5), 0);
  // Along the screen's horizontal the midpoint projects onto the chord.
  EXPECT_NEAR(ArcSagittaOnScreen(projector, a, b, length), 0, 1e-4);
  EXPECT_NEAR(length, 200 * std::sin(0.5), 1e-4);
  // An arc through the pole of the view bends on screen.
  TCartesian c(0, 1, 0), d(0, 0, 1);
  double sagitta = ArcSagittaOnScreen(projector, c, d, length);
  EXPECT_NEAR(sagitta, 100 * (1 - std::sqrt(0.5)), 1e-3);
  double before = length;
  // Both points lie along +x and project to the origin. With no chord the sagitta is 0, and the
  // length from the last call is left untouched.
  EXPECT_EQ(ArcSagittaOnScreen(projector, TCartesian(1, 0, 0), TCartesian(2, 0, 0), length), 0);
  EXPECT_EQ(length, before);
}

}  // namespace
