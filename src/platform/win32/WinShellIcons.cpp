/*
 * Gives files icons built from the toolkit. SHGetFileInfoA asks the toolkit for a file's icon,
 * converts it into a 32-bit bottom-up DIB section, and pairs it with an all-black mask section in
 * a heap HICON__. GetIconInfo hands out fresh copies of both sections, and DestroyIcon deletes
 * both sections and the object. Icons are only produced when a QApplication exists.
 */
#include "platform/win32/WinShellIcons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <cstring>

#include "platform/win32/WinGDI.h"

// Owns its two sections. side is the edge of the square icon in pixels.
struct HICON__ {
  HBITMAP colour;
  HBITMAP mask;
  int side;
};

namespace {

// A 32-bit bottom-up section holding the image (premultiplied blue, green, red, alpha).
HBITMAP SectionFromImage(const QImage& source) {
  // Rows are width * 4 bytes with no padding at 32 bits. A positive biHeight makes the section
  // bottom-up.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.width();
  info.bmiHeader.biHeight = image.height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Without bits, the section is answered unfilled.
  if (!section || !bits) return section;
  const size_t rowBytes = size_t(image.width()) * 4;
  // Source row y goes to section row height - 1 - y; with a height of 16, row 0 lands in row 15.
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(static_cast<uint8_t*>(bits) + size_t(image.height() - 1 - y) * rowBytes,
                image.constScanLine(y), rowBytes);
  return section;
}

// A bare QCoreApplication gives a null icon, and so an empty image. If the provider has no icon,
// the style's standard folder or file icon is used. The final scale makes the image exactly side
// by side, whatever size the pixmap came back at.
QImage IconImage(const char* path, int side) {
  if (!QCoreApplication::instance()) return QImage();
  const QFileInfo file(QString::fromUtf8(path));
  QIcon icon;
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    icon = QFileIconProvider().icon(file);
    if (icon.isNull())
      icon = QApplication::style()->standardIcon(file.isDir() ? QStyle::SP_DirIcon
                                                              : QStyle::SP_FileIcon);
  }
  if (icon.isNull()) return QImage();
  return icon.pixmap(side, side).toImage().scaled(side, side);
}

// Only DIB sections with bits can be copied. The copy takes the same header and stride * height
// bytes.
HBITMAP CopySection(HBITMAP bitmap) {
  DIBSECTION d = {};
  if (!bitmap || !GetObjectA(bitmap, sizeof d, &d) || !d.dsBm.bmBits) return nullptr;
  BITMAPINFO info = {};
  info.bmiHeader = d.dsBmih;
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (copy && bits)
    std::memcpy(bits, d.dsBm.bmBits, size_t(d.dsBm.bmWidthBytes) * size_t(d.dsBm.bmHeight));
  return copy;
}

}  // namespace

// A valid call without SHGFI_ICON still answers 0, with info cleared.
DWORD_PTR SHGetFileInfoA(LPCSTR path, DWORD, SHFILEINFOA* info, UINT size, UINT flags) {
  if (!path || !*path || !info || size < sizeof(SHFILEINFOA)) return 0;
  std::memset(info, 0, sizeof *info);
  if (!(flags & SHGFI_ICON)) return 0;
  const int side = (flags & SHGFI_SMALLICON) ? 16 : 32;
  const QImage image = IconImage(path, side);
  if (image.isNull()) return 0;
  HBITMAP colour = SectionFromImage(image);
  if (!colour) return 0;
  QImage mask(side, side, QImage::Format_ARGB32);
  // All black, so the colour bitmap's alpha alone decides which pixels show.
  mask.fill(Qt::black);  // the alpha of the colour bitmap carries the shape
  info->hIcon = new HICON__{colour, SectionFromImage(mask), side};
  // The display name is the path's last component, cut at 259 bytes; the last byte stays 0 from
  // the memset.
  std::strncpy(info->szDisplayName,
               QFileInfo(QString::fromUtf8(path)).fileName().toUtf8().constData(),
               sizeof info->szDisplayName - 1);
  return 1;
}

// The hotspot is the centre, so a 32-pixel icon gives 16,16. The copies belong to the caller.
// Success depends only on the colour copy.
BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  if (!icon || !info) return FALSE;
  info->fIcon = TRUE;
  info->xHotspot = info->yHotspot = DWORD(icon->side / 2);
  info->hbmColor = CopySection(icon->colour);
  info->hbmMask = CopySection(icon->mask);
  return info->hbmColor != nullptr;
}

// Frees both sections and the icon object; the handle must not be used again.
BOOL DestroyIcon(HICON icon) {
  if (!icon) return FALSE;
  DeleteObject(icon->colour);
  DeleteObject(icon->mask);
  delete icon;
  return TRUE;
}
