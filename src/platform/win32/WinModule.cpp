/*
 * Serves the program's own module: a fixed instance handle, the executable's path read from
 * /proc/self/exe, and resources looked up in a resource-file image that is parsed on first use.
 * TheImage holds the one parsed image that every lookup shares, PlatformModuleResource finds raw
 * bytes by type and id, and the string, menu and accelerator loaders decode those bytes.
 * Accelerator tables are cached per id, so PlatformSetModuleResources destroys that cache and
 * reparses whenever the image is swapped.
 */
#include "platform/win32/WinModule.h"

#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTStringRecords.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMenuRecords.h"

// The image that the build links into programs that carry the program's resources; tools
// and libraries without it have no resources of their own.
extern "C" {
// Being weak, these symbols are null in programs that link no image, which TheImage tests before
// reading them.
extern const unsigned char gOrvaneModuleResources[] __attribute__((weak));
extern const unsigned int gOrvaneModuleResourcesSize __attribute__((weak));
}

namespace {

// The only module handle recognised here: GetModuleFileNameA accepts it or null and answers 0 for
// any other handle.
HINSTANCE const kProgramInstance = reinterpret_cast<HINSTANCE>(0x400000);

// The bytes are not owned. `parsed` records that a parse was attempted, so an absent or unreadable
// image is not retried on every lookup; `file` then stays null.
struct Image {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  std::unique_ptr<QTResourceFile> file;
  bool parsed = false;
};

// Parses on the first call, or on the first call after PlatformSetModuleResources cleared
// `parsed`. The linked image is used only when no bytes were set, so an image set by a test wins.
// Parse errors are dropped and `file` stays null, making every lookup answer null.
Image& TheImage() {
  static Image image;
  if (!image.parsed) {
    image.parsed = true;
    if (!image.bytes && gOrvaneModuleResources && &gOrvaneModuleResourcesSize) {
      image.bytes = gOrvaneModuleResources;
      image.size = gOrvaneModuleResourcesSize;
    }
    if (image.bytes) {
      std::string error;
      image.file =
          QTResourceFile::Parse(std::vector<UInt8>(image.bytes, image.bytes + image.size), error);
    }
  }
  return image;
}

std::map<int16_t, HACCEL>& Accelerators() {
  static std::map<int16_t, HACCEL> tables;
  return tables;
}

// Only integer ids made with MAKEINTRESOURCE are accepted; string names fail. The id is cut to 16
// signed bits, so 0x8001 becomes -32767.
bool IdOf(LPCSTR name, int16_t& id) {
  if (!IS_INTRESOURCE(name)) return false;
  id = static_cast<int16_t>(reinterpret_cast<uintptr_t>(name));
  return true;
}

}  // namespace

HMODULE GetModuleHandleA(LPCSTR name) {
  return name ? nullptr : kProgramInstance;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0 || (module && module != kProgramInstance)) return 0;
  char path[4096];
  // readlink writes no terminator and one byte is kept spare. With a 20-character path and size
  // 10, 9 characters are copied, buffer[9] is 0 and 9 is answered.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return 0;
  const DWORD copied = std::min<DWORD>(DWORD(n), size - 1);
  memcpy(buffer, path, copied);
  buffer[copied] = 0;
  return copied;
}

const uint8_t* PlatformModuleResource(uint32_t type, int16_t id, size_t* size) {
  const Image& image = TheImage();
  if (!image.file) return nullptr;
  const QTResourceFile::Entry* e = image.file->Find(type, id);
  if (!e) return nullptr;
  if (size) *size = e->size;
  return image.file->BytesOf(*e);
}

void PlatformSetModuleResources(const uint8_t* bytes, size_t size) {
  Image& image = TheImage();
  image.bytes = bytes;
  image.size = size;
  // Tables in the cache were built from the old image, so they are destroyed to keep an id from
  // answering a stale table; the final TheImage call reparses at once.
  image.file.reset();
  image.parsed = false;
  if (!bytes) image.bytes = nullptr;
  for (auto& [id, table] : Accelerators()) DestroyAcceleratorTable(table);
  Accelerators().clear();
  TheImage();
}

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  size_t n = 0;
  const uint8_t* bytes = PlatformModuleResource(kStringType, int16_t(id), &n);
  Str255 text;
  if (!bytes || !ReadStringResource(bytes, SInt32(n), text)) return 0;
  // text[0] is the Pascal length byte. A 12-character string with size 8 copies 7 characters and
  // answers 7.
  const int length = std::min<int>(text[0], size - 1);
  memcpy(buffer, text + 1, length);
  buffer[length] = 0;
  return length;
}

HMENU LoadMenuA(HINSTANCE, LPCSTR name) {
  int16_t id;
  size_t n = 0;
  if (!IdOf(name, id)) return nullptr;
  const uint8_t* bytes = PlatformModuleResource(kMenuTemplateType, id, &n);
  std::vector<MenuTemplateItem> items;
  if (!bytes || !ParseMenuTemplate(bytes, SInt32(n), items)) return nullptr;
  // Each call builds a separate menu.
  return MenuFromTemplate(items);
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
  int16_t id;
  if (!IdOf(name, id)) return nullptr;
  auto it = Accelerators().find(id);
  if (it != Accelerators().end()) return it->second;
  size_t n = 0;
  const uint8_t* bytes = PlatformModuleResource(kAcceleratorTableType, id, &n);
  std::vector<ACCEL> entries;
  // An empty table counts as none and is not cached, so a later call looks again.
  if (!bytes || !ParseAcceleratorTable(bytes, SInt32(n), entries) || entries.empty())
    return nullptr;
  const HACCEL table = CreateAcceleratorTableA(entries.data(), int(entries.size()));
  Accelerators()[id] = table;
  return table;
}
