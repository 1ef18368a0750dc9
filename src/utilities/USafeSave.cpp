#include "utilities/USafeSave.h"

#include <string>

#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "platform/quicktime/QTFiles.h"
#include "platform/win32/WinFiles.h"

namespace {

bool TargetPath(const LFile& target, std::string& path) {
  if (target.GetPath(path) && !path.empty()) return true;
  SFileSpec spec;
  target.GetFileSpec(spec);
  char buffer[MAX_PATH];
  if (spec.name[0] == 0 || FileSpecToPath(spec, buffer, sizeof buffer) != noErr) return false;
  path = buffer;
  return !path.empty();
}

// Writes the bytes into the file and waits until they are on the disk.
SInt32 WriteThrough(const std::string& path, const void* bytes, SInt32 count) {
  LFile file(path);
  try {
    const SInt16 fork = file.OpenDataFork(fsRdWrPerm);
    file.WriteDataFork(bytes, count);
    if (const OSErr err = FSFlushFork(fork)) RaiseError(err);
    file.CloseDataFork();
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return noErr;
}

}  // namespace

SInt32 SaveFileContentsSafely(const LFile& target, const void* bytes, SInt32 count) {
  std::string path;
  if (!TargetPath(target, path)) return fnfErr;
  const LFile file(path);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fnfErr;
    if (attributes & FILE_ATTRIBUTE_READONLY) return permErr;
  }
  LFile folder;
  std::string folderPath, name;
  if (!file.GetParentFolder(folder) || !folder.GetPath(folderPath) ||
      !file.GetFileName(name, false))
    return fnfErr;
  if (!folder.Exists() && !folder.CreateFolder()) return dirNFErr;

  // A hidden name, so that a file left behind by a crash is not taken for a document.
  char temp[MAX_PATH];
  if (!GetTempFileNameA(folderPath.c_str(), ("." + name + ".").c_str(), 0, temp)) return ioErr;
  SInt32 result = WriteThrough(temp, bytes, count);
  if (result == noErr &&
      !MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    result = ioErr;
  if (result != noErr) DeleteFileA(temp);
  return result;
}
