// The display's gamma ramp: three channels of 256 unsigned 16-bit entries (red, then green,
// then blue). Where the display allows it (the X server's RandR extension, on every CRTC), the
// ramp is read and set; otherwise the calls answer FALSE, as a Windows driver that refuses does.
#pragma once

#include "platform/win32/WinTypes.h"

BOOL GetDeviceGammaRamp(HDC dc, void* ramp);
BOOL SetDeviceGammaRamp(HDC dc, const void* ramp);

// Tests stand in for the display: while set, the calls read and write this ramp instead (null
// ends it); `refuse` makes them fail.
void PlatformScriptGammaRamp(WORD* ramp, bool refuse);
