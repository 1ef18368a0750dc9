// The registry of the application's layer handlers: it builds the built-in ones, scans the data
// folder (description files and data files by their first byte), hands every situation its
// layers and walks the handlers in ascending order key.
#pragma once

#include <map>
#include <vector>

#include "platform/quicktime/MacTypes.h"

class LFile;
class LString;
class TDatabaseMenuItem;
class TLayerHandler;
class TPlanetDI;
class TSituation;
class TSplashScreen;
class TValueList;

// Custom data sets are opened only while the dynamic command counter is below this.
constexpr SInt32 kLastCustomDataCommand = 5400;

// The first byte of a data file: what it holds.
enum : UInt8 {
  kSolarSystemData = 2,
  kImageSetData = 6,
  kHubbleData = 7,
  kMessageData = 8,
  kHipparcosTychoData = 10,
  kCustomData = 11,
  k3dData = 12,
};

class TLHList {
 public:
  TLHList() = default;
  // Deletes every registered handler.
  virtual ~TLHList();
  TLHList(const TLHList&) = delete;
  TLHList& operator=(const TLHList&) = delete;

  // The start-up: built-in handlers, the data-folder scan, the preferences, the solar-system
  // database (without one: the alert and exit code 1), the preferences again.
  virtual void Initialize(const TValueList& preferences, TSplashScreen* splash);

  // Registers a handler (owned; none and one already registered are ignored): the newest of an
  // id is the one FindHandler finds; the ordered walks visit every one, equal keys in
  // registration order.
  void AddHandler(TLayerHandler* handler);
  TLayerHandler* FindHandler(SInt32 id) const;
  // One layer per handler that makes one, appended to the situation in order.
  void CreateLayersForSituation(TSituation* situation);
  void ResetCursor();
  TLayerHandler* NextHandler();

  void AddDatabaseMenuItems(std::vector<TDatabaseMenuItem*>& items);
  void RegisterObjectTypes();
  void SaveAllOptionsAsDefault();
  void RevertAllOptions();
  void WritePreferences(TValueList& preferences);
  void ReadPreferences(const TValueList& preferences);
  void SetDefaultPreferences();

  // The steps of the start-up.
  void CreateBuiltInHandlers();
  void ScanDataFolder(TSplashScreen* splash);
  void ReadDescriptionFile(const LFile& file, TSplashScreen* splash);
  void ReadDescriptionList(const TValueList& list, TSplashScreen* splash, const LFile& file);
  void OpenDataFile(const LFile& file, TSplashScreen* splash);

  // The notice of a message file: the text with its first '*' replaced by the file's name.
  static void MakeNoticeText(LString& text, const LString& fileName);

  TPlanetDI* GetPlanetDataInterface() const { return fPlanetDataInterface; }
  // Every registered handler in ascending order key.
  std::vector<TLayerHandler*> GetHandlersInOrder() const;

 private:
  template <typename F>
  void ForEachHandler(F f) const {
    for (const auto& entry : fOrderMap) f(entry.second);
  }

  TPlanetDI* fPlanetDataInterface = nullptr;
  std::map<SInt32, TLayerHandler*> fIDMap;
  std::multimap<SInt32, TLayerHandler*> fOrderMap;
  std::multimap<SInt32, TLayerHandler*>::iterator fCursor = fOrderMap.end();
};
