#include "graphics/TUITexture.h"

#include <algorithm>
#include <cstring>

#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinGDI.h"

TUITexture::~TUITexture() {
  Release();
}

bool TUITexture::LoadFromFile(const LFile& file, SInt32 flags) {
  Release();
  fFile = file;
  return Load((flags & 1) != 0);
}

bool TUITexture::Load(bool) {
  if (fSection) return true;
  Handle dataRef = nullptr;
  OSType dataRefType = 0;
  if (fFile.IsPathEmpty() || fFile.MakeDataReference(dataRef, dataRefType) != noErr) return false;
  GraphicsImportComponent importer = nullptr;
  PicHandle picture = nullptr;
  QTImage image;
  const bool ok = GetGraphicsImporterForDataRef(dataRef, dataRefType, &importer) == noErr &&
                  GraphicsImportGetAsPicture(importer, &picture) == noErr &&
                  QTRenderPicture(picture, image) == noErr;
  KillPicture(picture);
  if (importer) CloseComponent(importer);
  DisposeHandle(dataRef);
  if (!ok) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = image.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  fSection = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &fBits, nullptr, 0);
  if (!fSection) return false;
  fWidth = image.width;
  fHeight = image.height;
  auto* rows = static_cast<uint8_t*>(fBits);
  for (SInt32 y = 0; y < fHeight; ++y)
    std::memcpy(rows + size_t(fHeight - 1 - y) * size_t(fWidth) * 4,
                image.pixels.data() + size_t(y) * size_t(fWidth), size_t(fWidth) * 4);
  return true;
}

void TUITexture::Release() {
  if (fSection) DeleteObject(fSection);
  fSection = nullptr;
  fBits = nullptr;
  fWidth = fHeight = 0;
}

bool TUITexture::GetImageSize(QDPoint& size) const {
  if (!fSection) return false;
  size.v = static_cast<SInt16>(fHeight);
  size.h = static_cast<SInt16>(fWidth);
  return true;
}

void TUITexture::DrawAt(const FRect& destination, float opacity) {
  HDC target = gGDI.GetHDC();
  if (!fSection || !target) return;
  const QDRect r = destination.ToQDRect();
  const QDPoint origin = gGDI.GetPortOrigin();
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, fSection);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0,
                            static_cast<BYTE>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f), 0};
  AlphaBlend(target, r.left - origin.h, r.top - origin.v, r.Width(), r.Height(), source, 0, 0,
             fWidth, fHeight, blend);
  SelectObject(source, old);
  DeleteDC(source);
}

void TUITexture::CopyToClipboard() const {
  if (!fSection || !OpenClipboard(nullptr)) return;
  EmptyClipboard();
  const size_t pixelBytes = size_t(fWidth) * size_t(fHeight) * 4;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + pixelBytes);
  if (block) {
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = fWidth;
    header.biHeight = fHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(pixelBytes);
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, fBits, pixelBytes);
    GlobalUnlock(block);
    SetClipboardData(CF_DIB, block);
  }
  CloseClipboard();
}
