/*
 * Copies files and folder trees, reads file sizes and modification times, makes temporary files
 * and swaps the contents of two files, using the Win32 ANSI file calls. Paths come from LFile or
 * SFileSpec, converted with FileSpecToPath where needed. Most results are noErr, kFileRefusedErr
 * or kCopyFailedErr. CopyFolderContents walks specs recursively, shows an alert for each item that
 * fails and moves on. CopyFolderTree walks paths through CopyTreeInto and only answers whether
 * every item copied.
 */
#include "utilities/UFileHelpers.h"

#include <cstring>
#include <string>

#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/core/TFileFinder.h"
#include "framework/win32/AppFolder.h"
#include "framework/win32/UModalAlerts.h"
#include "platform/win32/WinFiles.h"
#include "utilities/CivilDateTime.h"

namespace {

constexpr char kExchangePrefix[] = "HalvetTempFile";
constexpr char kTempFilePrefix[] = "QXTemp0";
constexpr SInt16 kAlertStrings = 10150;

void ChangeToProgramFolder() {
  // Setting the current folder to the program folder makes relative paths in the copies resolve
  // there. An empty gAppFolder leaves the current folder as it is.
  if (gAppFolder[0]) SetCurrentDirectoryA(gAppFolder);
}

std::string FolderOf(const std::string& path) {
  // 'a\b' gives 'a'; a path whose only separator is the first character gives that separator; a
  // bare name gives '.'.
  const size_t slash = path.find_last_of(kPathSeparator);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string(1, kPathSeparator) : path.substr(0, slash);
}

// A new private file beside `target`, for contents that will take its place.
bool MakeSiblingTemp(const std::string& target, std::string& temp) {
  char name[MAX_PATH];
  // The temporary file sits in the target's folder, so the later MoveFileExA replace stays on one
  // volume. With uUnique 0, GetTempFileNameA also creates the file.
  if (!GetTempFileNameA(FolderOf(target).c_str(), kExchangePrefix, 0, name)) return false;
  temp = name;
  return true;
}

HANDLE OpenForQuery(const std::string& path) {
  // Opened for reading, with both read and write sharing, so a file that other handles hold open
  // can still be queried.
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

SInt32 SizeOfPath(const std::string& path, UInt32& low, UInt32& high) {
  HANDLE file = OpenForQuery(path);
  if (file == INVALID_HANDLE_VALUE) return kFileRefusedErr;
  DWORD highPart = 0;
  // GetFileSize answers the low 32 bits and writes the high 32 bits through highPart.
  low = GetFileSize(file, &highPart);
  high = highPart;
  CloseHandle(file);
  return noErr;
}

bool CopyTreeInto(const std::string& from, const std::string& to) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((from + kPathSeparator + "*").c_str(), &data);
  // A source that can't be listed yields true without copying anything.
  if (find == INVALID_HANDLE_VALUE) return true;
  bool ok = true;
  // A level's destination folder is created only when its first file is about to be copied, so a
  // level with no copyable file of its own creates no folder here.
  bool made = GetFileAttributesA(to.c_str()) != INVALID_FILE_ATTRIBUTES;
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    // Hidden and system entries are left out.
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
    const std::string source = from + kPathSeparator + name;
    const std::string target = to + kPathSeparator + name;
    const bool link = data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    // Linked folders are not entered. They fall through to CopyFileExA, whose
    // COPY_FILE_COPY_SYMLINK copies the link itself.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !link) {
      // The recursion is evaluated before && ok, so a failed subtree doesn't stop the later
      // siblings.
      ok = CopyTreeInto(source, target) && ok;
      continue;
    }
    if (!made) {
      LFile folder(to);
      made = folder.CreateFolder();
      if (!made) {
        ok = false;
        // Without a destination folder, no file at this level can be copied, so the walk of this
        // level stops.
        break;
      }
    }
    const DWORD existing = GetFileAttributesA(target.c_str());
    // A read-only target would make the overwrite fail, so its read-only flag is cleared first.
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY))
      SetFileAttributesA(target.c_str(), existing & ~FILE_ATTRIBUTE_READONLY);
    if (!CopyFileExA(source.c_str(), target.c_str(), nullptr, nullptr, nullptr,
                     COPY_FILE_COPY_SYMLINK))
      ok = false;
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return ok;
}

void ReportCopyProblem(const char* what, const std::string& path, const std::string& item,
                       SInt32 code) {
  LStr255 message(what);
  message.AppendCString(path.c_str());
  message.AppendCString(", file name: ");
  message.AppendCString(item.c_str());
  message.AppendCString(", error: ");
  message.AppendNumber(code);
  const LStr255 info("Please correct the problem and try again.");
  // The message joins the caller's text, the path, the item name and the error code; the second
  // text asks the user to correct the problem and retry.
  ShowAlert(kAlertStrings, message, info, kKeepButtonTitle, kHideButton, kHideButton, nullptr);
}

}  // namespace

SInt32 CopyFileTo(const LFile& from, const LFile& to) {
  if (from.IsPathEmpty() || to.IsPathEmpty()) return kCopyFailedErr;
  ChangeToProgramFolder();
  // FALSE for bFailIfExists lets CopyFileA overwrite an existing destination.
  return CopyFileA(from.GetPathPtr()->c_str(), to.GetPathPtr()->c_str(), FALSE) ? noErr
                                                                                : kCopyFailedErr;
}

SInt32 CopyFileSpecTo(const SFileSpec& from, const SFileSpec& to) {
  char fromPath[MAX_PATH], toPath[MAX_PATH];
  if (FileSpecToPath(from, fromPath, MAX_PATH) != noErr ||
      FileSpecToPath(to, toPath, MAX_PATH) != noErr)
    return kCopyFailedErr;
  ChangeToProgramFolder();
  // Any old destination is deleted first. A failed delete, such as when no file exists, is
  // ignored.
  DeleteFileA(toPath);
  return CopyFileA(fromPath, toPath, FALSE) ? noErr : kCopyFailedErr;
}

bool CopyFolderTree(const LFile& from, const LFile& to) {
  if (from.IsPathEmpty() || to.IsPathEmpty() || !from.IsFolder()) return false;
  LFile target(to);
  // The top destination folder is made up front.
  if (!target.Exists() && !target.CreateFolder()) return false;
  std::string source = *from.GetPathPtr(), dest = *to.GetPathPtr();
  while (source.size() > 1 && source.back() == kPathSeparator) source.pop_back();
  while (dest.size() > 1 && dest.back() == kPathSeparator) dest.pop_back();
  // Trailing separators have been trimmed (a lone root is kept), so each joined path gets exactly
  // one separator.
  return CopyTreeInto(source, dest);
}

void CopyFolderContents(const SFileSpec& from, const SFileSpec& to, bool skipCVS) {
  SInt16 volume = 0;
  SInt32 folderID = 0;
  std::string fromPath, toPath;
  // Only the folder paths are used afterwards; the second call overwrites the volume and folder
  // number.
  GetFolderInfoFromSpec(from, volume, folderID, fromPath);
  GetFolderInfoFromSpec(to, volume, folderID, toPath);
  TFileFinder finder;
  SFileSpec item;
  bool isFolder = false;
  // Indexes run from 1 until FindNext reports no further item.
  for (SInt32 index = 1; finder.FindNext(index, fromPath.c_str(), item, true, isFolder); ++index) {
    try {
      LStr255 name;
      GetNameFromSpec(item, name, false);
      const std::string itemName = name.ToStdString();
      if (isFolder) {
        // With skipCVS, folders named CVS are left out along with everything inside them.
        if (skipCVS && name.CompareTo(LStr255("CVS")) == 0) continue;
        std::string dest = toPath;
        AppendSeparatorStdString(dest);
        dest += itemName;
        dest += kPathSeparator;
        SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
        // SHCreateDirectoryExA also makes any missing parent folders. A failure shows an alert,
        // but the copy into the folder is still attempted.
        const int result = SHCreateDirectoryExA(nullptr, dest.c_str(), &security);
        if (result != ERROR_SUCCESS)
          ReportCopyProblem("Error making destination folder: ", toPath, itemName, result);
        SFileSpec sub;
        // Recurses only when the new folder path converts to a spec.
        if (PathToFileSpec(dest.c_str(), sub, true) == noErr)
          CopyFolderContents(item, sub, skipCVS);
      } else {
        const std::string dest = toPath + itemName;
        SFileSpec target;
        SInt32 result = PathToFileSpec(dest.c_str(), target, true);
        if (result == noErr) result = CopyFileSpecTo(item, target);
        // A destination spec that fails to convert and a failed copy both bring up the alert.
        if (result != noErr) ReportCopyProblem("File copy failed!!: ", dest, itemName, result);
      }
    } catch (const LException&) {
      // one item failed; the walk goes on with the next
    }
  }
}

SInt32 GetFileModificationDate(const LFile& file, CivilDateTime& date) {
  if (file.IsPathEmpty()) return kFileRefusedErr;
  HANDLE handle = OpenForQuery(*file.GetPathPtr());
  if (handle == INVALID_HANDLE_VALUE) return kFileRefusedErr;
  FILETIME written, local;
  SYSTEMTIME system{};
  // Reads the last-write time, turns it into local time and then into calendar fields. Any failing
  // step gives kFileRefusedErr.
  const bool ok = GetFileTime(handle, nullptr, nullptr, &written) &&
                  FileTimeToLocalFileTime(&written, &local) &&
                  FileTimeToSystemTime(&local, &system);
  CloseHandle(handle);
  if (!ok) return kFileRefusedErr;
  SystemTimeToCivil(system, date);
  return noErr;
}

SInt32 GetFileSize(const LFile& file, UInt32& low, UInt32& high) {
  low = high = 0;
  // A file without a path is sized through its spec instead.
  if (file.IsPathEmpty()) {
    SFileSpec spec;
    file.GetFileSpec(spec);
    return GetFileSizeBySpec(spec, low, high);
  }
  return SizeOfPath(*file.GetPathPtr(), low, high);
}

SInt32 GetFileSizeBySpec(const SFileSpec& spec, UInt32& low, UInt32& high) {
  low = high = 0;
  char path[MAX_PATH];
  if (FileSpecToPath(spec, path, MAX_PATH) != noErr) return kFileRefusedErr;
  return SizeOfPath(path, low, high);
}

bool FileExistsAtPath(const char* path) {
  if (!path) return false;
  return LFile(path).Exists();
}

void MakeTempFile(LFile& file) {
  // The path is cleared first, so on failure the caller sees an empty path.
  file.ClearPath();
  char folder[MAX_PATH], name[MAX_PATH];
  if (!GetTempPathA(MAX_PATH, folder)) return;
  // GetTempFileNameA with uUnique 0 creates the empty file, which reserves the name.
  if (!GetTempFileNameA(folder, kTempFilePrefix, 0, name)) return;
  file.SetPath(name, kPathOnly);
}

SInt32 ExchangeFileContents(LFile& a, LFile& b) {
  if (a.IsPathEmpty() || b.IsPathEmpty()) return kFileRefusedErr;
  // Missing files are first created empty, so swapping with a new file moves the other file's
  // bytes over and leaves that file empty.
  if (!a.Exists() && !a.CreateEmptyFile()) return kFileRefusedErr;
  if (!b.Exists() && !b.CreateEmptyFile()) return kFileRefusedErr;
  if (a.IsFolder() || b.IsFolder()) return kFileRefusedErr;
  const std::string pathA = *a.GetPathPtr(), pathB = *b.GetPathPtr();

  // a's bytes go beside b and b's beside a; the originals are not touched until both copies
  // are complete, and each then takes its place by a rename.
  std::string forB, forA;
  if (!MakeSiblingTemp(pathB, forB)) return kFileRefusedErr;
  if (!MakeSiblingTemp(pathA, forA)) {
    DeleteFileA(forB.c_str());
    return kFileRefusedErr;
  }
  // Until the first rename, both originals are intact, so deleting the two temporary files undoes
  // everything.
  const auto fail = [&] {
    DeleteFileA(forB.c_str());
    DeleteFileA(forA.c_str());
    return kFileRefusedErr;
  };
  if (!CopyFileA(pathA.c_str(), forB.c_str(), FALSE)) return fail();
  if (!CopyFileA(pathB.c_str(), forA.c_str(), FALSE)) return fail();
  // After this rename, b holds a's old bytes, while a is still unchanged.
  if (!MoveFileExA(forB.c_str(), pathB.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return fail();
  if (!MoveFileExA(forA.c_str(), pathA.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // b's old bytes are still in the copy meant for a: put them back.
    MoveFileExA(forA.c_str(), pathB.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    DeleteFileA(forA.c_str());
    return kFileRefusedErr;
  }
  return noErr;
}
