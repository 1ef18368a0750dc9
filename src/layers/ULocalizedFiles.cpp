#include "layers/ULocalizedFiles.h"

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "platform/quicktime/QTResources.h"

namespace {

// The name suffix (item 1) and folder (item 2) of the default and of the current language.
constexpr SInt16 kDefaultLanguage = 5021, kCurrentLanguage = 5022;

// A sub-folder joined with a language folder: "/S/F" when both are given, else the one given.
LStr255 JoinFolders(const LString& subFolder, const LString& languageFolder) {
  if (subFolder.GetLength() == 0) return LStr255(languageFolder);
  if (languageFolder.GetLength() == 0) return LStr255(subFolder);
  LStr255 joined("/");
  joined += subFolder;
  joined += '/';
  joined += languageFolder;
  return joined;
}

// Read from the resource chain each time, not from the string-list cache: the current
// language's list is the one a translation lays over the program's.
LStr255 LanguageString(SInt16 listID, SInt16 index) {
  Str255 text;
  GetIndString(text, listID, index);
  LStr255 result;
  result.AssignPString(text);
  return result;
}

}  // namespace

OSErr LocateLocalizedFile(SInt16 kind, const LString& subFolder, const LString& baseName,
                          const LString& tail, LFile& out, bool create, bool useDefaultSuffix) {
  const LStr255 defaultSuffix = LanguageString(kDefaultLanguage, 1);
  const LStr255 defaultFolder = LanguageString(kDefaultLanguage, 2);
  const LStr255 currentSuffix = LanguageString(kCurrentLanguage, 1);
  const LStr255 currentFolder = LanguageString(kCurrentLanguage, 2);
  OSErr err = fnfErr;
  if (!(currentSuffix == defaultSuffix) || !(currentFolder == defaultFolder)) {
    LStr255 name(baseName);
    name += '-';
    name += currentSuffix;
    name += tail;
    err = LocateFileInStandardFolder(kind, JoinFolders(subFolder, currentFolder), name, out, false);
    if (err != noErr) err = LocateFileInStandardFolder(kind, subFolder, name, out, false);
    if (err != noErr) {
      LStr255 folder(subFolder);
      folder += '-';
      folder += currentFolder;
      LStr255 plain(baseName);
      plain += tail;
      err = LocateFileInStandardFolder(kind, folder, plain, out, false);
    }
  }
  if (err == noErr) return noErr;
  LStr255 name(baseName);
  if (useDefaultSuffix && defaultSuffix.GetLength() > 0) {
    name += '-';
    name += defaultSuffix;
  }
  name += tail;
  return LocateFileInStandardFolder(kind, JoinFolders(subFolder, defaultFolder), name, out, create);
}
