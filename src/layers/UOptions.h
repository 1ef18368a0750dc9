// The options registry: every layer handler's current and default options (and the situation's
// own pair), moving options between a situation's layers and the handlers, the two option files,
// presets and the options menus.
#pragma once

#include "layers/TOptions.h"
#include "platform/quicktime/MacTypes.h"

class LFile;
class LStr255;
class LStream;
class TLHList;
class TSituation;
class TSituationOptions;
class TXApplication;
class TValueList;

// The option files: 0 the appearance file (flagged values: fonts, colours), 1 the view-defaults
// file (unflagged values: switches, brightness), 2 both (start-up; presets hold both kinds).
enum : SInt16 { kAppearanceOptionsFile = 0, kViewDefaultsFile = 1, kBothOptionsFiles = 2 };

// Commands of the Presets menu: the Default item, saving a preset, opening an options file,
// and the presets themselves (4700 plus the index of the item they follow).
enum : SInt32 {
  kCmdDefaultPreset = 4501,
  kCmdSavePreset = 4503,
  kCmdPresetsMenu = 4505,
  kCmdOpenOptionsFile = 4506,
  kCmdSaveOptionsAsDefault = 4507,
  kCmdPresetBase = 4700,
  kCmdFirstPreset = 4701,
  kCmdLastPreset = 4749,
};

// Clears the application's fading switch for a scope and restores it afterwards, so that bulk
// assignments start no fades.
class StFadingOff {
 public:
  StFadingOff();
  ~StFadingOff();
  StFadingOff(const StFadingOff&) = delete;
  StFadingOff& operator=(const StFadingOff&) = delete;

 private:
  TXApplication* fApplication;
  bool fSaved = true;
};

class UOptions {
 public:
  // Fills the current and default lists (the situation's pair first, then each handler's in
  // registry order), adds the option menu items, reads the option files (factory settings where
  // none exist), writes the appearance file and keeps the result as the defaults.
  explicit UOptions(TLHList& registry);
  // Deletes the lists, not their elements.
  ~UOptions();
  UOptions(const UOptions&) = delete;
  UOptions& operator=(const UOptions&) = delete;

  // The situation's own options go to the current situation options (fading off), then every
  // layer gives its options to its handler.
  static void StoreLayerOptionsInHandlers(TSituation* situation);
  // The situation's own options and every layer's take the current ones back; then 10199 and
  // the situation is marked modified.
  static void ResetLayerOptionsFromHandlers(TSituation* situation, bool flag);
  // The registry's current options as a chunk list. Without a registry an empty list is
  // written, and reading passes over the chunks.
  static void WriteRegistryChunks(LStream& stream, SInt32 version);
  static void ReadRegistryChunks(LStream& stream, SInt32 version);

  const TOptionsList& GetCurrentList() const { return fCurrent; }
  const TOptionsList& GetDefaultList() const { return fDefaults; }
  // Current to default (the situation's pair and every handler), and back; fading off.
  void SaveAllAsDefaults();
  void RevertAllToDefaults();
  void SetDefaultsToFactory();
  // The current list as a chunk list (read without a situation, fading off) and as value-list
  // entries.
  void WriteCurrentChunks(LStream& stream, SInt32 version) const;
  void ReadCurrentChunks(LStream& stream, SInt32 version);
  void WriteCurrentToValueList(TValueList& list) const;
  void ReadCurrentFromValueList(const TValueList& list);
  // The default list's answer, without a situation (commands no window answered).
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) const;

  // The name of the view-defaults or the appearance file (with the options extension).
  static void GetOptionsFileName(LStr255& out, bool viewDefaults);
  // That file in the user's edition folder (made when create is true); 0, fnfErr or the error.
  static OSErr LocateOptionsFile(bool viewDefaults, LFile& out, bool create);
  // Type 2 reverts to the factory settings, reads the appearance and the view-defaults file
  // (those that exist) and keeps the result as the defaults; type 0 reads the appearance file,
  // type 1 the view-defaults file.
  void LoadOptionFiles(SInt16 type);
  // Type 1 or 2 writes the view-defaults file and keeps the current options as the defaults;
  // type 0 or 2 writes the appearance file. Answers 0 or the first error (that file as it was).
  SInt32 SaveOptionFiles(SInt16 type);
  // Writes the current options with the write permissions of the file type, beside the file
  // and then in its place, and rebuilds the Presets menu; 0 or the error (the old file stays
  // whole).
  SInt32 WriteOptionsFile(const LFile& file, SInt16 type) const;
  // Reads a documents' chunk list (versions 2 to 20) or any value list into the current
  // options. Errors are caught: an alert (10030, 5 for -49, else 6) while the application is
  // active, none for a missing file. Answers 0 or the error.
  SInt32 LoadOptionsFile(const LFile& file, bool revertFirst);

  // The Presets menu: the Default item, then the presets of the data folder's and then of the
  // user's presets folder (none at all without the data folder's), at most 49.
  static void BuildOptionsMenu();
  // Loads the preset of the Presets menu item with the command (reverting first); false when
  // no such preset file exists.
  bool LoadPreset(SInt32 command);
  // The Open dialog in the user's presets folder; true when a chosen file was read.
  bool OpenOptionsFile();
  // The Save dialog in the user's presets folder; the chosen file gets both kinds of options.
  // Answers 0, 1 when cancelled, or the write's error.
  SInt32 SavePresetAs();

 private:
  // The option menu items, group by group, with a separator after each group that added any.
  void BuildOptionGroups();

  TOptionsList fCurrent;
  TOptionsList fDefaults;
  TLHList& fRegistry;
  TSituationOptions* fSituationCurrent = nullptr;
  TSituationOptions* fSituationDefault = nullptr;
};

// The registry start-up made, or none.
extern UOptions* gUOptions;

// The file of that name in the edition's sub-folder of the user's folder: 0, or -43 when it does
// not exist (and is not created).
OSErr LocateUserEditionFile(const LString& name, LFile& out, bool create);
