// The planetarium's undoable actions on its situations, scenes, documents and images (see
// TToggler for how they exchange states).
//
// Every class takes its own arguments first, then the texts of its menu items in either form:
// (redo text, undo text, done) or (string list id, index, done).
#pragma once

#include "framework/core/TToggler.h"
#include "skylayers/TImageObject.h"
#include "time/TFlowingTime.h"
#include "utilities/TCartesian.h"

class LPane;
class LStream;
class TFastHandleStream;
class TLocation;
class TOrvaneDoc;
class TScene;
class TSelection;
class TSelectionList;
class TSituation;
class TValueList;

// The observer's location.
class TLocationAction : public TToggler {
 public:
  // Takes the location.
  TLocationAction(TSituation* situation, TLocation* location, const unsigned char* redoText,
                  const unsigned char* undoText, bool done);
  TLocationAction(TSituation* situation, TLocation* location, SInt16 listID, SInt16 index,
                  bool done);
  ~TLocationAction() override;
  FourCharCode GetActionCode() const override { return 'LOCA'; }
  void Toggle() override;

 private:
  TSituation* fSituation;
  TLocation* fLocation;
};

// The gaze and the scene's selection.
class TScrollAction : public TToggler {
 public:
  // Takes the selection (may be null).
  TScrollAction(TScene* scene, const TCartesian& gaze, TSelection* selection,
                const unsigned char* redoText, const unsigned char* undoText, bool done);
  TScrollAction(TScene* scene, const TCartesian& gaze, TSelection* selection, SInt16 listID,
                SInt16 index, bool done);
  ~TScrollAction() override;
  FourCharCode GetActionCode() const override { return 'SCRO'; }
  void Toggle() override;

 protected:
  TScene* fScene;
  TCartesian fGaze;
  TSelection* fSelection;
};

// The situation's selection list, then as TScrollAction.
class TScrollSelectAction : public TScrollAction {
 public:
  // Takes the selection and the list.
  TScrollSelectAction(TScene* scene, const TCartesian& gaze, TSelection* selection,
                      TSelectionList* list, const unsigned char* redoText,
                      const unsigned char* undoText, bool done);
  TScrollSelectAction(TScene* scene, const TCartesian& gaze, TSelection* selection,
                      TSelectionList* list, SInt16 listID, SInt16 index, bool done);
  ~TScrollSelectAction() override;
  FourCharCode GetActionCode() const override { return 'SELE'; }
  void Toggle() override;

 private:
  TSelectionList* fList;
};

// As TScrollAction, and the field of view.
class TZoomAction : public TScrollAction {
 public:
  TZoomAction(TScene* scene, const TCartesian& gaze, TSelection* selection, double horizontal,
              double vertical, const unsigned char* redoText, const unsigned char* undoText,
              bool done);
  TZoomAction(TScene* scene, const TCartesian& gaze, TSelection* selection, double horizontal,
              double vertical, SInt16 listID, SInt16 index, bool done);
  FourCharCode GetActionCode() const override { return 'ZOOM'; }
  void Toggle() override;

 private:
  double fHorizontal;
  double fVertical;
};

// The flowing time's step.
class TTimeStepAction : public TToggler {
 public:
  TTimeStepAction(TSituation* situation, const TTimeStep& step, const unsigned char* redoText,
                  const unsigned char* undoText, bool done);
  TTimeStepAction(TSituation* situation, const TTimeStep& step, SInt16 listID, SInt16 index,
                  bool done);
  FourCharCode GetActionCode() const override { return 'TSTE'; }
  void Toggle() override;

 private:
  TSituation* fSituation;
  TTimeStep fStep;
};

// The instant; the stored date is set within the edition's limits.
class TTimeAction : public TToggler {
 public:
  TTimeAction(TSituation* situation, double julianDate, const unsigned char* redoText,
              const unsigned char* undoText, bool done);
  TTimeAction(TSituation* situation, double julianDate, SInt16 listID, SInt16 index, bool done);
  FourCharCode GetActionCode() const override { return 'TIME'; }
  void Toggle() override;

 private:
  TSituation* fSituation;
  double fJulianDate;
};

// The options of every layer of a situation (none: the application-wide options), carried
// as an options stream of format 33.
class TOptionsAction : public TToggler {
 public:
  // Takes the stream and rewinds it.
  TOptionsAction(TSituation* situation, LStream* options, const unsigned char* redoText,
                 const unsigned char* undoText, bool done);
  TOptionsAction(TSituation* situation, LStream* options, SInt16 listID, SInt16 index, bool done);
  ~TOptionsAction() override;
  FourCharCode GetActionCode() const override { return 'SETT'; }
  void Toggle() override;

 private:
  TSituation* fSituation;
  LStream* fOptions;
};

// The whole state of a document, carried as its binary snapshot.
class TUberAction : public TToggler {
 public:
  // Takes the stream and rewinds it.
  TUberAction(TOrvaneDoc* document, TFastHandleStream* state, const unsigned char* redoText,
              const unsigned char* undoText, bool done);
  TUberAction(TOrvaneDoc* document, TFastHandleStream* state, SInt16 listID, SInt16 index,
              bool done);
  ~TUberAction() override;
  FourCharCode GetActionCode() const override { return 'UBER'; }
  void Toggle() override;

 private:
  TOrvaneDoc* fDocument;
  TFastHandleStream* fState;
};

// Two value lists applied to the situation in turn: performing applies `next`, undoing
// applies `after`.
class TValueListAction : public TToggler {
 public:
  // Takes both lists; a null one becomes an empty list (attribute 1, version 2).
  TValueListAction(TSituation* situation, TValueList* next, TValueList* after,
                   const unsigned char* redoText, const unsigned char* undoText, bool done);
  TValueListAction(TSituation* situation, TValueList* next, TValueList* after, SInt16 listID,
                   SInt16 index, bool done);
  ~TValueListAction() override;
  FourCharCode GetActionCode() const override { return 'VaAc'; }
  void Toggle() override;

  const TValueList* GetNextList() const { return fNext; }
  const TValueList* GetAfterList() const { return fAfter; }

 private:
  void MakeMissingLists();

  TSituation* fSituation;
  TValueList* fAfter;
  TValueList* fNext;
};

// The placement of an image on the sky; the pane showing it is redrawn at once.
class TImageEditAction : public TToggler {
 public:
  TImageEditAction(LPane* pane, TImageObject* image, const TImagePlacement& placement,
                   const unsigned char* redoText, const unsigned char* undoText, bool done);
  TImageEditAction(LPane* pane, TImageObject* image, const TImagePlacement& placement,
                   SInt16 listID, SInt16 index, bool done);
  FourCharCode GetActionCode() const override { return 'IMAG'; }
  void Toggle() override;

 private:
  LPane* fPane;
  TImageObject* fImage;
  TImagePlacement fPlacement;
};
