#include "application/UStartupStatus.h"

#include "framework/core/LString.h"

void ReportStartupStatus(LApplication*, const LString& status, TSplashScreen*) {
  StartupStatusLog().push_back(status.ToStdString());
}

std::vector<std::string>& StartupStatusLog() {
  static std::vector<std::string> log;
  return log;
}
