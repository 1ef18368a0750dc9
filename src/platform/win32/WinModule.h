// The program's module: its instance handle, its file, and its own resources (the string
// table, menu bars and accelerator tables), which are linked into the program as a
// resource-file image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32/WinInput.h"  // MAKEINTRESOURCEA
#include "platform/win32/WinMenus.h"

// The program's instance for a null name; null for any other module.
HMODULE GetModuleHandleA(LPCSTR name);
// The executable's full path, cut to size - 1 characters; answers the length copied.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

// String resource `id` into the buffer (cut to size - 1 bytes); answers its length, 0 when
// there is none.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
// A new menu bar made from the menu resource; null when there is none.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
// The accelerator table of that id, made once and kept for the run; null when there is none.
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);

// The bytes of a resource of the program's own, or null.
const uint8_t* PlatformModuleResource(uint32_t type, int16_t id, size_t* size);
// Points the loaders at another resource-file image (tests); null goes back to the program's.
void PlatformSetModuleResources(const uint8_t* image, size_t size);
