// The reference to one selectable sky object: the layer it belongs to, a catalogue sub id, a
// display name, the fade of its marker, the pick distance, the scene flags and a cached
// description, and the virtual interface every kind of object answers. The base never
// computes a position: it asks the subclass.
#pragma once

#include <string>
#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/core/LString.h"
#include "framework/core/TArray.h"
#include "graphics/QDColour.h"
#include "graphics/TFontFace.h"
#include "layers/FadeState.h"
#include "platform/quicktime/MacTypes.h"
#include "selection/TMenuBuilderMixin.h"
#include "utilities/FGeometry.h"
#include "utilities/TCartesian.h"

class LFile;
class LStream;
class TChooserAtom;
class TInfoAtom;
class TLanguageTranslator;
class TProjector;
class TScene;
class TSituation;
class TValueList;

typedef SInt32 AtomTypeT;

// 10400: a selection is being destroyed (a TSelectionMessage with the selection and no
// situation).
enum : SInt32 { kMsgSelectionDestroyed = 10400 };

// Sentinels of unknown values, compared exactly.
constexpr double kUnknownMagnitude = -9999;
constexpr double kUnknownAngularSize = -999;
constexpr double kUnknownDistance = -1;
constexpr double kNotPicked = -999999.9;

class TSelection : public LBroadcaster, public TMenuBuilderMixin {
 public:
  TSelection(SInt16 subID, SInt32 layerID, SInt32 orderKey);
  // Broadcasts 10400, then frees the name and the description cache.
  ~TSelection() override;
  TSelection& operator=(const TSelection&) = delete;

  // The interface in its slot order.
  virtual FourCharCode GetClassID() const { return 'Sele'; }
  virtual TSelection* Clone() const = 0;
  virtual void WriteToStream(LStream& stream) const;
  virtual void WriteToValueList(TValueList& list, SInt32 entry) const;
  virtual bool IsAvailable(TScene* scene) const;
  virtual bool DrawHoverInfo(TScene* scene, TArray<TChooserAtom*>* choosers, float mouseV,
                             float mouseH, void* target);
  virtual bool DrawHUDText(TScene* scene, TArray<TChooserAtom*>* choosers, const FPoint& point);
  virtual void BuildInfoAtoms(TSituation* situation, TArray<TInfoAtom*>& atoms);
  virtual void AddInfoAtom(AtomTypeT atomType, TSituation* situation, TArray<TInfoAtom*>& atoms);
  virtual void GetInfoAtomText(AtomTypeT atomType, TSituation* situation, LString& text,
                               TInfoAtom* atom, bool formatted);
  virtual void WriteObjectInfoXML(TSituation* situation, std::string& out,
                                  const TArray<AtomTypeT>& atomTypes, bool formatted);
  virtual void ReservedOperation(void* first, void* second);
  virtual void DrawMarker(TScene* scene, const QDColour& colour);
  virtual void BindImageTexture();
  virtual TFontFace GetLabelFont(TScene* scene) const;
  virtual bool GetLabelRect(TScene* scene, SInt32& width, SInt32& ascent, SInt32& lower,
                            SInt32& leading, FPoint& anchor);
  virtual bool GetScreenPoint(TScene* scene, FPoint& point, double& radius);
  virtual void GetZoomField(TScene* scene, double& first, double& second);
  virtual void MakeDescriptionList(TSituation* situation, void* list);
  virtual void AddContextMenuItems(TScene* scene, void* unused, void* entries,
                                   bool withoutIndicators);
  virtual bool DoContextCommand(TScene* scene, SInt32 command);
  virtual void GoTo(TScene* scene);
  virtual bool HasImage(TSituation* situation);
  virtual void ShowImage(TScene* scene);
  virtual bool CanBeCentred() const { return true; }
  // Metres; -1 when unknown.
  virtual double GetDistance(TSituation* situation);
  virtual bool IsInView(TScene* scene, FPoint& point);
  // Equatorial J2000.
  virtual void GetPositionVector(TSituation* situation, TCartesian& out) = 0;
  // Longitude, latitude and radius in the frame.
  virtual void GetPositionInFrame(TSituation* situation, SInt32 frameType, TCartesian& out);
  // The unit direction; a zero vector stays zero.
  virtual void GetDirection(TCartesian& out, TSituation* situation);
  virtual bool GetOwnPosition(TCartesian& out, TSituation* situation);
  virtual void GetCatalogueName(LString& out, TSituation* situation);
  virtual double GetMagnitude(TSituation* situation);
  virtual double GetMagnitudeWithFlags(TSituation* situation, bool& known, bool& extended);
  virtual bool IsExtendedObject() const;
  virtual double GetAngularSize(TSituation* situation);
  // True when the first character is a Greek-letter code to draw in the "Symbol" font.
  virtual bool GetDisplayName(LString& out, TSituation* situation, bool spellOut);
  virtual void GetLabel(LString& out);
  virtual void GetTranslatedLabel(LString& out);
  virtual void GetName(LString& out, TSituation* situation);
  virtual void GetNameFor(LString& out, TSituation* situation);
  virtual double GetOrbitalElementValue(TSituation* situation);
  virtual void GetTypeName(LString& out);
  virtual FourCharCode GetObjectType() const { return 'xxxx'; }
  virtual SInt16 GetSubID() const { return fSubID; }
  virtual double GetIlluminatedPercent(TSituation* situation);
  virtual SInt32 GetConstellation(TSituation* situation);
  virtual SInt32 GetCatalogueNumber() const { return 0; }
  virtual bool IsSolarSystemObject() const { return false; }
  virtual bool GetScale(TSituation* situation, double& scale);
  virtual UInt32 GetKey(TSituation* situation) = 0;
  virtual void GetHandlerName(LString& out);
  virtual bool GetAlternativeName(LString& out);
  virtual SInt32 CountLogEntries(TSituation* situation);
  virtual bool HasSatellites() const { return false; }
  virtual bool HasFeatureList() const { return false; }
  virtual bool IsSameAs(const TSelection& other) const = 0;
  virtual bool HasDescription(TSituation* situation);
  virtual bool LookUpDescription(TSituation* situation, const UInt16** text, SInt32* length,
                                 bool longText);
  virtual bool GetCachedDescription(TSituation* situation, const char** text, SInt32* length);
  virtual bool HasDescriptionFile(TSituation* situation);
  virtual bool FindDescriptionFile(LFile& out, TSituation* situation);
  virtual SInt32 ComputeRiseTransitSet(TSituation* situation, double& rise, double& transit,
                                       double& set, double threshold, bool fast);
  virtual bool GetRiseSetTimes(TSituation* situation, SInt16 listID, double& riseJD,
                               LString& riseText, double& transitJD, LString& transitText,
                               double& setJD, LString& setText, bool timeFormat, SInt32& result,
                               bool fast);
  virtual bool GetRiseSetText(TSituation* situation, LString& text, bool fast);
  virtual bool IsObservableTonight(TSituation* situation);
  virtual bool IsFixedObject() const { return true; }

  // Plain operations.
  SInt32 GetLayerID() const { return fLayerID; }
  SInt32 GetOrderKey() const { return fOrderKey; }
  // Null clears the name; longer texts are cut to 255 characters.
  void SetName(const unsigned char* name);
  void SetName(const LString& name) { SetName(name.CharAt(0)); }
  // The description becomes the old one followed by the prefix and the text (UTF-16 units).
  void AppendDescription(const UInt16* text, SInt32 length, const UInt16* prefix,
                         SInt32 prefixLength);
  const UInt16* GetDescriptionText() const { return fDescriptionText; }
  SInt32 GetDescriptionLength() const { return fDescriptionLength; }
  bool HasStoredDescription() const { return fHasDescription; }
  bool IsDescriptionLookedUp() const { return fDescriptionLookedUp; }
  // Switches the object's layer in the situation on or off; nothing without such a layer.
  void SetLayerOn(TSituation* situation, bool on);
  // The window point of the position; true when in front and inside the scene's frame.
  bool GetWindowPoint(TScene* scene, FPoint& point, bool& inFront);
  // Name, point, symbol flag, radius and magnitude x 100 of the object's label.
  bool GetLabelData(TScene* scene, LString& name, FPoint& point, bool& symbol, double& radius,
                    SInt32& magnitude100);

  FadeState fFade;
  bool fCentreFlag = false;
  SInt32 fLockMode = 0;
  bool fSceneFlag = false;
  bool fImagesAllowed = true;
  double fPickDistance = kNotPicked;

  // The translator the names, labels, types and handler names go through (the application's;
  // none: texts stay as they are).
  static void SetTranslator(const TLanguageTranslator* translator);
  // The text through the translator under the category (10107, index).
  static void Translate(SInt16 categoryIndex, LString& text);

 protected:
  // Copies the fade's on flag, ids, order key, images flag, name and pick distance; the scene
  // flags start cleared and the description cache empty.
  TSelection(const TSelection& other);
  // The base of a saved form: from the stream after its class id, or, without a stream, from
  // the value-list entry being read (see USelectionStorage.h). Sub id and order key are 0.
  explicit TSelection(LStream* stream);

  SInt16 fSubID;
  bool fHasDescription = true;
  bool fDescriptionLookedUp = false;
  UInt16* fDescriptionText = nullptr;
  SInt32 fDescriptionLength = 0;
  char* fNarrowDescription = nullptr;
  SInt32 fNarrowDescriptionLength = 0;
  SInt32 fOrderKey;
  SInt32 fLayerID;
  unsigned char* fName = nullptr;
};

// Whether a newly picked candidate replaces the best one so far.
bool IsBetterPick(TSelection* best, TSelection* candidate, TSituation* situation);
// The same rule on raw numbers, without the extended-object test.
bool IsBetterPickCandidate(double bestDistance, double bestMagnitude, double candidateDistance,
                           double candidateMagnitude, const TProjector* projector);
// The first object a searchable layer of the situation finds by its whole name, restricted to
// the type ('xxxx' for any); owned by the caller; null when none.
TSelection* FindObjectByName(const LString& name, TSituation* situation, FourCharCode type);
// A 32-bit key of a direction: the high halves of x and y scaled to 32 bits.
UInt32 PositionKey(const TCartesian& v);
