/*
 * Holds in one file-local flag, initially false, whether the options registry exists.
 */
#include "layers/UOptionsRegistry.h"

namespace {
bool sExists = false;
}  // namespace

bool OptionsRegistryExists() {
  return sExists;
}

void SetOptionsRegistryExists(bool exists) {
  sExists = exists;
}
