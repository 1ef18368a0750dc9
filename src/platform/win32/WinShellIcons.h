// Shell icons of files: SHGetFileInfoA with SHGFI_ICON answers the toolkit's icon of a path as
// an icon of ours (a 32-bit colour bitmap and a mask); GetIconInfo hands out copies of both
// bitmaps, which the caller deletes; DestroyIcon frees the icon.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr UINT SHGFI_ICON = 0x000000100;
inline constexpr UINT SHGFI_LARGEICON = 0x000000000;
inline constexpr UINT SHGFI_SMALLICON = 0x000000001;

struct SHFILEINFOA {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  CHAR szDisplayName[260];
  CHAR szTypeName[80];
};

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};

// Non-zero with the icon in info->hIcon (32 pixels, 16 with SHGFI_SMALLICON); 0 without a
// path or an icon.
DWORD_PTR SHGetFileInfoA(LPCSTR path, DWORD attributes, SHFILEINFOA* info, UINT size, UINT flags);
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);
