// The environment and screen checks of start-up: each passes, warns or ends the program.
#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "utilities/UStartupValues.h"
#include "framework/core/LString.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UQuickTimeMovies.h"
#include "graphics/TOpenGLDrawer.h"
#include "guides/TGuideHandlers.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinSystemInfo.h"
#include "platform/win32/WinWindowDC.h"

// gProcessorCode starts at the same default that ProcessorCodeFor returns for an unrecognised
// architecture, and GetEnvironment puts it back to that default before recomputing it.
SInt32 gProcessorCode = 0xFF1B;

namespace {

constexpr SInt16 kMessages = 10030, kQuitButton = 25, kContinueButton = 88;

// Reads the item from the kMessages list. Its placeholders are filled only when a product already
// exists, because GetProduct is asked with false; before that, the raw text is returned.
LStr255 Expanded(SInt16 item) {
  LStr255 text(kMessages, item);
  if (TProduct* product = TProduct::GetProduct(false)) product->ExpandPlaceholders(text);
  return text;
}

}  // namespace

// The architecture chooses the code, and for Intel the processor level does as well. Intel levels
// other than 3 to 6 give 0xFF0A, and unknown architectures keep the default. The NT family adds
// one: Intel level 5 on NT gives 0xFF05 + 1 = 0xFF06.
SInt32 ProcessorCodeFor(UInt16 architecture, UInt16 level, bool ntFamily) {
  SInt32 code = 0xFF1B;
  switch (architecture) {
    case PROCESSOR_ARCHITECTURE_INTEL:
      code = level == 3 ? 0xFF01 : level == 4 ? 0xFF03 : level == 5 ? 0xFF05
           : level == 6 ? 0xFF08 : 0xFF0A;
      break;
    case PROCESSOR_ARCHITECTURE_MIPS:
      code = 0xFF0C;
      break;
    case PROCESSOR_ARCHITECTURE_ALPHA:
      code = 0xFF0E;
      break;
    case PROCESSOR_ARCHITECTURE_PPC:
      code = 0xFF0F;
      break;
    default:
      break;
  }
  return ntFamily ? code + 1 : code;
}

void TXApplication::CheckScreenDepth() {
  // The depth is read from the desktop's device context, which is released before the check so
  // that none is held while the alert is up.
  HDC screen = GetDC(nullptr);
  const int bits = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  CheckScreenDepth(bits);
}

void TXApplication::CheckScreenDepth(int bits) {
  // A depth of 9 bits or more passes silently; 8 bits or fewer shows a quit-only alert and then
  // exits with code 1, whatever the answer.
  if (bits > 8) return;
  ShowAlert(kMessages, LStr255(kMessages, 65), LStr255(kMessages, 66), kQuitButton, kHideButton,
            kHideButton);
  ExitProgram(1);
}

void TXApplication::CheckScreenDimensions() {
  CheckScreenDimensions(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void TXApplication::CheckScreenDimensions(int width, int height) {
  // Both sizes must reach the minimum. For example, 1280 by 720 fails on height, so the alert
  // fills placeholders 1 and 2 with "1024" and "768". Only the kAlertOK answer ends the program;
  // any other answer lets start-up go on.
  if (width >= 1024 && height >= 768) return;
  LStr255 detail = Expanded(87);
  detail.ReplacePlaceholder(1, "1024");
  detail.ReplacePlaceholder(2, "768");
  if (ShowAlert(kMessages, LStr255(kMessages, 86), detail, kQuitButton, kContinueButton,
                kHideButton) == kAlertOK)
    ExitProgram(1);
}

void TXApplication::GetEnvironment() {
  // The processor code is reset first, then recomputed from GetSystemInfo, with gIsWindowsNT
  // choosing the NT offset. If the QuickTime movies fail to start, the program ends with code 1.
  gProcessorCode = 0xFF1B;
  GatherSystemInformation();
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  gProcessorCode =
      ProcessorCodeFor(system.wProcessorArchitecture, system.wProcessorLevel, gIsWindowsNT);
  if (!StartQuickTimeMovies()) ExitProgram(1);
}

void TXApplication::CheckVideoHarwareSpecsMeetMinimum() {
  TProduct* product = TProduct::GetProduct(false);
  // Only a product that exists and has all-sky images is checked; with no product yet, nothing is
  // checked.
  if (!product || !product->HasAllSkyImages()) return;
  if (!IsOpenGLEnabled()) {
    // Only information: the warning's button goes on, and so does the video-memory check when
    // the alert was dismissed otherwise.
    if (ShowAlert(kMessages, LStr255(kMessages, 91), Expanded(92), kContinueButton, kHideButton,
                  kHideButton) == kAlertOK)
      return;
  }
  // The "64" put into placeholder 1 of item 90 must match the amount passed to HasVideoMemoryFor,
  // so the two change together.
  if (HasVideoMemoryFor(64)) return;
  LStr255 detail = Expanded(90);
  detail.ReplacePlaceholder(1, "64");
  if (ShowAlert(kMessages, LStr255(kMessages, 89), detail, kQuitButton, kContinueButton,
                kHideButton) == kAlertOK)
    ExitProgram(1);
}
