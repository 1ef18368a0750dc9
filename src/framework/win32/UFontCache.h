// The program-wide font cache: one Win32 font per distinct description, made on first request
// and kept for the run.
#pragma once

#include "platform/win32/WinFonts.h"

HFONT GetCachedFont(const LOGFONTA& description);
