// The options machinery, as far as undo uses it: the layer handlers keep one set of options
// that the situation's layers (or the application-wide options) give to them and take back,
// and that is written to and read from streams.
#pragma once

#include <map>
#include <memory>

#include "layers/TOptions.h"
#include "platform/quicktime/MacTypes.h"

class LFile;
class LStr255;
class LStream;
class TLHList;
class TSituation;
class TSituationOptions;
class TValueList;

// The option files: 0 the appearance file (flagged values: fonts, colours), 1 the view-defaults
// file (unflagged values: switches, brightness), 2 both (start-up; presets hold both kinds).
enum : SInt16 { kAppearanceOptionsFile = 0, kViewDefaultsFile = 1, kBothOptionsFiles = 2 };

class UOptions {
 public:
  // Every layer of the situation gives its options to its handler.
  static void StoreLayerOptionsInHandlers(TSituation* situation);
  // Every layer takes its handler's options back; then the change is broadcast.
  static void ResetLayerOptionsFromHandlers(TSituation* situation, bool flag);
  // The same two steps for the application-wide options.
  static void StoreGlobalOptionsInHandlers();
  static void ResetGlobalOptionsFromHandlers();

  // The handlers' options; format 33 is a 32-bit count, then key and value pairs (32-bit
  // each). Reading a count the stream cannot hold throws -19 and changes nothing.
  static void WriteHandlerOptions(LStream& stream, SInt32 format);
  static void ReadHandlerOptions(LStream& stream, SInt32 format);

  // The application-wide options and the handlers' set.
  static std::map<SInt32, SInt32>& GlobalOptions();
  static std::map<SInt32, SInt32>& HandlerOptions();

  // The registry of every handler's options: the current list (what new views start with) and
  // the default list, element i of both of one owner: the situation's own pair first, then each
  // handler's in registry order. Reads the option files (factory settings where none exist),
  // writes the appearance file and keeps the result as the defaults.
  explicit UOptions(TLHList& registry);
  ~UOptions();
  UOptions(const UOptions&) = delete;
  UOptions& operator=(const UOptions&) = delete;

  const TOptionsList& GetCurrentList() const { return fCurrent; }
  const TOptionsList& GetDefaultList() const { return fDefaults; }
  // Current to default (the situation's pair and every handler), and back.
  void SaveAllAsDefaults();
  void RevertAllToDefaults();
  void SetDefaultsToFactory();
  // The current list as a chunk list (read without a situation) and as value-list entries.
  void WriteCurrentChunks(LStream& stream, SInt32 version) const;
  void ReadCurrentChunks(LStream& stream, SInt32 version);
  void WriteCurrentToValueList(TValueList& list) const;
  void ReadCurrentFromValueList(const TValueList& list);

  // The name of the view-defaults or the appearance file (with the options extension).
  static void GetOptionsFileName(LStr255& out, bool viewDefaults);
  // Type 2 reverts to the factory settings, reads the appearance and the view-defaults file
  // (those that exist) and keeps the result as the defaults; type 0 reads the appearance file,
  // type 1 the view-defaults file.
  void LoadOptionFiles(SInt16 type);
  // Type 1 or 2 writes the view-defaults file and keeps the current options as the defaults;
  // type 0 or 2 writes the appearance file. Answers 0 or the first error (that file as it was).
  SInt32 SaveOptionFiles(SInt16 type);
  // Writes the current options with the write permissions of the file type, beside the file
  // and then in its place; 0 or the error (the old file stays whole).
  SInt32 WriteOptionsFile(const LFile& file, SInt16 type) const;
  // Reads a documents' chunk list (versions 2 to 20) or any value list into the current
  // options. Errors are caught: an alert (10030, 5 for -49, else 6) while the application is
  // active, none for a missing file. Answers 0 or the error.
  SInt32 LoadOptionsFile(const LFile& file, bool revertFirst);

 private:
  TOptionsList fCurrent;
  TOptionsList fDefaults;
  TLHList& fRegistry;
  std::unique_ptr<TSituationOptions> fSituationCurrent;
  std::unique_ptr<TSituationOptions> fSituationDefault;
};

// The registry start-up made, or none.
extern UOptions* gUOptions;

// The file of that name in the edition's sub-folder of the user's folder: 0, or -43 when it does
// not exist (and is not created).
OSErr LocateUserEditionFile(const LString& name, LFile& out, bool create);
