// One handler's content in one situation: its own options, drawing into a scene, picking,
// searching and the option commands.
#pragma once

#include <vector>

#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"

class TFontFace;
class TLayerHandler;
class TOptions;
class TScene;
class TSearchQuery;
class TSelection;
class TSelectionList;
class TSituation;

// The options objects of a situation, its own first.
class TOptionsList;

class TLayer {
 public:
  // Takes the handler's id and order key.
  TLayer(TSituation* situation, TLayerHandler* handler);
  // Deletes its options.
  virtual ~TLayer();
  TLayer(const TLayer&) = delete;
  TLayer& operator=(const TLayer&) = delete;

  virtual void CollectOptions(TOptionsList& list);
  virtual bool AdjustCursor(TScene* scene, FPoint point, UInt32 modifiers);
  virtual void PrepareDraw(TScene* scene, const FRect& view, bool interactive);
  virtual void Draw(TScene* scene, const FRect& view, bool interactive) = 0;
  virtual double GetLimitingValue(TScene* scene, SInt16 level);
  virtual bool IsVisible(bool interactive);
  virtual TSelection* PickObject(TScene* scene, FPoint point, double radius, bool force);
  virtual void CollectObjects(TSelectionList& list, TScene* scene, FPoint point, double radius);
  virtual void SearchEntry(const TSearchQuery& query, TSelectionList& results);
  virtual void Search(const TSearchQuery& query, TSelectionList& results);
  virtual void SearchFallback(const TSearchQuery& query, TSelectionList& results);
  virtual bool IsSearchable();
  // The handler's current options take this layer's (fading off meanwhile), then 13000.
  virtual void StoreOptionsInHandler(TSituation* situation);
  // This layer's options take the handler's current ones (fading as the setting says), then
  // 13000.
  virtual void ResetOptionsFromHandler(TSituation* situation, bool flag);
  // The font of label options, else none.
  virtual TFontFace* GetLabelFont();
  virtual void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                               unsigned char* text);
  virtual bool HandleCommand(SInt32 command);
  virtual void SetScene(TScene* scene, bool flag);
  // The handler's name as a section title of the developer floater, when it is open.
  virtual void ShowHandlerName();
  // The developer floater's rows of this layer, when it is open and the layer is on.
  virtual void FillDebugFloater();
  virtual void ReleaseCaches();

  TLayerHandler* GetLayerHandler() const { return fHandler; }
  // Makes the label font current at the scale, when there is one.
  void ApplyLabelFont(double scale);

  SInt32 GetOrder() const { return fOrder; }
  SInt32 GetSearchOrder() const { return fSearchOrder; }
  SInt32 GetID() const { return fID; }
  TOptions* GetOptions() const { return fOptions; }
  TSituation* GetSituation() const { return fSituation; }
  TScene* GetScene() const { return fScene; }
  double GetTotalDrawTime() const { return fTotalDrawTime; }

 protected:
  SInt32 fOrder;
  SInt32 fSearchOrder = 4000;
  TOptions* fOptions = nullptr;
  SInt32 fID;
  TSituation* fSituation;
  TScene* fScene = nullptr;
  TLayerHandler* fHandler;
  double fTotalDrawTime = 0.0;
};
