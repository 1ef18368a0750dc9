#include "graphics/TUITexture.h"

#include <algorithm>
#include <cstring>

#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinGDI.h"

TUITexture::TUITexture(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
  const SInt32 width = info.bmWidth, height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);
  std::vector<UInt32> pixels(size_t(width) * size_t(height));
  for (SInt32 y = 0; y < height; ++y)
    for (SInt32 x = 0; x < width; ++x) {
      const COLORREF c = GetPixel(source, x, y);
      pixels[size_t(y) * size_t(width) + size_t(x)] =
          0xFF000000u | (UInt32(GetRValue(c)) << 16) | (UInt32(GetGValue(c)) << 8) | GetBValue(c);
    }
  SelectObject(source, old);
  DeleteDC(source);
  SetPixels(width, height, pixels);
}

TUITexture::~TUITexture() {
  Release();
}

bool TUITexture::LoadNamed(const LString& name) {
  if (fSection) return true;
  if (name.GetLength() == 0) return false;
  LFile file;
  file.SetPath(ProgramDataFolder() + "/Textures/" + name.ToStdString(), kPathOnly);
  return LoadFromFile(file, 0);
}

void TUITexture::SetPixels(SInt32 width, SInt32 height, const std::vector<UInt32>& pixels) {
  Release();
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) return;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  fSection = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &fBits, nullptr, 0);
  if (!fSection) return;
  fWidth = width;
  fHeight = height;
  auto* rows = static_cast<uint8_t*>(fBits);
  for (SInt32 y = 0; y < height; ++y)
    std::memcpy(rows + size_t(height - 1 - y) * size_t(width) * 4,
                pixels.data() + size_t(y) * size_t(width), size_t(width) * 4);
  fDraws.clear();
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

void TUITexture::GetBoundsF(FRect& bounds) const {
  bounds = FRect(0, 0, float(fWidth), float(fHeight));
}

void TUITexture::DrawAt(const FRect& destination, float opacity) {
  DrawRect(FRect(0, 0, float(fWidth), float(fHeight)), destination, opacity);
}

void TUITexture::DrawRect(const FRect& sourceRect, const FRect& destination, float opacity) {
  if (!fSection) return;
  fDraws.push_back({sourceRect, destination});
  HDC target = gGDI.GetHDC();
  if (!target) return;
  const QDRect r = destination.ToQDRect();
  const QDRect s = sourceRect.ToQDRect();
  const QDPoint origin = gGDI.GetPortOrigin();
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, fSection);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0,
                            static_cast<BYTE>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f), 0};
  AlphaBlend(target, r.left - origin.h, r.top - origin.v, r.Width(), r.Height(), source, s.left,
             s.top, s.Width(), s.Height(), blend);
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
