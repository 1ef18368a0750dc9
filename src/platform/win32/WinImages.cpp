/*
 * Turns bitmaps into 32-bit top-down DIB sections for LoadImageA. A numeric id is looked up first
 * among the executable's bitmap resources, with 3-D greys optionally replaced by system colours,
 * and then as a .bmp named after the id in the bitmap folder. PlatformSetBitmapResourceFolder sets
 * that folder. A name with LR_LOADFROMFILE is read as a file path. The loaded image is scaled if
 * asked and copied row by row into a new section.
 */
#include "platform/win32/WinImages.h"

#include <QImage>
#include <cstring>
#include <vector>

#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinDIB.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinModule.h"

namespace {

std::string gBitmapFolder;

// An empty setting falls back to the Bitmaps folder under ProgramDataFolder().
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

// The executable's bitmap resource, with the 3-D greys of its colour table mapped when asked.
QImage ModuleBitmap(int16_t id, UINT flags) {
  size_t size = 0;
  const uint8_t* bytes = PlatformModuleResource(kModuleBitmapType, id, &size);
  if (!bytes || size < sizeof(BITMAPINFOHEADER)) return {};
  std::vector<uint8_t> dib(bytes, bytes + size);
  BITMAPINFOHEADER h;
  std::memcpy(&h, dib.data(), sizeof h);
  // Only colour tables of 8-bit or smaller bitmaps are remapped. The table starts biSize bytes in,
  // with 4 bytes per entry, and the loop stops at the end of the data even if the header claims
  // more entries.
  if ((flags & LR_LOADMAP3DCOLORS) && h.biBitCount <= 8 && h.biSize >= sizeof h) {
    const struct {
      COLORREF grey;
      int index;
    } kMap[] = {{RGB(128, 128, 128), COLOR_3DSHADOW},
                {RGB(192, 192, 192), COLOR_3DFACE},
                {RGB(223, 223, 223), COLOR_3DLIGHT}};
    const DWORD entries = DIBColourEntries(h);
    for (DWORD i = 0; i < entries && h.biSize + (i + 1) * 4 <= dib.size(); ++i) {
      uint8_t* entry = dib.data() + h.biSize + i * 4;
      // Table entries are stored as blue, green, red, which is why the bytes are read and written
      // in reverse order.
      const COLORREF colour = RGB(entry[2], entry[1], entry[0]);
      for (const auto& m : kMap)
        if (colour == m.grey) {
          const COLORREF system = GetSysColor(m.index);
          entry[0] = GetBValue(system);
          entry[1] = GetGValue(system);
          entry[2] = GetRValue(system);
        }
    }
  }
  return ImageFromPackedDIB(dib.data(), dib.size());
}

}  // namespace

void PlatformSetBitmapResourceFolder(const std::string& folder) {
  gBitmapFolder = folder;
}

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (type != IMAGE_BITMAP || !name) return nullptr;
  QImage image;
  if (IS_INTRESOURCE(name)) {
    const auto id = reinterpret_cast<uintptr_t>(name);
    // The id is narrowed to 16 bits for the resource lookup. If no resource is found, id 130 is
    // then looked for as 130.bmp in the bitmap folder.
    image = ModuleBitmap(int16_t(id), flags);
    if (image.isNull())
      image = QImage(QString::fromStdString(BitmapFolder() + "/" + std::to_string(id) + ".bmp"));
  } else if (flags & LR_LOADFROMFILE) {
    image = QImage(QString::fromStdString(name));
  } else {
    return nullptr;  // named resources: the executable has none
  }
  if (image.isNull()) return nullptr;
  // A dimension of zero or less keeps the original one, and the other is stretched without keeping
  // the aspect ratio: a 32x16 image with cx 64 and cy 0 becomes 64x16.
  if (cx > 0 || cy > 0)
    image = image.scaled(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height());
  return SectionFromImage(image);
}
