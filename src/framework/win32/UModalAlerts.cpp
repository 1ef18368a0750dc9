#include "framework/win32/UModalAlerts.h"

#include <cstdio>

#include "framework/core/LString.h"

FourCharCode ShowAlert(SInt16, const LString& message, const LString& info, SInt16, SInt16, SInt16,
                       HWND) {
  const std::string text = message.ToStdString();
  std::fprintf(stderr, "alert: %s (%s)\n", text.c_str(), info.ToStdString().c_str());
  AlertLog().push_back(text);
  return 'ok  ';
}

std::vector<std::string>& AlertLog() {
  static std::vector<std::string> log;
  return log;
}
