#include "layers/ULocalizedFiles.h"

#include <string>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "platform/quicktime/QTResources.h"

// Only the plain name in the data folder; the language variants come with the options layer.
OSErr LocateLocalizedFile(SInt16 kind, const LString& folder, const LString& baseName,
                          const LString& suffix, LFile& out, bool, bool) {
  if (kind != 1) return fnfErr;
  std::string path = ProgramDataFolder();
  if (folder.GetLength() > 0) path += "/" + folder.ToStdString();
  path += "/" + baseName.ToStdString() + suffix.ToStdString();
  out.SetPath(path, kPathOnly);
  return out.Exists() ? noErr : fnfErr;
}
