/*
 * Reads the installed media layer's version through Gestalt and records whether movies can be
 * used. A version that is unknown or below 7.0 gets an error box.
 */
#include "framework/win32/UQuickTimeChecks.h"

#include <string>

#include "framework/core/LString.h"
#include "platform/quicktime/QTMovies.h"
#include "platform/win32/WinMessageBox.h"

namespace {

constexpr SInt16 kMessages = 10030;
bool gUsable = false;

// The entry with its first "@1" replaced by the text.
std::string Filled(SInt16 index, const std::string& value) {
  std::string text = LStr255(kMessages, index).ToStdString();
  const size_t at = text.find("@1");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace

bool GetQuickTimeVersion(double& version) {
  SInt32 v = 0;
  if (Gestalt(gestaltQuickTime, &v) != noErr) return false;
  const UInt32 u = UInt32(v);
  // The top byte is the major version and the next nibble the minor: 0x07600000 gives 7.6, plus a
  // tiny epsilon.
  version = double(u >> 24) + double((u >> 20) & 15) / 10.0 + 0.000001;
  return true;
}

bool CheckQuickTimeVersion() {
  double version = 0;
  const bool known = GetQuickTimeVersion(version);
  if (known && version >= 7.0) return true;
  // An unknown version is reported as 0.0 next to the required 7.0.
  const std::string text =
      Filled(62, "7.0") + " " + Filled(63, LStr255(version, 1, 1).ToStdString());
  const std::string caption = LStr255(kMessages, 64).ToStdString();
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_ICONERROR);
  return false;
}

void InitQuickTimeCheck() {
  gUsable = false;
  double version = 0;
  if (!GetQuickTimeVersion(version)) return;
  if (!CheckQuickTimeVersion()) return;
  // Movies must also start; only after all three steps does IsQuickTimeUsable answer true.
  if (EnterMovies() != noErr) return;
  gUsable = true;
}

bool IsQuickTimeUsable() {
  return gUsable;
}
