// Loading images of the executable's resources or of files. The executable's bitmap resources
// are its own 'WBMP' resources (packed DIBs) and, for other ids, the files "<id>.bmp" of its
// bitmap folder ("Bitmaps" in the data folder unless set).
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/WinTypes.h"

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;

inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
inline constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;

// The type of the executable's bitmap resources.
inline constexpr uint32_t kModuleBitmapType = 'WBMP';

// Bitmaps only: a 32-bit top-down DIB section, scaled to cx x cy when either is not 0. The name
// is a resource id (MAKEINTRESOURCEA) or, with LR_LOADFROMFILE, a path. With
// LR_LOADMAP3DCOLORS the colour-table greys 128, 192 and 223 of a palette bitmap become the
// system's 3-D shadow, face and light colours. Null when the image cannot be found or read.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);

// Where the executable's bitmap resources are; empty goes back to the default.
void PlatformSetBitmapResourceFolder(const std::string& folder);
