// The files that keep the user's settings between runs: the preferences file with its backup,
// the browser-state, column-width, movie-cache and launch-count files, and the movie
// compression block of the installation's keyed data file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "application/SavedWindowFrame.h"
#include "framework/core/LFile.h"
#include "platform/quicktime/MacTypes.h"

class TKeyedDataFile;
class TPreferences;
class TValueList;

// File names (string list 5000) and the compression block's keys and tag.
enum : SInt16 {
  kUserFolderNames = 5000,
  kPreferencesFileItem = 3,
  kBrowserStateFileItem = 10,
  kColumnWidthFileItem = 11,
  kMovieCacheFileItem = 13,
  kLaunchCountFileItem = 14,
};
inline constexpr SInt32 kCompressionBlockKeyA = 'gPRF';
inline constexpr SInt32 kCompressionBlockKeyB = 134;
inline constexpr SInt32 kCompressionTag = 'WN32';

// Whom a full preference list is for: this machine's preferences file or dialog, or a dome peer,
// whose lists never hold the account password.
enum class EPreferenceAudience { kThisMachine, kDomePeer };

// The floating windows' and dialogs' saved frames: list 10071 items 5 to 21.
enum : SInt16 {
  kWindowFrameKeys = 10071,
  kFirstWindowFrameItem = 5,
  kLastWindowFrameItem = 21,
  kPreferencesDialogFrameItem = 10,
  kEphemerisGeneratorFrameItem = 20,
};

// The validation rules of the values read, in order; each value that breaks one takes its
// factory value and the others stand. Answers how many were mended.
int ValidatePreferences(TPreferences& record);

class TPreferenceFiles {
 public:
  TPreferenceFiles();
  ~TPreferenceFiles();

  // The preferences file in the edition's preferences folder (made when asked).
  LFile LocatePreferencesFile(bool create) const;
  // The file of string list 5000 item `item` there.
  LFile LocateFile(SInt16 item, bool create) const;
  // The preferences file's backup: its path with the suffix of string list 10000 item 7.
  LFile BackupFile() const;

  // What start-up reads: the preferences file; when it is missing the factory preferences file
  // of the data folder's defaults (string list 5001 item 7); when that is missing too, an
  // empty list. Damaged text raises LException.
  std::unique_ptr<TValueList> LoadStartupList() const;

  // Reads the list into the record (main file values, validation, the logging switches off),
  // then the browser-state file over it, the column-width and movie-cache files and the
  // compression block of the keyed data file when that is open. A value that breaks a rule
  // takes its factory value after the preferences file as it was read went to the backup.
  void GetPreferences(TPreferences& record, const TValueList* list);
  // After the layer handlers exist: the window frames, then the home location's keys. Nothing
  // for a null list.
  void GetPostLayerPreferences(const TValueList* list);

  // Every preference the preferences file keeps: the record, the other subsystems' settings,
  // the help settings; reading ends with the validation (answers how many values were mended).
  int ReadAllPreferences(TPreferences& record, const TValueList& list);
  // The same into the list, whose write permission the caller has switched on. A list for a
  // dome peer leaves out the account password.
  void WriteAllPreferences(const TPreferences& record, TValueList& list,
                           EPreferenceAudience audience = EPreferenceAudience::kThisMachine) const;
  // The 17 frames, read in the order 5, 10, 6, 7, 8, 15, 9, 21, 11 .. 14, 16 .. 20.
  void ReadWindowFrames(const TValueList& list);
  void WriteWindowFrames(TValueList& list) const;
  // The frame of list 10071 item 5 to 21 (windows store theirs here as they close).
  SavedWindowFrame& GetWindowFrame(SInt16 item);

  // The factory reset: every field's factory value (the rows that keep theirs aside), the
  // layer handlers', help, options and plug-in settings, the factory files copied (force: over
  // the user's copies), the edition's values, then the factory preferences file over the
  // record. The frame rate follows the machine's physical memory.
  void FactoryDefaultPrefs(TPreferences& record, bool force);
  // Backup, then the preferences file (keys no reader knows survive), the browser-state file
  // with the side-panel sizes, the launch count, the side lists and the compression block.
  void WritePreferencesFile(const TPreferences& record);

  // Step 12 of the factory reset: the factory files of the data folder's defaults replace the
  // user's copies (each written beside its target, then renamed into place). A file is copied
  // only when its source exists, so a missing source never costs the user's file.
  void CopyFactoryFiles(bool force) const;

  // Start-up reads the launch count; every write adds one.
  void ReadLaunchCount();
  SInt32 GetLaunchCount() const { return fLaunchCount; }

  TValueList& BrowserStates() { return *fBrowserStates; }
  TValueList& ColumnWidths() { return *fColumnWidths; }
  TValueList& MovieCache() { return *fMovieCache; }

  // The movie compression settings; none when the block is missing, lacks its tag or content.
  bool HasCompressionSettings() const { return fHasCompression; }
  const std::vector<UInt8>& GetCompressionSettings() const { return fCompression; }
  void SetCompressionSettings(const std::vector<UInt8>& bytes);
  void SetKeyedDataFile(TKeyedDataFile* file) { fKeyedDataFile = file; }

 private:
  static std::unique_ptr<TValueList> LoadOrEmpty(const LFile& file);
  void ReadCompressionBlock();

  SavedWindowFrame fWindowFrames[kLastWindowFrameItem - kFirstWindowFrameItem + 1];
  std::unique_ptr<TValueList> fBrowserStates;
  std::unique_ptr<TValueList> fColumnWidths;
  std::unique_ptr<TValueList> fMovieCache;
  std::unique_ptr<TValueList> fLaunchCountList;
  SInt32 fLaunchCount = 0;
  std::vector<UInt8> fCompression;
  bool fHasCompression = false;
  TKeyedDataFile* fKeyedDataFile = nullptr;
};
