// Image lists: the images are kept as Qt images of the list's size, in order.
#include <QImage>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinControlsPrivate.h"
#include "platform/win32/WinGDI.h"

namespace {

struct ImageList {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  std::vector<QImage> images;
};

// A handle is the list's own address; checking it against this set makes unknown or destroyed
// handles fail instead of being dereferenced.
std::set<ImageList*>& Lists() {
  static std::set<ImageList*> lists;
  return lists;
}

ImageList* FindList(HIMAGELIST handle) {
  auto* list = reinterpret_cast<ImageList*>(handle);
  return Lists().count(list) ? list : nullptr;
}

// The bitmap's pixels as a top-down 32-bit image; null when it cannot be read.
QImage ReadBitmap(HBITMAP bitmap) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With null bits, GetDIBits fills only the header, which gives the dimensions.
  if (!bitmap || !GetDIBits(nullptr, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS)) return {};
  const int width = info.bmiHeader.biWidth, height = std::abs(info.bmiHeader.biHeight);
  if (width <= 0 || height <= 0) return {};
  // A negative height asks for top-down rows, and 32-bit BI_RGB has the same layout as
  // Format_RGB32, so the rows land directly in the image's scanlines.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  QImage image(width, height, QImage::Format_RGB32);
  // Anything less than every row counts as failure.
  if (GetDIBits(nullptr, bitmap, 0, UINT(height), image.bits(), &info, DIB_RGB_COLORS) != height)
    return {};
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;  // the DIB's fourth byte is unused
  }
  return image;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int) {
  if (cx < 1 || cy < 1) return nullptr;
  auto list = std::make_unique<ImageList>();
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  // The count only sets the reserved capacity, clamped to 0..4096; the list still grows beyond it.
  list->images.reserve(size_t(std::clamp(initial, 0, 4096)));
  ImageList* made = list.release();
  Lists().insert(made);
  return reinterpret_cast<HIMAGELIST>(made);
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP) {
  ImageList* list = FindList(handle);
  if (!list) return -1;
  const QImage bits = ReadBitmap(image);
  // The bitmap must be at least one image wide and high; only its top cy rows are used.
  if (bits.isNull() || bits.height() < list->cy || bits.width() < list->cx) return -1;
  const int first = int(list->images.size());
  // The strip is cut into cx-wide images from left to right, and columns left over at the end are
  // dropped: a 50-wide bitmap with cx 16 adds 3 images. The index of the first added image is
  // answered.
  for (int x = 0; x + list->cx <= bits.width(); x += list->cx)
    list->images.push_back(bits.copy(x, 0, list->cx, list->cy));
  return first;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  ImageList* list = FindList(handle);
  return list ? int(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  ImageList* list = FindList(handle);
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
  ImageList* list = FindList(handle);
  if (!list) return FALSE;
  Lists().erase(list);
  delete list;
  return TRUE;
}

namespace WinLayer {

QImage ImageListImage(HIMAGELIST handle, int index) {
  ImageList* list = FindList(handle);
  if (!list || index < 0 || size_t(index) >= list->images.size()) return {};
  return list->images[size_t(index)];
}

}  // namespace WinLayer
