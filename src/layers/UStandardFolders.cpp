#include "layers/UStandardFolders.h"

#include <string>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "platform/quicktime/QTResources.h"

// The standard folders come with the options layer; until then none is found.
bool FindFileInStandardFolder(SInt16, const LString&, bool, LFile&) {
  return false;
}

bool LocateFileInStandardFolder(SInt16 kind, const LString& subFolder, const LString& fileName,
                                LFile& out, SInt32) {
  if (kind != 1) return false;
  std::string path = ProgramDataFolder();
  if (subFolder.GetLength() > 0) path += "/" + subFolder.ToStdString();
  out.SetPath(path + "/" + fileName.ToStdString(), kPathOnly);
  return true;
}
