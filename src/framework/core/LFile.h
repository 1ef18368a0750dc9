// A file or folder on disk, known by a native path, by a media-layer file specification, or by
// both (the path wins). Carries at most one open data fork and one kernel file handle.
// Paths use the platform's separator ('/'); a ".lnk" shortcut inside a path is carried through
// to its target whenever a path is set.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTFiles.h"
#include "platform/win32/WinTypes.h"

class LString;
class LStr255;
class TUITexture;

// Modes of LFile::SetPath.
enum : SInt16 {
  kPathOnly = 0,
  kPathCreateFile = 1,
  kPathCreateFolder = 2,
};

// Error code of every refusal of the file layer.
constexpr SInt32 kFileRefusedErr = fnfErr;  // -43

class LFile {
 public:
  LFile();
  explicit LFile(const SFileSpec& spec);
  LFile(const LFile& other, SInt16 mode);
  LFile(const LFile& other);
  explicit LFile(const std::string& path, SInt16 mode = kPathOnly);
  explicit LFile(const char* path, SInt16 mode = kPathOnly);
  explicit LFile(const LString& path, SInt16 mode = kPathOnly);
  LFile& operator=(const LFile& other);
  virtual ~LFile();

  // Closes the data fork, then stores the specification (a path stays).
  virtual void SetFileSpec(const SFileSpec& spec);
  // With a path: an empty file with its folders (-43 thrown on failure); without: the
  // platform's create call on the specification.
  virtual void CreateNewDataFile(OSType creator, OSType fileType, ScriptCode script);
  // Opens the data fork with a permission and answers its reference; the resource file
  // (".qtr") and its companions (".#RES") are refused with -43. Errors are thrown.
  virtual SInt16 OpenDataFork(SInt16 permission);
  virtual void CloseDataFork();
  // The whole fork in a new handle / a new TTavroOS::Allocate block; errors are thrown.
  virtual Handle ReadDataForkHandle();
  virtual void* ReadDataForkBuffer(SInt32& size);
  // Replaces the fork's contents; a short write is thrown after the end of file is set.
  virtual void WriteDataFork(const void* buffer, SInt32 count);

  bool SetPath(const std::string& path, SInt16 mode);
  bool SetPath(const char* path, SInt16 mode);
  bool SetPathFromSpec(const SFileSpec& spec);
  bool CopyFrom(const LFile& other, SInt16 mode);
  void ClearPath();
  bool GetPath(std::string& path) const;
  // The shell icon of the path as a new interface texture (the caller's); null without a path
  // or an icon (LFileIcon.cpp).
  TUITexture* GetIconTexture() const;
  const std::string* GetPathPtr() const { return fPath; }
  bool IsPathEmpty() const { return !fPath || fPath->empty(); }
  bool PathsEqual(const LFile& other) const;
  void GetFileSpec(SFileSpec& spec) const;
  SInt16 GetDataForkRef() const { return fForkRefNum; }

  bool Exists() const;
  bool IsFolder() const;
  bool IsHidden() const;
  // A symbolic link (or shortcut) rather than what it points at.
  bool IsLink() const;
  // The extension of the last component, dot included; false for a folder, for a name
  // without a dot and for a path without one after its last separator.
  bool GetExtension(std::string& extension) const;
  // The last component; a folder's with its trailing separator; cut at its first dot when
  // asked.
  bool GetFileName(std::string& name, bool cutAtDot) const;
  void GetNamePString(LStr255& name, bool withoutExtension) const;
  void GetNameWithoutExtension(LStr255& name) const;
  bool GetParentFolder(LFile& parent) const;
  FourCharCode GetFileTypeCode() const;
  // Whether the media layer can open the file as a still image or a movie; asked once per path.
  bool CanOpenAsMedia();
  OSErr MakeDataReference(Handle& dataRef, OSType& dataRefType) const;

  bool CreateFolder();
  bool CreateEmptyFile();
  bool EnsureTrailingSeparator();
  bool AppendToPath(const std::string& text, bool create);
  bool AppendFileName(const std::string& name, bool create);
  bool AppendFolderName(const std::string& name, bool create);
  bool AppendOrSetPath(const std::string& name, SInt16 mode);
  SInt32 Delete();
  // Deletes a folder and everything in it; links inside are removed, never followed.
  SInt32 DeleteFolderTree();
  SInt32 DeleteFileOrFolder();
  SInt32 Rename(const std::string& newName);
  SInt32 MoveIntoDataSubfolder();
  // Sets other to this path plus the companion suffix and creates it when missing; false when
  // there is no path or no suffix.
  bool MakeSuffixedFile(LFile& other) const;
  bool ListFolder(std::vector<LFile>& entries) const;
  FILE* OpenCFile(const char* mode);
  // The C library's file on the path in the mode ("rb", "wb"); null on failure.
  FILE* OpenStdioFile(const char* mode) { return OpenCFile(mode); }
  // The whole data fork as a new[] NUL-terminated text; the fork stays open.
  char* ReadWholeFileAsCString();

  void ResolveShortcuts();

  // The folder picker ("Pick a Directory"): true when the user chose a folder that exists on
  // disk, set on `folder`.
  static bool PickFolder(LFile& folder);

 private:
  void Reset();
  void CloseHandleIfOpen();

  SFileSpec fFileSpec;
  SInt16 fForkRefNum = -1;
  bool fMediaChecked = false;
  bool fCanOpenAsMedia = false;
  std::string* fPath = nullptr;
  HANDLE fHandle;
};

void ExpandLongPathName(unsigned char* countedPath);
OSErr PathToFileSpec(const char* path, SFileSpec& spec, bool missingAllowed);
OSErr FileSpecToPath(const SFileSpec& spec, char* buffer, SInt32 size);
OSErr MakeFileSpec(SInt16 volume, SInt32 folderID, const unsigned char* name, SFileSpec& spec);
void GetNameFromSpec(const SFileSpec& spec, LString& name, bool withoutExtension);
// Folder id, volume and path (with a trailing separator) of a folder's specification; the
// catalogue error is thrown.
void GetFolderInfoFromSpec(const SFileSpec& spec, SInt16& volume, SInt32& folderID,
                           std::string& path);
OSErr RenameSpec(SFileSpec* spec, const char* newName);
HRESULT ResolveShortcut(HWND window, const char* path, std::string& target);
bool ResolveShortcutSpec(SFileSpec& spec);
// Each appends the separator unless the text ends with it.
void EnsureTrailingBackslash(LString& text);
void AppendSeparatorCString(char* text, size_t bufferSize);
void AppendSeparatorStdString(std::string& text);
void SetPathOf(const std::string& path, LFile& file);
// The per-user temporary folder (local application data, product folder, "temp"), created
// when missing.
bool GetTempFolder(LFile& folder);
// The handle's bytes as a new[] NUL-terminated text; disposes of the handle and clears it.
char* HandleToNewCString(Handle& handle);
