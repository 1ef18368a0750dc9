/*
 * Gives file names a four-character type by their upper-cased ending, and lists a folder's entries
 * with the Win32 find API. Init must run first, or the program's own extensions are empty and
 * never match. The first three document extensions are tested before the fixed table and the
 * fourth after it, so a table ending beats the fourth. TFileFinder keeps one find handle across
 * FindNext calls, and the caller drives it by index.
 */
#include "framework/core/TFileFinder.h"

#include <string>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "platform/win32/WinFiles.h"

namespace {

constexpr SInt16 kStringsDocumentExtensions = 10063;

// The document extensions, in the order of the type table: 'xDOC', 'xDAT', 'xOPT', 'XXXX'.
LStr255 gDocumentExtensions[4];

bool EndsWith(const LStr255& upper, const char* ending) {
  return upper.EndsWithBytes(ending, static_cast<SInt32>(std::char_traits<char>::length(ending)));
}

}  // namespace

void TFileFinder::Init() {
  // Entries 3, 4, 1 and 6 of the string list fill the four slots, in type-table order.
  const SInt16 indexes[4] = {3, 4, 1, 6};
  for (int i = 0; i < 4; ++i) {
    gDocumentExtensions[i].LoadFromResource(kStringsDocumentExtensions, indexes[i]);
    gDocumentExtensions[i].UpperCase();
  }
}

FourCharCode ExtensionToFileType(const LString& name) {
  LStr255 upper(name);
  upper.UpperCase();
  const auto matches = [&](const LStr255& ext) {
    // An empty extension never matches, so before Init only the table can give a type.
    return ext.GetLength() > 0 && upper.EndsWithString(ext);
  };
  if (matches(gDocumentExtensions[0])) return 'xDOC';
  if (matches(gDocumentExtensions[1])) return 'xDAT';
  if (matches(gDocumentExtensions[2])) return 'xOPT';
  // The first matching row wins. ".HTM" and ".HTML" are both needed because ".HTM" is not an
  // ending of "A.HTML", and "PLUG-IN" has no dot, so it matches any name ending in those letters.
  static const struct {
    const char* ending;
    FourCharCode type;
  } kTable[] = {
      {".SSS", 'xSND'}, {".PLUG", 'xPLG'}, {".SCEN", 'xSCN'}, {"PLUG-IN", 'xPLG'},
      {".TXT", 'TEXT'}, {".HTM", 'HTML'},  {".HTML", 'HTML'}, {".MOV", 'MooV'},
      {".MPG", 'MooV'}, {".MPEG", 'MooV'}, {".PCT", 'PICT'},  {".JPG", 'JPEG'},
      {".QXI", 'JPEG'}, {".PSD", '8BPS'},  {".QTIF", 'qtif'}, {".DDS", 'xDDS'},
      {".GIF", 'GIFf'}, {".PNG", 'PNGf'},  {".TIFF", 'TIFF'}, {".BMP", 'BMPf'},
      {".MP3", '.mp3'}, {".MP4", 'mp4a'},
  };
  for (const auto& row : kTable)
    if (EndsWith(upper, row.ending)) return row.type;
  // Tested after the table, so a table ending takes precedence.
  if (matches(gDocumentExtensions[3])) return 'XXXX';
  return 0;
}

FourCharCode ExtensionToFileType(const char* name) {
  if (!name) return 0;
  // The ending decides: keep the last 255 characters of a longer name.
  const size_t n = std::char_traits<char>::length(name);
  // A 300-character name starts at its 46th character, which keeps its last 255.
  return ExtensionToFileType(LStr255(n > 255 ? name + (n - 255) : name));
}

FourCharCode GetFileTypeOfSpec(const SFileSpec& spec) {
  return ExtensionToFileType(LStr255(spec.name));
}

FourCharCode GetFileTypeOfFile(const LFile& file) {
  std::string path;
  // The path is preferred; the spec's name is used only when no path is available.
  if (file.GetPath(path)) return ExtensionToFileType(path.c_str());
  SFileSpec spec;
  file.GetFileSpec(spec);
  return GetFileTypeOfSpec(spec);
}

TFileFinder::TFileFinder() : fFind(INVALID_HANDLE_VALUE) {}

TFileFinder::~TFileFinder() {
  if (fFind != INVALID_HANDLE_VALUE) FindClose(fFind);
}

bool TFileFinder::FindNext(SInt32& index, const char* folderPath, SFileSpec& spec,
                           bool includeFolders, bool& isFolder) {
  std::string folder = folderPath ? folderPath : "";
  // Ends the folder with a separator, so that "*" and entry names can be appended.
  AppendSeparatorStdString(folder);
  WIN32_FIND_DATAA data;
  bool found;
  // Starts over when index is 1 or no enumeration is open, closing any open one first.
  if (index == 1 || fFind == INVALID_HANDLE_VALUE) {
    if (fFind != INVALID_HANDLE_VALUE) FindClose(fFind);
    fFind = FindFirstFileA((folder + "*").c_str(), &data);
    found = fFind != INVALID_HANDLE_VALUE;
  } else {
    found = FindNextFileA(fFind, &data);
  }
  // index grows only for skipped entries; a returned entry does not add to it.
  for (; found; found = FindNextFileA(fFind, &data), ++index) {
    isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Leaves out "." and ".." as well as every other name that starts with a dot.
    if (data.cFileName[0] == '.') continue;
    if (data.dwFileAttributes &
        (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY))
      continue;
    if (isFolder && !includeFolders) continue;
    // Entries that cannot become a specification are skipped, like unresolvable shortcuts.
    if (PathToFileSpec((folder + data.cFileName).c_str(), spec, true) != noErr) continue;
    if (!ResolveShortcutSpec(spec)) continue;
    return true;
  }
  // The handle is closed at the end, so the next call starts a new enumeration even when index is
  // above 1.
  if (fFind != INVALID_HANDLE_VALUE) FindClose(fFind);
  fFind = INVALID_HANDLE_VALUE;
  return false;
}
