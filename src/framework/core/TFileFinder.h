// File types from names, and the enumeration of a folder into file specifications.
#pragma once

#include "platform/quicktime/QTFiles.h"
#include "platform/win32/WinTypes.h"

class LFile;
class LString;

// The four-character type of a name from its ending (upper-cased, first match of the table
// wins); 0 when none matches.
FourCharCode ExtensionToFileType(const LString& name);
FourCharCode ExtensionToFileType(const char* name);
FourCharCode GetFileTypeOfSpec(const SFileSpec& spec);
FourCharCode GetFileTypeOfFile(const LFile& file);

class TFileFinder {
 public:
  TFileFinder();
  ~TFileFinder();
  TFileFinder(const TFileFinder&) = delete;
  TFileFinder& operator=(const TFileFinder&) = delete;

  // Loads the program's document extensions (run once at start-up).
  static void Init();

  // The next entry of folderPath (a new enumeration when index is 1): hidden, system and
  // temporary entries, names starting with '.', folders unless asked for, and shortcuts that
  // cannot be resolved are skipped, each adding 1 to index. False when the entries run out.
  bool FindNext(SInt32& index, const char* folderPath, SFileSpec& spec, bool includeFolders,
                bool& isFolder);

 private:
  HANDLE fFind;
};
