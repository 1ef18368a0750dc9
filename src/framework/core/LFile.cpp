/*
 * Implements LFile over Win32 calls and the media-layer file API: a file is known by a path, by a
 * specification, or by both, and every operation uses the path first and falls back to fFileSpec
 * only when no path is held. Every constructor and Append call funnels through SetPath, which
 * resolves shortcuts and clears the cached media answer. The data fork calls need an order:
 * OpenDataFork, then the Read or Write calls on fForkRefNum, then CloseDataFork or the destructor.
 * Fork errors are thrown through RaiseError, while path operations answer a bool or an error code.
 * The free functions convert paths and specifications, expand short names, rename and resolve
 * shortcuts.
 */
#include "framework/core/LFile.h"

#include <cstdlib>
#include <cstring>

#include "framework/core/LException.h"
#include "framework/core/LString.h"
#include "framework/core/TFileFinder.h"
#include "framework/core/UApplicationHooks.h"
#include "framework/win32/AppFolder.h"
#include "graphics/TTavroOS.h"
#include "platform/quicktime/QTMedia.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinAnsiPath.h"
#include "platform/win32/WinFiles.h"
#include "utilities/UFileHelpers.h"

namespace {

// Size of the stack buffers that receive a specification converted to a native path
// (SetPathFromSpec, OpenCFile, RenameSpec).
constexpr SInt32 kSpecPathSize = 1024;
// String list and index whose text MakeSuffixedFile appends as the companion suffix.
constexpr SInt16 kStringsFileNames = 10000;
constexpr SInt16 kCompanionSuffixIndex = 7;
// String list and index of the folder name that MoveIntoDataSubfolder asks the application hooks
// to find.
constexpr SInt16 kStringsDataFileNames = 5001;
constexpr SInt16 kMovedFilesFolderIndex = 25;

bool EndsWithSeparator(const std::string& s) {
  return !s.empty() && s.back() == kPathSeparator;
}

// Puts exactly one separator between the parts: "a/" with "/b" gives "a/b", "a" with "b" gives
// "a/b", and an empty path gives the name alone.
std::string Join(const std::string& path, const std::string& name) {
  if (path.empty()) return name;
  if (EndsWithSeparator(path) && !name.empty() && name[0] == kPathSeparator)
    return path + name.substr(1);
  if (EndsWithSeparator(path) || (!name.empty() && name[0] == kPathSeparator)) return path + name;
  return path + kPathSeparator + name;
}

// Marks the specification as naming no file: a zero-length name and a zero parent id.
void EmptySpec(SFileSpec& spec) {
  spec.vRefNum = -999;
  spec.parID = 0;
  spec.name[0] = 0;
}

std::string SpecName(const SFileSpec& spec) {
  return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

// The resource file and its companions are never opened as data.
bool IsResourceFileName(const std::string& name) {
  // Matches anywhere in the name, not only at its end, so a longer name that contains either
  // marker is refused too.
  return name.find(".qtr") != std::string::npos || name.find(".#RES") != std::string::npos;
}

// Deletes a folder's entries by their own names: a shortcut or link inside is removed itself,
// never resolved to what it points at, so nothing outside the tree is touched.
SInt32 DeleteTreeAtPath(const std::string& folder) {
  // The prefix ends with a separator so that both the "*" pattern and each entry's full path are
  // built under the folder.
  std::string prefix = folder;
  if (!EndsWithSeparator(prefix)) prefix += kPathSeparator;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((prefix + "*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    SInt32 result = noErr;
    do {
      // Skipping the dot entries keeps the recursion from reaching the folder itself or its
      // parent.
      if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0) continue;
      const std::string entry = prefix + data.cFileName;
      const DWORD attributes = data.dwFileAttributes;
      // A directory link needs RemoveDirectory and a file link DeleteFile; either way only the
      // link entry goes.
      if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        result = ((attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryA(entry.c_str())
                                                          : DeleteFileA(entry.c_str()))
                     ? noErr
                     : kFileRefusedErr;
      else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        result = DeleteTreeAtPath(entry);
      else
        result = DeleteFileA(entry.c_str()) ? noErr : kFileRefusedErr;
    } while (result == noErr && FindNextFileA(find, &data));
    // The loop stops at the first failure, so later entries stay and the find handle is closed
    // before that error is answered.
    FindClose(find);
    if (result != noErr) return result;
  }
  // The folder is removed last, once emptied; when the search cannot start, removal is tried
  // directly.
  return RemoveDirectoryA(folder.c_str()) ? noErr : kFileRefusedErr;
}

}  // namespace

// Construction and identity

void LFile::Reset() {
  // Baseline state for every constructor: a null fPath means no path, so IsPathEmpty is true, and
  // -1 means no open fork.
  EmptySpec(fFileSpec);
  fForkRefNum = -1;
  fMediaChecked = fCanOpenAsMedia = false;
  fPath = nullptr;
  fHandle = INVALID_HANDLE_VALUE;
}

LFile::LFile() {
  Reset();
}

LFile::LFile(const SFileSpec& spec) {
  Reset();
  fFileSpec = spec;
  SetPathFromSpec(spec);
}

// The specification is copied first; CopyFrom then sets the path in the given mode
// (kPathCreateFile creates the file) and takes over the other's cached media answer.
LFile::LFile(const LFile& other, SInt16 mode) {
  Reset();
  fFileSpec = other.fFileSpec;
  CopyFrom(other, mode);
}

// A plain copy takes the specification and path only; the fork reference and kernel handle stay
// with the original.
LFile::LFile(const LFile& other) : LFile(other, kPathOnly) {}

LFile::LFile(const std::string& path, SInt16 mode) {
  Reset();
  SetPath(path, mode);
}

// A null pointer is taken as an empty path.
LFile::LFile(const char* path, SInt16 mode) {
  Reset();
  SetPath(path ? path : "", mode);
}

LFile::LFile(const LString& path, SInt16 mode) {
  Reset();
  SetPath(path.ToStdString(), mode);
}

// The fork and handle are closed first because they belong to the old file; CloseDataFork may
// throw. With no path on the other side, CopyFrom would refuse and copy nothing, so the media
// flags are copied here.
LFile& LFile::operator=(const LFile& other) {
  if (this == &other) return *this;
  CloseDataFork();
  CloseHandleIfOpen();
  fFileSpec = other.fFileSpec;
  if (other.IsPathEmpty()) {
    ClearPath();
    fMediaChecked = other.fMediaChecked;
    fCanOpenAsMedia = other.fCanOpenAsMedia;
  } else {
    CopyFrom(other, kPathOnly);
  }
  return *this;
}

// Uses FSClose directly rather than CloseDataFork, so a close error is dropped instead of thrown
// from the destructor.
LFile::~LFile() {
  if (fForkRefNum != -1) FSClose(fForkRefNum);
  delete fPath;
  CloseHandleIfOpen();
}

void LFile::CloseHandleIfOpen() {
  if (fHandle != INVALID_HANDLE_VALUE) CloseHandle(fHandle);
  fHandle = INVALID_HANDLE_VALUE;
}

// Reuses an allocated string. Shortcuts are resolved before the mode acts, so kPathCreateFile and
// kPathCreateFolder work on the resolved target. An unknown mode still stores the path but answers
// false.
bool LFile::SetPath(const std::string& path, SInt16 mode) {
  if (!fPath) fPath = new std::string;
  *fPath = path;
  ResolveShortcuts();
  fMediaChecked = fCanOpenAsMedia = false;
  switch (mode) {
    case kPathOnly:
      return true;
    case kPathCreateFile:
      return CreateEmptyFile();
    case kPathCreateFolder:
      return CreateFolder();
    default:
      return false;
  }
}

bool LFile::SetPath(const char* path, SInt16 mode) {
  return SetPath(std::string(path ? path : ""), mode);
}

void SetPathOf(const std::string& path, LFile& file) {
  file.SetPath(path, kPathOnly);
}

// The path is left as it was when the conversion fails.
bool LFile::SetPathFromSpec(const SFileSpec& spec) {
  char path[kSpecPathSize];
  if (FileSpecToPath(spec, path, sizeof path) != noErr) return false;
  return SetPath(path, kPathOnly);
}

// The flags are restored after SetPath because SetPath clears them; the other's answer is reused
// instead of asking the media layer again.
bool LFile::CopyFrom(const LFile& other, SInt16 mode) {
  if (other.IsPathEmpty()) return false;
  const bool result = SetPath(*other.fPath, mode);
  fMediaChecked = other.fMediaChecked;
  fCanOpenAsMedia = other.fCanOpenAsMedia;
  return result;
}

void LFile::ClearPath() {
  delete fPath;
  fPath = nullptr;
  fMediaChecked = fCanOpenAsMedia = false;
}

bool LFile::GetPath(std::string& path) const {
  if (IsPathEmpty()) {
    path.clear();
    return false;
  }
  path = *fPath;
  return true;
}

// Two files without paths never compare equal, and the text is compared exactly, so differing case
// or separators count as different.
bool LFile::PathsEqual(const LFile& other) const {
  return !IsPathEmpty() && !other.IsPathEmpty() && *fPath == *other.fPath;
}

// The open fork belongs to the old specification, so it is closed before the new one is stored.
void LFile::SetFileSpec(const SFileSpec& spec) {
  CloseDataFork();
  fFileSpec = spec;
}

// A path wins and may name a missing file; the stored specification is answered when there is no
// path or the conversion fails.
void LFile::GetFileSpec(SFileSpec& spec) const {
  if (IsPathEmpty() || PathToFileSpec(fPath->c_str(), spec, true) != noErr) spec = fFileSpec;
}

// Queries

bool LFile::Exists() const {
  if (IsPathEmpty()) return false;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(fPath->c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

bool LFile::IsFolder() const {
  if (IsPathEmpty()) return false;
  const DWORD attributes = GetFileAttributesA(fPath->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool LFile::IsHidden() const {
  if (IsPathEmpty()) return false;
  const DWORD attributes = GetFileAttributesA(fPath->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

bool LFile::IsLink() const {
  if (IsPathEmpty()) return false;
  const DWORD attributes = GetFileAttributesA(fPath->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The dot must follow the last separator: "/a.b/c" answers false, "/a/c.txt" answers ".txt". For a
// folder the argument is left as it was.
bool LFile::GetExtension(std::string& extension) const {
  if (IsPathEmpty()) {
    extension.clear();
    return false;
  }
  if (IsFolder()) return false;
  const size_t dot = fPath->find_last_of('.');
  const size_t slash = fPath->find_last_of(kPathSeparator);
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  extension = fPath->substr(dot);
  return true;
}

// "/x/y.tar.gz" cut at the dot gives "y"; the folder path "/x/z/" gives "z/", or "z" when cut.
bool LFile::GetFileName(std::string& name, bool cutAtDot) const {
  if (IsPathEmpty()) {
    name.clear();
    return false;
  }
  std::string path = *fPath;
  const bool folder = EndsWithSeparator(path);
  if (folder) path.pop_back();
  const size_t slash = path.find_last_of(kPathSeparator);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (cutAtDot) {
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
  }
  if (folder && !cutAtDot) name += kPathSeparator;
  return true;
}

// With a path the name is cut at its first dot through GetFileName; without one, GetNameFromSpec
// applies its own rule on the last dot.
void LFile::GetNamePString(LStr255& name, bool withoutExtension) const {
  if (!IsPathEmpty()) {
    std::string text;
    GetFileName(text, withoutExtension);
    name.AssignBytes(text.data(), static_cast<SInt32>(text.size()));
  } else {
    GetNameFromSpec(fFileSpec, name, withoutExtension);
  }
}

void LFile::GetNameWithoutExtension(LStr255& name) const {
  GetNamePString(name, true);
}

// "/a/b" and "/a/b/" both give "/a"; "/a" gives the root "/" because a separator at index 0 is
// kept; a name without a separator has no parent.
bool LFile::GetParentFolder(LFile& parent) const {
  if (IsPathEmpty()) return false;
  std::string path = *fPath;
  if (EndsWithSeparator(path)) path.pop_back();
  const size_t slash = path.find_last_of(kPathSeparator);
  if (slash == std::string::npos) return false;
  path.erase(slash == 0 ? 1 : slash);
  return parent.SetPath(path, kPathOnly);
}

FourCharCode LFile::GetFileTypeCode() const {
  return GetFileTypeOfFile(*this);
}

// The flags are set before the query, so a failed data reference or query is also remembered as
// false until the path changes.
bool LFile::CanOpenAsMedia() {
  if (fMediaChecked) return fCanOpenAsMedia;
  fMediaChecked = true;
  fCanOpenAsMedia = false;
  Handle dataRef = nullptr;
  OSType type = 0;
  if (MakeDataReference(dataRef, type) != noErr) return false;
  Boolean still = false, movie = false;
  if (CanQuickTimeOpenDataRef(dataRef, type, &still, &movie, nullptr,
                              kQTDontUseDataToFindImporter |
                                  kQTDontLookForMovieImporterIfGraphicsImporterFound) == noErr)
    fCanOpenAsMedia = still || movie;
  DisposeHandle(dataRef);
  return fCanOpenAsMedia;
}

// Goes through GetFileSpec, so a path takes precedence over the stored specification.
OSErr LFile::MakeDataReference(Handle& dataRef, OSType& dataRefType) const {
  SFileSpec spec;
  GetFileSpec(spec);
  return QTNewDataReferenceFromFSSpec(&spec, 0, &dataRef, &dataRefType);
}

// Changing the file system

bool LFile::CreateFolder() {
  if (IsPathEmpty()) return false;
  const std::string& path = *fPath;
  if (CreateDirectoryA(path.c_str(), nullptr)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS) return true;
  if (error != ERROR_PATH_NOT_FOUND) return false;
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == kPathSeparator && path[i - 1] != ':' && path[i - 1] != kPathSeparator)
      CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
  return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// Parent folders are made first; a bare name with no parent skips that step. CREATE_ALWAYS empties
// an existing file, and the handle stays open in fHandle, shared for read, write and delete, until
// CloseHandleIfOpen.
bool LFile::CreateEmptyFile() {
  if (IsPathEmpty()) return false;
  LFile parent;
  if (GetParentFolder(parent) && !parent.CreateFolder()) return false;
  CloseHandleIfOpen();
  fHandle = CreateFileA(fPath->c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return fHandle != INVALID_HANDLE_VALUE;
}

bool LFile::EnsureTrailingSeparator() {
  if (IsPathEmpty()) return false;
  if (!EndsWithSeparator(*fPath)) SetPath(*fPath + kPathSeparator, kPathOnly);
  return true;
}

// Plain concatenation without a separator, suited to suffixes. With create, the file is made only
// when missing, so existing contents are kept.
bool LFile::AppendToPath(const std::string& text, bool create) {
  SetPath((fPath ? *fPath : std::string()) + text, kPathOnly);
  if (create && !Exists()) return CreateEmptyFile();
  return true;
}

// A separator is inserted only between a non-empty path and the name.
bool LFile::AppendFileName(const std::string& name, bool create) {
  std::string path = fPath ? *fPath : std::string();
  if (!path.empty() && !EndsWithSeparator(path)) path += kPathSeparator;
  SetPath(path + name, kPathOnly);
  if (create && !Exists()) return CreateEmptyFile();
  return true;
}

bool LFile::AppendFolderName(const std::string& name, bool create) {
  SetPath(Join(fPath ? *fPath : std::string(), name), kPathOnly);
  if (create && !Exists()) return CreateFolder();
  return true;
}

// Without a path the name becomes the whole path.
bool LFile::AppendOrSetPath(const std::string& name, SInt16 mode) {
  if (IsPathEmpty()) return SetPath(name, mode);
  return SetPath(Join(*fPath, name), mode);
}

// Without a path the specification is deleted; otherwise the kernel handle is closed first and any
// failure answers kFileRefusedErr (-43). CloseDataFork may throw.
SInt32 LFile::Delete() {
  CloseDataFork();
  if (IsPathEmpty()) return FSpDelete(&fFileSpec);
  CloseHandleIfOpen();
  return DeleteFileA(fPath->c_str()) ? noErr : kFileRefusedErr;
}

SInt32 LFile::DeleteFolderTree() {
  CloseDataFork();
  if (IsPathEmpty()) return FSpDelete(&fFileSpec);
  CloseHandleIfOpen();
  return DeleteTreeAtPath(*fPath);
}

// A link to a folder is deleted as an entry; only a real folder has its tree removed.
SInt32 LFile::DeleteFileOrFolder() {
  return IsFolder() && !IsLink() ? DeleteFolderTree() : Delete();
}

// The new path is built in the parent folder, e.g. "/d/a.txt" to "/d/b.txt". When nothing exists
// on disk only the path is rebound. A failed move, such as one across volumes, falls back to
// copying and then deleting the original.
SInt32 LFile::Rename(const std::string& newName) {
  if (IsPathEmpty()) return RenameSpec(&fFileSpec, newName.c_str());
  LFile parent;
  if (!GetParentFolder(parent)) return kFileRefusedErr;
  LFile target(parent);
  if (!Exists() && !IsFolder()) {  // a folder's path may end with its separator
    target.AppendFileName(newName, false);
    return SetPath(*target.fPath, kPathOnly) ? noErr : kFileRefusedErr;
  }
  const bool folder = IsFolder();
  if (folder)
    target.AppendFolderName(newName, false);
  else
    target.AppendFileName(newName, false);
  if (target.IsPathEmpty()) return kFileRefusedErr;
  CloseHandleIfOpen();
  if (!MoveFileExA(fPath->c_str(), target.fPath->c_str(), MOVEFILE_WRITE_THROUGH)) {
    if (folder) {
      if (!CopyFolderTree(*this, target) || DeleteFolderTree() != noErr) return kFileRefusedErr;
    } else {
      if (CopyFileTo(*this, target) != noErr || Delete() != noErr) return kFileRefusedErr;
    }
  }
  // The object follows the renamed file.
  SetPath(*target.fPath, kPathOnly);
  return noErr;
}

// When the hooks find no folder, the file stays and noErr is answered. A folder is copied whole
// and then deleted; a file is deleted only when the copy succeeded and the target exists, else it
// stays with noErr.
SInt32 LFile::MoveIntoDataSubfolder() {
  LFile folder;
  if (!ApplicationHooks().findInDataFolder(LStr255(kStringsDataFileNames, kMovedFilesFolderIndex),
                                           true, folder))
    return noErr;
  std::string name;
  GetFileName(name, false);
  if (IsFolder()) {
    LFile target(folder);
    target.AppendFolderName(name, false);
    if (!CopyFolderTree(*this, target)) return kFileRefusedErr;
    return DeleteFolderTree();
  }
  LFile target(folder);
  target.AppendFileName(name, false);
  if (CopyFileTo(*this, target) == noErr && target.Exists()) return Delete();
  return noErr;
}

// Unlike the other path calls, this one creates the companion file on disk when it is missing.
bool LFile::MakeSuffixedFile(LFile& other) const {
  if (IsPathEmpty()) return false;
  const LStr255 suffix(kStringsFileNames, kCompanionSuffixIndex);
  // Without its suffix the companion would be this very file.
  if (suffix.GetLength() == 0) return false;
  other.SetPath(*fPath, kPathOnly);
  return other.AppendToPath(suffix.ToStdString(), true);
}

// Each entry copies this file and appends its name, so SetPath resolves shortcuts per entry. A
// failed search still answers true with an empty list; order is whatever the find calls return.
bool LFile::ListFolder(std::vector<LFile>& entries) const {
  entries.clear();
  if (IsPathEmpty() || !IsFolder()) return false;
  std::string pattern = *fPath;
  if (!EndsWithSeparator(pattern)) pattern += kPathSeparator;
  pattern += '*';
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return true;
  do {
    if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0) continue;
    entries.emplace_back(*this);
    entries.back().AppendFileName(data.cFileName, false);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return true;
}

// The path passes through WinAnsiPath before fopen; without a path the specification is converted
// first, and a failed conversion answers null.
FILE* LFile::OpenCFile(const char* mode) {
  std::string path;
  if (!IsPathEmpty()) {
    ResolveShortcuts();
    path = *fPath;
  } else {
    char buffer[kSpecPathSize];
    if (FileSpecToPath(fFileSpec, buffer, sizeof buffer) != noErr) return nullptr;
    path = buffer;
  }
  return std::fopen(WinAnsiPath::ToNative(path).c_str(), mode);
}

// Open and read errors are thrown; the fork stays open, and the handle is consumed by
// HandleToNewCString.
char* LFile::ReadWholeFileAsCString() {
  OpenDataFork(fsRdPerm);
  Handle handle = ReadDataForkHandle();
  return HandleToNewCString(handle);
}

// For a path that exists, only the whole path is resolved and only when it contains ".lnk". For a
// missing path every accumulated prefix is tried as "<prefix>.lnk": with "/a/b.lnk" pointing at
// "/x", "/a/b/c" becomes "/x/c".
void LFile::ResolveShortcuts() {
  if (IsPathEmpty()) return;
  std::string& path = *fPath;
  std::string target;
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (path.find(".lnk") != std::string::npos &&
        SUCCEEDED(ResolveShortcut(nullptr, path.c_str(), target)))
      path = target;
    return;
  }
  // Carry the path through every shortcut that stands for one of its folders.
  const size_t first = path.find(kPathSeparator);
  if (first == std::string::npos) return;
  std::string result = path.substr(0, first);
  size_t pos = first;
  while (pos != std::string::npos) {
    if (!result.empty() && SUCCEEDED(ResolveShortcut(nullptr, (result + ".lnk").c_str(), target)))
      result = target;
    // The final component is also tried as a shortcut before the loop ends.
    if (pos >= path.size()) break;
    const size_t next = path.find(kPathSeparator, pos + 1);
    result += path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    pos = next == std::string::npos ? path.size() : next;
  }
  path = result;
}

// Data fork

SInt16 LFile::OpenDataFork(SInt16 permission) {
  CloseDataFork();
  std::string name;
  if (IsPathEmpty())
    name = SpecName(fFileSpec);
  else if (Exists())
    name = *fPath;
  if (IsResourceFileName(name)) RaiseError(kFileRefusedErr);
  if (!IsPathEmpty()) {
    if (const OSErr err = PathToFileSpec(fPath->c_str(), fFileSpec, false)) RaiseError(err);
  }
  SInt16 ref = -1;
  if (const OSErr err = FSpOpenDF(&fFileSpec, static_cast<SInt8>(permission), &ref)) {
    fForkRefNum = -1;
    RaiseError(err);
  }
  fForkRefNum = ref;
  return ref;
}

void LFile::CloseDataFork() {
  if (fForkRefNum == -1) return;
  // The reference is cleared before throwing, so a later close or the destructor does not close it
  // again.
  const OSErr err = FSClose(fForkRefNum);
  fForkRefNum = -1;
  if (err) RaiseError(err);
}

// Reads from the start for the full end-of-file size; the handle is locked only during the read
// and disposed before an error is thrown.
Handle LFile::ReadDataForkHandle() {
  SInt32 size = 0;
  if (const OSErr err = GetEOF(fForkRefNum, &size)) RaiseError(err);
  Handle handle = NewHandle(size);
  if (!handle) RaiseError(MemError() != noErr ? MemError() : OSErr(memFullErr));
  OSErr err = SetFPos(fForkRefNum, fsFromStart, 0);
  if (!err) {
    HLock(handle);
    err = FSRead(fForkRefNum, &size, *handle);
    HUnlock(handle);
  }
  if (err) {
    DisposeHandle(handle);
    RaiseError(err);
  }
  return handle;
}

// The block is released with std::free on a read error; size stays 0 unless the read succeeds.
void* LFile::ReadDataForkBuffer(SInt32& size) {
  size = 0;
  SInt32 length = 0;
  if (const OSErr err = GetEOF(fForkRefNum, &length)) RaiseError(err);
  void* block = TTavroOS::Allocate(length);
  if (!block) RaiseError(memFullErr);
  OSErr err = SetFPos(fForkRefNum, fsFromStart, 0);
  if (!err) err = FSRead(fForkRefNum, &length, block);
  if (err) {
    std::free(block);
    RaiseError(err);
  }
  size = length;
  return block;
}

// Writing starts at the beginning and the end of file is set to count, so older longer contents
// are cut; a SetEOF error is not reported.
void LFile::WriteDataFork(const void* buffer, SInt32 count) {
  if (const OSErr err = SetFPos(fForkRefNum, fsFromStart, 0)) RaiseError(err);
  SInt32 written = count;
  const OSErr writeErr = FSWrite(fForkRefNum, &written, buffer);
  SetEOF(fForkRefNum, count);
  if (writeErr) RaiseError(writeErr);
}

void LFile::CreateNewDataFile(OSType creator, OSType fileType, ScriptCode script) {
  if (!IsPathEmpty()) {
    if (!CreateEmptyFile()) RaiseError(kFileRefusedErr);
    return;
  }
  if (const OSErr err = FSpCreate(&fFileSpec, creator, fileType, script)) RaiseError(err);
}

// Free functions

void ExpandLongPathName(unsigned char* countedPath) {
  if (!countedPath) return;
  char path[256];
  std::memcpy(path, countedPath + 1, countedPath[0]);
  path[countedPath[0]] = '\0';
  char longPath[256];
  const DWORD n = GetLongPathNameA(path, longPath, sizeof longPath);
  if (n > 0 && n < 256) {
    countedPath[0] = static_cast<unsigned char>(n);
    std::memcpy(countedPath + 1, longPath, n);
  }
}

OSErr PathToFileSpec(const char* path, SFileSpec& spec, bool missingAllowed) {
  const OSErr err =
      NativePathNameToFSSpec(path, &spec, missingAllowed ? kFullNativePath : kErrorIfFileNotFound);
  if (err) return err;
  ExpandLongPathName(spec.name);
  return noErr;
}

// A path longer than 255 characters is left as converted; the expanded form replaces the buffer
// only when it fits.
OSErr FileSpecToPath(const SFileSpec& spec, char* buffer, SInt32 size) {
  const OSErr err = FSSpecToNativePathName(&spec, buffer, size, kFullNativePath);
  if (err) return err;
  unsigned char counted[256];
  const size_t n = std::strlen(buffer);
  if (n > 255) return noErr;
  counted[0] = static_cast<unsigned char>(n);
  std::memcpy(counted + 1, buffer, n);
  ExpandLongPathName(counted);
  if (counted[0] < size) {
    std::memcpy(buffer, counted + 1, counted[0]);
    buffer[counted[0]] = '\0';
  }
  return noErr;
}

// A name containing a separator is stored as given with the volume and folder; a bare name is
// resolved against the application folder when one is set, ignoring volume and folder.
OSErr MakeFileSpec(SInt16 volume, SInt32 folderID, const unsigned char* name, SFileSpec& spec) {
  const std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
  if (text.find(kPathSeparator) != std::string::npos) {
    spec.vRefNum = volume;
    spec.parID = folderID;
    std::memcpy(spec.name, name, name[0] + 1);
    return noErr;
  }
  const std::string full = gAppFolder[0] ? Join(gAppFolder, text) : text;
  const OSErr err = NativePathNameToFSSpec(full.c_str(), &spec, kFullNativePath);
  if (err == noErr) ExpandLongPathName(spec.name);
  return err;
}

// The extension is cut only when the last dot follows the last blank and lies within the final
// five positions; otherwise the name stays whole. A failed lookup gives an empty name.
void GetNameFromSpec(const SFileSpec& spec, LString& name, bool withoutExtension) {
  char buffer[256];
  if (FSSpecToNativePathName(&spec, buffer, sizeof buffer, kFileNameOnly) != noErr) buffer[0] = 0;
  name.AssignCString(buffer);
  if (!withoutExtension) return;
  const SInt32 length = name.GetLength();
  const SInt32 dot = name.FindCharBackward('.');
  const SInt32 blank = name.FindCharBackward(' ');
  if (dot > 0 && dot > blank && dot >= length - 5) name.Erase(dot, length - dot + 1);
}

// A trailing separator is dropped from names longer than one character before the catalogue
// lookup; the folder id answered is the folder's own.
void GetFolderInfoFromSpec(const SFileSpec& spec, SInt16& volume, SInt32& folderID,
                           std::string& path) {
  Str255 name;
  std::memcpy(name, spec.name, spec.name[0] + 1);
  if (name[0] > 1 && name[name[0]] == kPathSeparator) --name[0];
  CInfoPBRec info{};
  info.ioNamePtr = name;
  info.ioVRefNum = spec.vRefNum;
  info.ioDirID = spec.parID;
  if (const OSErr err = PBGetCatInfoSync(&info)) RaiseError(err);
  folderID = info.ioDrDirID;
  volume = spec.vRefNum;
  path.assign(reinterpret_cast<const char*>(name + 1), name[0]);
  path += kPathSeparator;
}

// A folder's path ends with a separator and its folder part includes the folder itself, so its
// last component is replaced; a file's new name joins the folder part. A rename failure passes
// back the C library's result; success rebinds the specification.
OSErr RenameSpec(SFileSpec* spec, const char* newName) {
  if (!spec || !newName) return kFileRefusedErr;
  char oldPath[kSpecPathSize];
  if (OSErr err = FileSpecToPath(*spec, oldPath, sizeof oldPath)) return err;
  char folderPart[MAX_PATH];
  if (OSErr err = FSSpecToNativePathName(spec, folderPart, MAX_PATH, kDirectoryPathOnly))
    return err;
  std::string folder = folderPart;
  const std::string old = oldPath;
  std::string target;
  if (EndsWithSeparator(old)) {
    // A folder: its own name is the last component of the folder part.
    if (EndsWithSeparator(folder)) folder.pop_back();
    const size_t slash = folder.find_last_of(kPathSeparator);
    target = (slash == std::string::npos ? std::string() : folder.substr(0, slash + 1)) + newName;
  } else {
    target = Join(folder, newName);
  }
  const std::string from = WinAnsiPath::ToNative(old), to = WinAnsiPath::ToNative(target);
  if (const int rc = std::rename(from.c_str(), to.c_str())) return static_cast<OSErr>(rc);
  return NativePathNameToFSSpec(target.c_str(), spec, kFullNativePath);
}

// The target gets its long-name form when that fits MAX_PATH; it is untouched when resolution
// fails.
HRESULT ResolveShortcut(HWND, const char* path, std::string& target) {
  char buffer[MAX_PATH];
  const HRESULT result = ShellLinkResolveA(path, buffer, MAX_PATH);
  if (SUCCEEDED(result)) {
    char longPath[MAX_PATH];
    const DWORD n = GetLongPathNameA(buffer, longPath, MAX_PATH);
    target = n > 0 && n < MAX_PATH ? longPath : buffer;
  }
  return result;
}

// Names without ".lnk" or ".LNK" pass unchanged as true; the specification changes only when both
// resolution and conversion succeed.
bool ResolveShortcutSpec(SFileSpec& spec) {
  const std::string name = SpecName(spec);
  if (name.find(".lnk") == std::string::npos && name.find(".LNK") == std::string::npos) return true;
  std::string target;
  if (FAILED(ResolveShortcut(nullptr, name.c_str(), target))) return false;
  SFileSpec resolved;
  if (PathToFileSpec(target.c_str(), resolved, true) != noErr) return false;
  spec = resolved;
  return true;
}

void EnsureTrailingBackslash(LString& text) {
  if (text.GetLength() == 0 || text.GetCharsPtr()[text.GetLength() - 1] != kPathSeparator)
    text.AppendChar(kPathSeparator);
}

// Nothing changes when the buffer lacks room for the separator and its terminator.
void AppendSeparatorCString(char* text, size_t bufferSize) {
  if (!text) return;
  const size_t n = strnlen(text, bufferSize);
  if (n + 1 >= bufferSize) return;  // no room
  if (n == 0 || text[n - 1] != kPathSeparator) {
    text[n] = kPathSeparator;
    text[n + 1] = '\0';
  }
}

void AppendSeparatorStdString(std::string& text) {
  if (!EndsWithSeparator(text)) text += kPathSeparator;
}

// When the shell lookup fails, the placeholder text is appended to whatever path the folder
// already had; placeholders are expanded by the application hooks before the folder is created.
bool GetTempFolder(LFile& folder) {
  char path[MAX_PATH];
  if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK)
    folder.SetPath(path, kPathCreateFolder);
  LStr255 sub("/@QX/temp");
  ApplicationHooks().expandPlaceholders(sub);
  return folder.AppendFolderName(sub.ToStdString(), true);
}

// One extra byte holds the terminator, so an empty handle gives ""; the caller owns the new[]
// text.
char* HandleToNewCString(Handle& handle) {
  if (!handle) return nullptr;
  const SInt32 size = GetHandleSize(handle);
  auto* text = new char[size + 1];
  if (size > 0) std::memcpy(text, *handle, size);
  text[size] = '\0';
  DisposeHandle(handle);
  handle = nullptr;
  return text;
}
