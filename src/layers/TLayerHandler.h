// One kind of sky content for the whole application: its data, its current and default
// options and the layers it makes for each situation. The registry (TLHList) owns every handler.
#pragma once

#include <vector>

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

class LFileStream;
class TDatabaseMenuItem;
class TLayer;
class TOptions;
class TSelection;
class TSituation;
class TSplashScreen;
class TValueList;

// The first of the command numbers that handlers made at run time take, three each.
constexpr SInt32 kFirstDynamicCommand = 5220;

class TLayerHandler {
 public:
  TLayerHandler(SInt32 id, SInt32 order);
  // Deletes both options objects.
  virtual ~TLayerHandler();
  TLayerHandler(const TLayerHandler&) = delete;
  TLayerHandler& operator=(const TLayerHandler&) = delete;

  // Handler-level preferences; nothing in the base.
  virtual void ReadPreferences(const TValueList& preferences);
  virtual void WritePreferences(TValueList& preferences);
  virtual void SetDefaultPreferences();
  // This handler's layer for a situation, or none.
  virtual TLayer* CreateLayer(TSituation* situation) = 0;
  // A text file of the data folder; a handler that takes it keeps the stream and answers true.
  virtual bool AdoptTextFile(LFileStream* stream, TSplashScreen* splash);
  // The option transfers between the current and the default options (13000 follows; fading is
  // off meanwhile); nothing when either is missing.
  virtual void RevertOptions();
  virtual void SaveOptionsAsDefault();
  virtual void GetOptions(TOptions*& current, TOptions*& defaults);
  virtual void AddDatabaseMenuItems(std::vector<TDatabaseMenuItem*>& items);
  virtual void CollectAllObjects(std::vector<TSelection*>& objects);
  // Marks the object types of this handler's objects as used ('xxxx' in the base).
  virtual void RegisterObjectTypes();

  SInt32 GetID() const { return fID; }
  SInt32 GetOrder() const { return fOrder; }
  SInt32 GetToggleCommand() const { return fToggleCommand; }
  SInt32 GetSecondCommand() const { return fSecondCommand; }
  SInt32 GetThirdCommand() const { return fThirdCommand; }
  void GetName(LStr255& name) const { name = fName; }
  // The name as the language translator gives it for display.
  void GetTranslatedName(LStr255& name) const;
  // The template (10124, 3) with its first '*' replaced by the name, cut to 32 characters by
  // shortening the name.
  void GetFolderName(LStr255& name) const;
  // The same from a given template and name.
  static void MakeFolderName(const LString& folderTemplate, const LString& handlerName,
                             LStr255& name);
  TOptions* GetCurrentOptions() const { return fCurrentOptions; }
  TOptions* GetDefaultOptions() const { return fDefaultOptions; }

  // The application-wide counter of dynamic command numbers (5220 at start).
  static SInt32 GetDynamicCommandCounter();
  static void SetDynamicCommandCounter(SInt32 value);

 protected:
  // Handlers made at run time take the counter's next three numbers as their commands.
  void TakeDynamicCommands();

  SInt32 fToggleCommand = 0;
  SInt32 fSecondCommand = 0;
  SInt32 fThirdCommand = 0;
  SInt32 fID;
  SInt32 fOrder;
  LStr255 fName;
  TOptions* fCurrentOptions = nullptr;
  TOptions* fDefaultOptions = nullptr;
};

// An id for a data set made at run time: the microsecond counter's low 16 bits above the low
// 16 bits of the universal time in seconds since 1904 (365-day years, 30-day months). Not
// guaranteed unique.
SInt32 MakeUniqueLayerId();
// The same from given counts (tests).
SInt32 MakeUniqueLayerId(UInt32 microseconds, SInt32 year, SInt32 month, SInt32 day, SInt32 hour,
                         SInt32 minute, SInt32 second);
