#include "platform/win32/WinImages.h"

#include <QImage>
#include <cstring>

#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinInput.h"

namespace {

std::string gBitmapFolder;

std::string BitmapFolder() {
  return gBitmapFolder.empty() ? ProgramDataFolder() + "/Bitmaps" : gBitmapFolder;
}

HBITMAP SectionFromImage(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.width();
  info.bmiHeader.biHeight = -image.height();  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return bitmap;
  // ARGB32 lies in memory as blue, green, red, alpha: the order of a 32-bit DIB.
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(static_cast<char*>(bits) + size_t(y) * image.width() * 4, image.constScanLine(y),
                size_t(image.width()) * 4);
  return bitmap;
}

}  // namespace

void PlatformSetBitmapResourceFolder(const std::string& folder) {
  gBitmapFolder = folder;
}

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (type != IMAGE_BITMAP || !name) return nullptr;
  std::string path;
  if (IS_INTRESOURCE(name))
    path = BitmapFolder() + "/" + std::to_string(reinterpret_cast<uintptr_t>(name)) + ".bmp";
  else if (flags & LR_LOADFROMFILE)
    path = name;
  else
    return nullptr;  // named resources: the executable has none
  QImage image(QString::fromStdString(path));
  if (image.isNull()) return nullptr;
  if (cx > 0 || cy > 0)
    image = image.scaled(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height());
  return SectionFromImage(image);
}
