/*
 * Keeps the path and file-record forms of four standard folders in a file-local table indexed by
 * kind, and resolves names inside them. InitProgramFolder must run first, because InitDataFolder
 * and FindAnyDataFolder start from it. InitDataFolder picks the data folder and then calls
 * InitPreferencesFolder, which makes the user's folder and seeds it when it is newly created.
 * Every lookup goes through GetStandardFolderFile, which first makes the program folder the
 * current directory and copies the media layer's data folder into the table. Several lookups
 * accept a "<name>.lnk" shortcut in place of a folder.
 */
#include "layers/UStandardFolders.h"

#include <filesystem>
#include <string>

#include "application/TProduct.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/AppFolder.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinFiles.h"

namespace {

// String lists of folder and file names.
constexpr SInt16 kUserFolderNames = 5000;
// Indices into list 5000: the user folder's own name, the defaults file's name and the folder
// placed above the user folder.
constexpr SInt16 kUserFolderIndex = 1, kDefaultsFileIndex = 5, kMakerFolderIndex = 15;
constexpr SInt16 kDataFileNames = 5001;
constexpr SInt16 kDefaultsFolderIndex = 7, kTrashFolderIndex = 25;
constexpr SInt16 kUpdatesFolderIndex = 35, kUpdatesSubFolderIndex = 36;
constexpr SInt16 kStartupNames = 10031, kDefaultDataFolderIndex = 19;
constexpr SInt16 kEditionDataFolderIndex = 4;
// The editions' string lists, in the order the data folder is looked for before an edition
// exists.
constexpr SInt16 kEditionLists[] = {5011, 5012, 5015, 5013, 5017, 5014, 5010, 5023};

// The path form and the file-record form of one folder; the record is zeroed when the path does
// not convert, so a kind can have a path with an empty record.
struct SStandardFolder {
  LFile file;
  SFileSpec spec{};
};

// Indexed by kind (0 to 3); every read is guarded by ValidKind or by a fixed kind.
SStandardFolder sFolders[4];

bool ValidKind(SInt16 kind) {
  return kind >= kPreferencesFolder && kind <= kWorkingFolder;
}

// gAppFolder with exactly one separator added when missing, e.g. "C:\App" becomes "C:\App\"; an
// empty folder stays empty.
std::string ProgramPath() {
  std::string path(gAppFolder);
  if (!path.empty() && path.back() != kPathSeparator) path += kPathSeparator;
  return path;
}

// Makes relative paths resolve against the program folder; it does nothing while that folder is
// unknown.
void EnterProgramFolder() {
  const std::string path = ProgramPath();
  if (!path.empty()) SetCurrentDirectoryA(path.c_str());
}

// Strips separators but keeps one character, so "/a//" becomes "/a" and a root "/" survives.
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == kPathSeparator) path.pop_back();
  return path;
}

// Holds the folder at the path (a trailing separator is dropped) as a kind.
void SetFolder(SInt16 kind, const std::string& path) {
  // The path is stored with no trailing separator, because the table's comparisons and later
  // appends expect that form.
  const std::string folder = WithoutTrailingSeparators(path);
  sFolders[kind].file.SetPath(folder, kPathOnly);
  if (PathToFileSpec(folder.c_str(), sFolders[kind].spec, true) != noErr)
    sFolders[kind].spec = SFileSpec{};
}

// The record's path is converted through a fixed 1024-byte buffer; a failed conversion answers
// false and leaves path unchanged.
bool SpecPath(const SFileSpec& spec, std::string& path) {
  char buffer[1024];
  if (FileSpecToPath(spec, buffer, sizeof buffer) != noErr) return false;
  path = buffer;
  return true;
}

bool PathExists(const std::string& path) {
  return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// One path component that names an entry inside the folder, not the folder or its parent.
bool IsPlainName(const std::string& name) {
  // For example "notes.txt" passes, while "a/b", "..\x" and "" are refused.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

// Copies everything inside `from` into `to`; links are copied as links.
void CopyFolderContents(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  // The error-code overloads never throw. A failing iterator yields no entries, and a failing copy
  // does not stop the rest. skip_existing leaves files that are already in `to` untouched.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
    fs::copy(entry.path(), fs::path(to) / entry.path().filename(),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks |
                 fs::copy_options::skip_existing,
             error);
  }
}

}  // namespace

// The folder is recorded only after its path converts to a file record. On false the table is left
// unchanged.
bool InitProgramFolder() {
  const std::string path = ProgramPath();
  if (path.empty()) return false;
  SFileSpec spec;
  if (PathToFileSpec(WithoutTrailingSeparators(path).c_str(), spec, false) != noErr) return false;
  SetFolder(kProgramFolder, path);
  return true;
}

// A real folder is tried first. Otherwise a "<name>.lnk" shortcut counts when its target has at
// least 3 characters and exists once a separator is added.
bool FindFolderBesideProgram(const LString& name, SFileSpec& out) {
  EnterProgramFolder();
  const std::string base = ProgramPath() + name.ToStdString();
  if (name.GetLength() > 0 && PathToFileSpec(base.c_str(), out, false) == noErr &&
      GetFileAttributesA(base.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
    return true;
  std::string target;
  if (FAILED(ResolveShortcut(nullptr, (base + ".lnk").c_str(), target)) || target.size() < 3)
    return false;
  AppendSeparatorStdString(target);
  if (!PathExists(target)) return false;
  return PathToFileSpec(WithoutTrailingSeparators(target).c_str(), out, false) == noErr;
}

namespace {

// Makes the folder beside the program the data folder and tells the media layer.
bool TakeDataFolder(const LString& name) {
  // The found record is turned back into a path, so a shortcut's target, not the shortcut itself,
  // becomes the data folder for the table and for the media layer.
  SFileSpec spec;
  if (name.GetLength() == 0 || !FindFolderBesideProgram(name, spec)) return false;
  std::string path;
  if (!SpecPath(spec, path)) return false;
  SetFolder(kDataFolder, path);
  SetProgramDataFolder(WithoutTrailingSeparators(path));
  return true;
}

}  // namespace

// Tries the media layer's folder when it already exists, then the product's folder name, then the
// default name. Any exception answers false.
bool InitDataFolder() {
  try {
    if (!InitProgramFolder()) return false;
    bool found = false;
    // A tool or test that pointed the media layer at a data folder keeps it.
    if (IsProgramDataFolderSet()) {
      const std::string path = ProgramDataFolder();
      // Only existence is checked here, not that the path is a folder.
      found = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
      if (found) SetFolder(kDataFolder, path);
    }
    const TProduct* product = TProduct::GetProduct(false);
    if (!found && product) found = TakeDataFolder(product->GetDataFolderName());
    if (!found) found = TakeDataFolder(LStr255(kStartupNames, kDefaultDataFolderIndex));
    if (!found) return false;
    return InitPreferencesFolder();
  } catch (...) {
    return false;
  }
}

// Tries the default name, then each edition list's data-folder name in kEditionLists order; the
// first hit becomes the data folder.
bool FindAnyDataFolder() {
  if (!InitProgramFolder()) return false;
  if (TakeDataFolder(LStr255(kStartupNames, kDefaultDataFolderIndex))) return true;
  for (SInt16 list : kEditionLists)
    if (TakeDataFolder(LStr255(list, kEditionDataFolderIndex))) return true;
  return false;
}

bool InitPreferencesFolder() {
  try {
    char base[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base)))
      return false;
    const LStr255 userName(kUserFolderNames, kUserFolderIndex);
    std::string path = base;
    AppendSeparatorStdString(path);
    path += LStr255(kUserFolderNames, kMakerFolderIndex).ToStdString() + kPathSeparator +
            userName.ToStdString() + kPathSeparator;
    // ERROR_SUCCESS only when the folder was made just now. When it already exists, or creation
    // fails, the path is still recorded and true is answered, but nothing is seeded.
    const int made = SHCreateDirectoryExA(nullptr, path.c_str(), nullptr);
    const bool createdNow = made == ERROR_SUCCESS;

    // The data folder's defaults for a new user folder: a whole folder, else one file.
    LFile defaults;
    // A data-folder entry named like the user folder, and only when that entry is itself a folder.
    const bool haveDefaultsFolder =
        createdNow && userName.GetLength() > 0 &&
        FindFileInStandardFolder(kDataFolder, userName, false, defaults) && defaults.IsFolder();

    SetFolder(kPreferencesFolder, path);

    if (createdNow && haveDefaultsFolder) {
      std::string from;
      defaults.GetPath(from);
      CopyFolderContents(from, WithoutTrailingSeparators(path));
    } else if (createdNow) {
      LFile source;
      if (LocateFileInStandardFolder(kDataFolder, LStr255(kDataFileNames, kDefaultsFolderIndex),
                                     LStr255(kUserFolderNames, kDefaultsFileIndex), source,
                                     false) == noErr &&
          !source.IsFolder()) {
        LFile target;
        const TProduct* product = TProduct::GetProduct(false);
        // Without a product the edition is empty, so the locate call answers the user folder
        // itself and the file lands there.
        const LStr255 edition(product ? product->GetPreferencesFolderName().c_str() : "");
        if (LocateFileInStandardFolder(kPreferencesFolder, edition, LStr255(), target, true) ==
            noErr) {
          std::string from, to;
          source.GetPath(from);
          target.GetPath(to);
          std::string name;
          source.GetFileName(name, false);
          CopyFileA(from.c_str(), (WithoutTrailingSeparators(to) + kPathSeparator + name).c_str(),
                    TRUE);
        }
      }
    }
    return true;
  } catch (...) {
    return false;
  }
}

// A folder without a path clears the entry, so later kind-3 lookups answer false.
void SetWorkingFolder(const LFile& folder) {
  std::string path;
  if (folder.GetPath(path))
    SetFolder(kWorkingFolder, path);
  else
    sFolders[kWorkingFolder] = SStandardFolder{};
}

namespace {

// The data folder is the media layer's, so that the resource file, the themes and every
// lookup here read one folder; before InitDataFolder that is "data" beside the executable.
void RefreshDataFolder() {
  // Skips the re-conversion when the held path already matches, which happens on most lookups.
  const std::string path = ProgramDataFolder();
  std::string held;
  if (sFolders[kDataFolder].file.GetPath(held) && held == path) return;
  SetFolder(kDataFolder, path);
}

}  // namespace

// On false `out` is cleared, so callers never keep a stale path.
bool GetStandardFolderFile(SInt16 kind, LFile& out) {
  EnterProgramFolder();
  if (kind == kDataFolder) RefreshDataFolder();
  if (!ValidKind(kind) || sFolders[kind].file.IsPathEmpty()) {
    out.ClearPath();
    return false;
  }
  out = sFolders[kind].file;
  return true;
}

bool GetStandardFolderSpec(SInt16 kind, SInt16& volume, SInt32& directory, LString& name) {
  EnterProgramFolder();
  if (kind == kDataFolder) RefreshDataFolder();
  if (!ValidKind(kind) || sFolders[kind].file.IsPathEmpty()) return false;
  // These fields are zero when the path did not convert in SetFolder, yet true is still answered.
  volume = sFolders[kind].spec.vRefNum;
  directory = sFolders[kind].spec.parID;
  name.AssignPString(sFolders[kind].spec.name);
  return true;
}

// The sub-folder is appended, then the file. For example kind 0, sub-folder "Ed" and an empty name
// give the user folder's "Ed", which is made when create is set. If an append fails, `out` is not
// assigned.
OSErr LocateFileInStandardFolder(SInt16 kind, const LString& subFolder, const LString& name,
                                 LFile& out, bool create) {
  LFile file;
  if (!GetStandardFolderFile(kind, file)) return fnfErr;
  if (subFolder.GetLength() > 0 && !file.AppendFolderName(subFolder.ToStdString(), create))
    return fnfErr;
  if (name.GetLength() > 0 && !file.AppendFileName(name.ToStdString(), create)) return fnfErr;
  out = file;
  return out.Exists() ? noErr : fnfErr;
}

// The name is passed as the sub-folder, so with create a folder, never a file, is made.
bool FindFileInStandardFolder(SInt16 kind, const LString& name, bool create, LFile& out) {
  return LocateFileInStandardFolder(kind, name, LStr255(), out, create) == noErr;
}

bool FindFileByStringID(SInt16 kind, SInt16 listID, SInt16 index, bool create, LFile& out) {
  return FindFileInStandardFolder(kind, LStr255(listID, index), create, out);
}

// Tries the direct path, then "<path>.lnk" resolved to its target, and only then creates the
// folder. CreateDirectoryA makes just the last component, so a missing parent gives false.
bool LocateSpec(SInt16 kind, const LString& name, bool create, SFileSpec& out) {
  try {
    LFile held;
    if (!GetStandardFolderFile(kind, held)) return false;
    std::string folder;
    held.GetPath(folder);
    AppendSeparatorStdString(folder);
    const std::string path = folder + name.ToStdString();
    if (PathToFileSpec(path.c_str(), out, false) == noErr) return true;
    SFileSpec link;
    if (PathToFileSpec((path + ".lnk").c_str(), link, false) == noErr) {
      bool isFolder = false;
      if (ResolveShortcut(link, isFolder) == noErr) {
        out = link;
        return true;
      }
    }
    if (!create) return false;
    if (!CreateDirectoryA(path.c_str(), nullptr)) return false;
    return PathToFileSpec(path.c_str(), out, false) == noErr;
  } catch (...) {
    return false;
  }
}

bool LocateSpecByStringID(SInt16 kind, SInt16 listID, SInt16 index, bool create, SFileSpec& out) {
  return LocateSpec(kind, LStr255(listID, index), create, out);
}

// For an empty name or folder, fnfErr is answered and `out` is not assigned.
OSErr FindFileInFolder(const LFile& folder, const LString& name, LFile& out) {
  if (name.GetLength() == 0 || folder.IsPathEmpty()) return fnfErr;
  LFile file(folder);
  file.AppendFileName(name.ToStdString(), false);
  out = file;
  return file.Exists() && !file.IsFolder() ? noErr : fnfErr;
}

// spec and isFolder change only on success. The extension must be all lower or all upper case, so
// ".Lnk" is refused.
OSErr ResolveShortcut(SFileSpec& spec, bool& isFolder) {
  std::string path;
  if (!SpecPath(spec, path)) return fnfErr;
  const std::string cut = WithoutTrailingSeparators(path);
  if (cut.size() < 4) return fnfErr;
  const std::string extension = cut.substr(cut.size() - 4);
  if (extension != ".lnk" && extension != ".LNK") return fnfErr;
  std::string target;
  if (FAILED(ResolveShortcut(nullptr, cut.c_str(), target))) return fnfErr;
  SFileSpec resolved;
  if (PathToFileSpec(target.c_str(), resolved, false) != noErr) return fnfErr;
  const DWORD attributes = GetFileAttributesA(target.c_str());
  isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  spec = resolved;
  return noErr;
}

// On failure `out` may hold a partial path.
bool FindUpdatesFolder(LFile& out, bool create) {
  if (!GetStandardFolderFile(kProgramFolder, out)) return false;
  if (!out.AppendFolderName(LStr255(kDataFileNames, kUpdatesFolderIndex).ToStdString(), create))
    return false;
  if (!out.AppendFolderName(LStr255(kDataFileNames, kUpdatesSubFolderIndex).ToStdString(), create))
    return false;
  return out.Exists();
}

// Refuses an empty path and the root. pFrom must be a double-null-terminated list; the pushed '\0'
// plus c_str's own terminator provide both nulls.
bool MoveToRecycleBin(const LFile& file) {
  std::string path;
  if (!file.GetPath(path)) return false;
  path = WithoutTrailingSeparators(path);
  if (path.empty() || path == "/") return false;
  path.push_back('\0');  // the list ends with an empty path
  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_DELETE;
  op.pFrom = path.c_str();
  op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO;
  return SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted;
}

bool DeleteFromStandardFolder(SInt16 kind, const LString& name, bool toRecycleBin) {
  // The working folder (kind 3) cannot be deleted from.
  if (kind < kPreferencesFolder || kind > kProgramFolder) return false;
  // Only an entry of the folder itself: no path that leads elsewhere.
  if (!IsPlainName(name.ToStdString())) return false;
  LFile file;
  const OSErr err = LocateFileInStandardFolder(kind, LStr255(), name, file, false);
  if (file.IsPathEmpty()) return false;  // the folder is not set up
  if (err != noErr) return true;         // nothing to delete
  // When the shell cannot recycle the entry, it is moved into a data-folder sub-folder instead.
  if (toRecycleBin) {
    if (MoveToRecycleBin(file)) return true;
    return file.MoveIntoDataSubfolder() == noErr;
  }
  return file.DeleteFileOrFolder() == noErr;
}

// An empty edition (no product) means the user folder itself. When that folder is not set up, the
// error is answered with `out` untouched. Only folders are created, never the file.
OSErr LocateFileInPreferencesFolder(const LString& name, LFile& out, bool createFolders) {
  const TProduct* product = TProduct::GetProduct(true);
  const LStr255 edition(product ? product->GetPreferencesFolderName().c_str() : "");
  LFile folder;
  const OSErr err =
      LocateFileInStandardFolder(kPreferencesFolder, edition, LStr255(), folder, createFolders);
  if (folder.IsPathEmpty()) return err;
  folder.AppendFileName(name.ToStdString(), false);
  out = folder;
  return out.Exists() ? noErr : fnfErr;
}
