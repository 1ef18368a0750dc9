/*
 * Keeps the process's global atom table, a map from number to text and reference count guarded by
 * one mutex that every call takes. Adding a text already present, in any case, adds a reference to
 * its atom; a new text takes the lowest free number from 0xC000. Deleting drops one reference and
 * removes the entry at zero, which frees its number for the next new text.
 */
#include "platform/win32/WinAtoms.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win32/WinSystem.h"

namespace {

struct Entry {
  std::string text;
  int references = 0;
};

std::mutex gLock;
std::map<ATOM, Entry> gAtoms;

// A linear, case-insensitive scan; 0 means not found, which no atom can be since numbers start at
// 0xC000.
ATOM Find(const char* text) {
  for (const auto& [atom, entry] : gAtoms)
    if (strcasecmp(entry.text.c_str(), text) == 0) return atom;
  return 0;
}

}  // namespace

ATOM GlobalAddAtomA(LPCSTR text) {
  if (!text || !*text || std::strlen(text) > 255) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard hold(gLock);
  // A match keeps the spelling stored when the atom was first added.
  if (ATOM atom = Find(text)) {
    ++gAtoms[atom].references;
    return atom;
  }
  // The lowest free number, so numbers of deleted atoms are reused.
  for (uint32_t atom = 0xC000; atom <= 0xFFFF; ++atom)
    if (!gAtoms.count(ATOM(atom))) {
      gAtoms[ATOM(atom)] = Entry{text, 1};
      return ATOM(atom);
    }
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return 0;
}

ATOM GlobalFindAtomA(LPCSTR text) {
  if (!text) return 0;
  std::lock_guard hold(gLock);
  return Find(text);
}

ATOM GlobalDeleteAtom(ATOM atom) {
  std::lock_guard hold(gLock);
  auto it = gAtoms.find(atom);
  // An unknown atom is answered as it stands; 0 means a reference was dropped.
  if (it == gAtoms.end()) return atom;
  if (--it->second.references <= 0) gAtoms.erase(it);
  return 0;
}

UINT GlobalGetAtomNameA(ATOM atom, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::lock_guard hold(gLock);
  auto it = gAtoms.find(atom);
  if (it == gAtoms.end()) {
    buffer[0] = 0;
    return 0;
  }
  // Example: size 4 and the text "Hello" copy "Hel" and a NUL, answering 3.
  const size_t n = std::min<size_t>(it->second.text.size(), size_t(size - 1));
  memcpy(buffer, it->second.text.data(), n);
  buffer[n] = 0;
  return UINT(n);
}
