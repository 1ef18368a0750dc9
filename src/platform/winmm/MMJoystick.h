// The multimedia joystick calls, answered from the Linux joystick interface (/dev/input/js*).
// Every axis reads in 0..65535 with its centre at 32767; the device's axes are mapped to X, Y,
// Z, R (rudder), U and V.
#pragma once

#include <string>

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

typedef UINT MMRESULT;

inline constexpr MMRESULT JOYERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT JOYERR_PARMS = 165;
inline constexpr MMRESULT JOYERR_UNPLUGGED = 167;

inline constexpr UINT JOYSTICKID1 = 0;
inline constexpr UINT JOYSTICKID2 = 1;

// wCaps bits.
inline constexpr UINT JOYCAPS_HASZ = 0x0001;
inline constexpr UINT JOYCAPS_HASR = 0x0002;
inline constexpr UINT JOYCAPS_HASU = 0x0004;
inline constexpr UINT JOYCAPS_HASV = 0x0008;
inline constexpr UINT JOYCAPS_HASPOV = 0x0010;

// JOYINFOEX dwFlags.
inline constexpr DWORD JOY_RETURNX = 0x0001;
inline constexpr DWORD JOY_RETURNY = 0x0002;
inline constexpr DWORD JOY_RETURNZ = 0x0004;
inline constexpr DWORD JOY_RETURNR = 0x0008;
inline constexpr DWORD JOY_RETURNU = 0x0010;
inline constexpr DWORD JOY_RETURNV = 0x0020;
inline constexpr DWORD JOY_RETURNPOV = 0x0040;
inline constexpr DWORD JOY_RETURNBUTTONS = 0x0080;
inline constexpr DWORD JOY_RETURNALL = 0x00FF;

inline constexpr int MAXPNAMELEN = 32;
inline constexpr int MAX_JOYSTICKOEMVXDNAME = 260;

struct JOYCAPSA {
  WORD wMid;
  WORD wPid;
  CHAR szPname[MAXPNAMELEN];
  UINT wXmin;
  UINT wXmax;
  UINT wYmin;
  UINT wYmax;
  UINT wZmin;
  UINT wZmax;
  UINT wNumButtons;
  UINT wPeriodMin;
  UINT wPeriodMax;
  UINT wRmin;
  UINT wRmax;
  UINT wUmin;
  UINT wUmax;
  UINT wVmin;
  UINT wVmax;
  UINT wCaps;
  UINT wMaxAxes;
  UINT wNumAxes;
  UINT wMaxButtons;
  CHAR szRegKey[MAXPNAMELEN];
  CHAR szOEMVxD[MAX_JOYSTICKOEMVXDNAME];
};
static_assert(sizeof(JOYCAPSA) == 404);

struct JOYINFO {
  UINT wXpos;
  UINT wYpos;
  UINT wZpos;
  UINT wButtons;
};

struct JOYINFOEX {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwXpos;
  DWORD dwYpos;
  DWORD dwZpos;
  DWORD dwRpos;
  DWORD dwUpos;
  DWORD dwVpos;
  DWORD dwButtons;
  DWORD dwButtonNumber;
  DWORD dwPOV;
  DWORD dwReserved1;
  DWORD dwReserved2;
};
static_assert(sizeof(JOYINFOEX) == 52);

// One more than the highest numbered joystick device present (js0 .. js15); 0 without any.
UINT joyGetNumDevs();
MMRESULT joyGetPos(UINT joystickId, JOYINFO* info);
// dwSize must be sizeof(JOYINFOEX); the axes asked for by dwFlags are filled in.
MMRESULT joyGetPosEx(UINT joystickId, JOYINFOEX* info);
// size must be sizeof(JOYCAPSA).
MMRESULT joyGetDevCapsA(UINT_PTR joystickId, JOYCAPSA* caps, UINT size);

// Where the devices are looked for ("/dev/input" unless set). A device file that answers no
// joystick requests (a recorded event stream in a plain file) is described by the
// initial-state events at its start. Setting the folder closes every open device.
void PlatformSetJoystickFolder(const std::string& folder);
