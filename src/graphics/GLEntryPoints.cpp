/*
 * Expands the shared entry-point list twice: once to define one null slot per entry, and once to
 * build the name-to-slot table. Both therefore stay in step.
 */
#include "graphics/GLEntryPoints.h"

#include <cstring>

namespace GLEntry {
#define ORVANE_GL_ENTRY(name, type) type name = nullptr;
#include "graphics/GLEntryPointList.h"
#undef ORVANE_GL_ENTRY
}  // namespace GLEntry

namespace {

struct SlotEntry {
  const char* name;
  void** slot;
};

const SlotEntry kSlots[] = {
#define ORVANE_GL_ENTRY(name, type) {#name, reinterpret_cast<void**>(&GLEntry::name)},
#include "graphics/GLEntryPointList.h"
#undef ORVANE_GL_ENTRY
};

}  // namespace

void** FindGLEntrySlot(const char* name) {
  // The lookup is a linear, case-sensitive scan.
  if (!name) return nullptr;
  for (const SlotEntry& e : kSlots)
    if (std::strcmp(e.name, name) == 0) return e.slot;
  return nullptr;
}
