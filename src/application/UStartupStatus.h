// Start-up status shown on the splash screen; the stand-in has no splash screen and keeps the
// texts it was given, oldest first.
#pragma once

#include <string>
#include <vector>

class LApplication;
class LString;
class TSplashScreen;

void ReportStartupStatus(LApplication* application, const LString& status, TSplashScreen* splash);
std::vector<std::string>& StartupStatusLog();
