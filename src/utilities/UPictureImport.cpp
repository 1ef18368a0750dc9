#include "utilities/UPictureImport.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LString.h"
#include "framework/core/StScopeObjects.h"
#include "framework/win32/UModalAlerts.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinDIB.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinWindowDC.h"

namespace {

constexpr SInt16 kNoMemoryMessage = 5;
constexpr SInt16 kNoMemoryInfo = 6;

// Records the world's pixels as a picture while the world is the facade's port: the pixels are
// copied onto themselves in black on white.
PicHandle RecordWorld(GWorldPtr world) {
  Rect bounds;
  GetPortBounds(world, &bounds);
  gGDI.SetGWorld(world, nullptr);
  PicHandle picture = OpenPicture(&bounds);
  const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
  const BitMap* pixels = GetPortBitMapForCopyBits(world);
  gGDI.CopyBits(pixels, pixels, &bounds, &bounds, srcCopy, nullptr);
  ClosePicture();
  return picture;
}

void ShowConversionAlert(SInt16 message, SInt16 info) {
  ShowAlert(kImageAlertStrings, LStr255(kImageAlertStrings, message),
            LStr255(kImageAlertStrings, info), 32766, 0x7FFF, 0x7FFF, nullptr);
}

// Gives the screen context back and unlocks the block however the conversion ends.
class StDIBAccess {
 public:
  explicit StDIBAccess(HGLOBAL block) : fBlock(block) {}
  ~StDIBAccess() {
    if (fLocked) GlobalUnlock(fBlock);
    if (fDC) ReleaseDC(nullptr, fDC);
  }
  StDIBAccess(const StDIBAccess&) = delete;
  StDIBAccess& operator=(const StDIBAccess&) = delete;
  HDC ScreenDC() {
    if (!fDC) fDC = GetDC(nullptr);
    return fDC;
  }
  const uint8_t* Lock() {
    auto* bytes = static_cast<const uint8_t*>(GlobalLock(fBlock));
    fLocked = bytes != nullptr;
    return bytes;
  }
  void Unlock() {
    if (fLocked) GlobalUnlock(fBlock);
    fLocked = false;
  }
  void ReleaseScreenDC() {
    if (fDC) ReleaseDC(nullptr, fDC);
    fDC = nullptr;
  }

 private:
  HGLOBAL fBlock;
  HDC fDC = nullptr;
  bool fLocked = false;
};

class StWorld {
 public:
  StWorld() = default;
  ~StWorld() { DisposeGWorld(fWorld); }
  StWorld(const StWorld&) = delete;
  StWorld& operator=(const StWorld&) = delete;
  GWorldPtr& Get() { return fWorld; }

 private:
  GWorldPtr fWorld = nullptr;
};

}  // namespace

void GetGWorldBounds(GWorldPtr world, QDRect& bounds) {
  bounds = QDRect();
  PixMapHandle pixels = world ? GetGWorldPixMap(world) : nullptr;
  if (!pixels || !*pixels) return;
  const Rect& r = (*pixels)->bounds;
  bounds = QDRect(r.left, r.top, r.right, r.bottom);
}

void FlipGWorldRows(GWorldPtr world) {
  PixMapHandle pixels = world ? GetGWorldPixMap(world) : nullptr;
  if (!pixels || !LockPixels(pixels)) return;
  QDRect bounds;
  GetGWorldBounds(world, bounds);
  const SInt32 height = bounds.Height();
  const size_t rowBytes = size_t(GetPixRowBytes(pixels));
  auto* base = reinterpret_cast<uint8_t*>(GetPixBaseAddr(pixels));
  std::vector<uint8_t> row(rowBytes);
  for (SInt32 i = 0; i < height / 2; ++i) {
    uint8_t* a = base + size_t(i) * rowBytes;
    uint8_t* b = base + size_t(height - 1 - i) * rowBytes;
    std::memcpy(row.data(), a, rowBytes);
    std::memcpy(a, b, rowBytes);
    std::memcpy(b, row.data(), rowBytes);
  }
  UnlockPixels(pixels);
}

PicHandle PictureFromGWorld(GWorldPtr world) {
  if (!world) return nullptr;
  GrafPtr savedPort = gGDI.GetPort();
  RGBColor fore, back;
  GetForeColor(&fore);
  GetBackColor(&back);
  PicHandle picture = RecordWorld(world);
  RGBForeColor(&fore);
  RGBBackColor(&back);
  gGDI.SetPort(savedPort);
  return picture;
}

PicHandle PictureFromFile(const LFile& file) {
  Handle dataRef = nullptr;
  GraphicsImportComponent importer = nullptr;
  PicHandle picture = nullptr;
  try {
    OSType dataRefType = 0;
    if (file.MakeDataReference(dataRef, dataRefType) != noErr) RaiseError('asrt');
    if (GetGraphicsImporterForDataRef(dataRef, dataRefType, &importer) != noErr) RaiseError('asrt');
    if (GraphicsImportGetAsPicture(importer, &picture) != noErr) RaiseError('asrt');
  } catch (...) {
    KillPicture(picture);
    picture = nullptr;
  }
  DisposeHandle(dataRef);
  if (importer) CloseComponent(importer);
  return picture;
}

Handle PictureToFileData(PicHandle& picture) {
  if (!picture) return nullptr;
  try {
    const SInt32 pictureSize = GetHandleSize(reinterpret_cast<Handle>(picture));
    Handle block = NewHandle(pictureSize + kPictureFileHeaderSize);
    if (!block) RaiseError('nilP');
    LHandleStream stream(block);
    stream.Seek(0, kStreamFromStart);
    const std::vector<uint8_t> zeros(kPictureFileHeaderSize, 0);
    if (stream.WriteBuffer(zeros.data(), kPictureFileHeaderSize) != kPictureFileHeaderSize)
      RaiseError('asrt');
    {
      StHandlePin pin(reinterpret_cast<Handle>(picture));
      if (stream.WriteBuffer(*picture, pictureSize) != pictureSize) RaiseError('asrt');
    }
    KillPicture(picture);
    picture = nullptr;
    return stream.DetachHandle();
  } catch (...) {
    KillPicture(picture);
    picture = nullptr;
    return nullptr;
  }
}

HBITMAP BitmapFromPicture(PicHandle* holder) {
  if (!holder || !*holder) return nullptr;
  Rect f;
  QTGetPictureFrame(*holder, f);
  const SInt32 width = f.right - f.left, height = f.bottom - f.top;
  const Rect bounds{0, 0, SInt16(height), SInt16(width)};
  GWorldPtr world = nullptr;
  if (!ImageSizeAllowed(width, height) ||
      QTNewGWorld(&world, k24BGRPixelFormat, &bounds, nullptr, nullptr, 0) != noErr) {
    KillPicture(*holder);
    *holder = nullptr;
    return nullptr;
  }
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  gGDI.GetGWorld(&savedPort, &savedDevice);
  gGDI.SetGWorld(world, nullptr);
  DrawPicture(*holder, &bounds);
  KillPicture(*holder);
  *holder = nullptr;
  gGDI.SetGWorld(savedPort, savedDevice);
  FlipGWorldRows(world);
  DIBSECTION section;
  HBITMAP result = nullptr;
  if (GetObjectA(GetGWorldDIBSection(world), sizeof section, &section) == sizeof section) {
    // The flipped rows run bottom-up, so the header that describes them has a positive height.
    BITMAPINFO info = {};
    info.bmiHeader = section.dsBmih;
    const LONG rows = std::abs(section.dsBm.bmHeight);
    info.bmiHeader.biHeight = rows;
    HDC screen = GetDC(nullptr);
    result = CreateCompatibleBitmap(screen, section.dsBm.bmWidth, rows);
    if (result)
      SetDIBits(screen, result, 0, UINT(rows), section.dsBm.bmBits, &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
  }
  DisposeGWorld(world);
  return result;
}

PicHandle PictureFromDIB(HGLOBAL block) {
  StDIBAccess access(block);
  try {
    HDC screen = access.ScreenDC();
    if (!block) RaiseError('asrt');
    const uint8_t* bytes = access.Lock();
    if (!bytes) return nullptr;
    const SIZE_T size = GlobalSize(block);
    BITMAPINFOHEADER header;
    if (size < sizeof header) RaiseError('asrt');
    std::memcpy(&header, bytes, sizeof header);
    // Only the 40-byte header is read, and only a block that holds all the rows it declares.
    const uint64_t needed = PackedDIBSize(header);
    if (header.biSize != sizeof header || needed == 0 || needed > size) RaiseError('asrt');
    const int64_t width = header.biWidth, height = std::abs(int64_t(header.biHeight));
    if (!ImageSizeAllowed(width, height)) RaiseError('asrt');
    const Rect frame{0, 0, SInt16(height), SInt16(width)};
    const size_t bitsOffset = sizeof header + 4 * size_t(DIBColourEntries(header));
    StWorld world;
    const QDErr err = QTNewGWorld(&world.Get(), k32BGRAPixelFormat, &frame, nullptr, nullptr, 0);
    if (!world.Get() && err == memFullErr) RaiseError('nilP');
    if (err != noErr) RaiseError('asrt');
    SetDIBits(screen, GetGWorldDIBSection(world.Get()), 0, UINT(height), bytes + bitsOffset,
              reinterpret_cast<const BITMAPINFO*>(bytes), DIB_RGB_COLORS);
    access.Unlock();
    access.ReleaseScreenDC();
    GrafPtr savedPort = gGDI.GetPort();
    PicHandle picture = PictureFromGWorld(world.Get());
    gGDI.SetPort(savedPort);
    return picture;
  } catch (...) {
    ShowConversionAlert(kNoMemoryMessage, kNoMemoryInfo);
    return nullptr;
  }
}

PicHandle PictureFromClipboard() {
  if (!OpenClipboard(nullptr)) return nullptr;
  PicHandle picture = nullptr;
  if (IsClipboardFormatAvailable(CF_DIB)) picture = PictureFromDIB(GetClipboardData(CF_DIB));
  CloseClipboard();
  return picture;
}
