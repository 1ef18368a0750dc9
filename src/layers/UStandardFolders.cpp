#include "layers/UStandardFolders.h"

// The standard folders come with the options layer; until then none is found.
bool FindFileInStandardFolder(SInt16, const LString&, bool, LFile&) {
  return false;
}
