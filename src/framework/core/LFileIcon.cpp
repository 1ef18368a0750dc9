// The shell icon of a file as an interface texture.
#include "framework/core/LFile.h"
#include "graphics/TUITexture.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinShellIcons.h"

TUITexture* LFile::GetIconTexture() const {
  std::string path;
  if (!GetPath(path) || path.empty()) return nullptr;
  SHFILEINFOA info{};
  if (!SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_ICON) || !info.hIcon)
    return nullptr;
  ICONINFO icon{};
  const bool ok = GetIconInfo(info.hIcon, &icon);
  DestroyIcon(info.hIcon);
  if (!ok) return nullptr;
  if (icon.hbmMask) DeleteObject(icon.hbmMask);
  // The texture takes over the colour bitmap.
  return new TUITexture(icon.hbmColor);
}
