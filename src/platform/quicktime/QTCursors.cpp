/*
 * Converts 68-byte cursor records to and from Cursor values, loads cursor resources once into a
 * cache that lasts for the program's life, and turns a cursor's bit rows into a native cursor. A
 * native cursor is built the first time a given Cursor address is shown and is reused on later
 * calls.
 */
#include "platform/quicktime/QTCursors.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <map>
#include <memory>

#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

namespace {

UInt16 Get16(const UInt8* p) {
  return UInt16((p[0] << 8) | p[1]);
}

void Put16(std::vector<UInt8>& out, UInt16 value) {
  out.push_back(UInt8(value >> 8));
  out.push_back(UInt8(value & 0xFF));
}

// Keeps a cursor together with the pointer to it, so the handle GetCursor returns (the address of
// that pointer) stays valid while the entry is in the cache.
struct Loaded {
  Cursor cursor;
  CursPtr pointer = nullptr;
};

}  // namespace

bool ReadCursorRecord(const UInt8* bytes, SInt32 size, Cursor& cursor) {
  if (!bytes || size < kCursorRecordSize) return false;
  // Image rows take bytes 0 to 31 and mask rows bytes 32 to 63, two bytes per row; the hot spot
  // follows at byte 64, vertical first.
  for (int i = 0; i < 16; ++i) {
    cursor.data[i] = Get16(bytes + 2 * i);
    cursor.mask[i] = Get16(bytes + 32 + 2 * i);
  }
  cursor.hotSpot.v = SInt16(Get16(bytes + 64));
  cursor.hotSpot.h = SInt16(Get16(bytes + 66));
  return true;
}

std::vector<UInt8> BuildCursorRecord(const Cursor& cursor) {
  std::vector<UInt8> out;
  for (UInt16 row : cursor.data) Put16(out, row);
  for (UInt16 row : cursor.mask) Put16(out, row);
  Put16(out, UInt16(cursor.hotSpot.v));
  Put16(out, UInt16(cursor.hotSpot.h));
  return out;
}

CursHandle GetCursor(SInt16 id) {
  static std::map<SInt16, std::unique_ptr<Loaded>> cache;
  auto it = cache.find(id);
  if (it == cache.end()) {
    std::unique_ptr<Loaded> loaded;
    if (Handle resource = GetResource(kCursorType, id)) {
      loaded = std::make_unique<Loaded>();
      if (ReadCursorRecord(reinterpret_cast<const UInt8*>(*resource), GetHandleSize(resource),
                           loaded->cursor))
        loaded->pointer = &loaded->cursor;
      else
        loaded.reset();
      ReleaseResource(resource);
    }
    // A missing cursor is asked for again later: another resource file may hold it then.
    if (!loaded) return nullptr;
    it = cache.emplace(id, std::move(loaded)).first;
  }
  // Cache entries are never erased and each one sits behind a unique_ptr, so the returned address
  // does not move when the map grows.
  return &it->second->pointer;
}

void SetCursor(const Cursor* cursor) {
  if (!cursor) return;
  static std::map<const Cursor*, HCURSOR> made;
  HCURSOR& handle = made[cursor];
  if (!handle) {
    PlatformInitialize(0, nullptr);
    QImage image(16, 16, QImage::Format_Mono), mask(16, 16, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Bit 15 holds the leftmost pixel: for x = 0 the shift is 15, and for x = 15 it is 0.
        image.setPixel(x, y, (cursor->data[y] >> (15 - x)) & 1);
        mask.setPixel(x, y, (cursor->mask[y] >> (15 - x)) & 1);
      }
    handle = PlatformMakeCursor(QCursor(QBitmap::fromImage(image), QBitmap::fromImage(mask),
                                        cursor->hotSpot.h, cursor->hotSpot.v));
  }
  ::SetCursor(handle);
}
