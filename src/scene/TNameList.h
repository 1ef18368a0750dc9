// A list of labels a layer or a selection hands to the scene for one frame: the font, colour,
// kind, layer and pass class they share, and each label's point, text and placement hints,
// kept in ascending priority (smaller is more important) up to a maximum count. The scene lays
// the labels out, places them without overlap and draws those it could place.
#pragma once

#include <vector>

#include "framework/core/LString.h"
#include "graphics/QDColour.h"
#include "graphics/TFontFace.h"
#include "platform/quicktime/MacTypes.h"
#include "scene/TRotatedRect.h"
#include "utilities/FGeometry.h"

class TRealEstateRegistry;
class TScene;

// The label preferences the drawing reads (factory values), until the preference record
// carries them.
struct SLabelPreferences {
  bool markers = true;
  bool fading = true;
  bool rotated = false;
};
extern SLabelPreferences gLabelPreferences;

// The answers of AddName while the list is not full, and when nothing is left.
constexpr SInt32 kNoPriorityLimit = 0x7FFFFFFF;
constexpr SInt32 kNothingLeft = SInt32(-2147483647 - 1);

class TNameList {
 public:
  struct SName {
    FPoint point;  // the object's window point (the anchor)
    LStr255 text;
    SInt32 priority;
    bool symbolFont;  // the first character is a Greek letter drawn in the symbol face
    double radius;    // gap between the anchor and the text, in pixels
    UInt32 key;
    SInt32 sizeReduction;  // points below the list's font size
    bool mayMove;          // may try one alternative place
    double sizeFactor;     // this label's brightness
    // Layout and placement of the frame.
    TRotatedRect rect;
    bool rotatedLayout = false;
    SInt32 positionCode = 0;  // 0 no marker, 1 beside it, 2-3 moved down, 4-5 up, 6 on the left
    bool shown = true;
  };

  // passClass 6: drawn again after the planets layer (labels of order keys 10000 and beyond).
  TNameList(SInt32 maxCount, const TFontFace* font, const QDColour& colour, SInt32 kind,
            SInt32 layerID, SInt32 passClass, bool placed = true);

  // Inserts the label before those of equal or larger priority and drops the least important
  // one beyond the maximum count. Answers the priority above which offers are pointless: none
  // (0x7FFFFFFF) while the list is not full, else that of its last label (0x80000000 when
  // nothing is left).
  SInt32 AddName(const FPoint& point, const LString& text, SInt32 priority, bool symbolFont,
                 double radius, UInt32 key, SInt32 sizeReduction, bool mayMove, double sizeFactor);
  // The object's label is not drawn this frame (it is labelled by its own marker).
  void HideObject(SInt32 layerID, UInt32 key);

  // Lays every label out as an upright rectangle beside its anchor (to the left when it would
  // pass the view's right edge), or turned for dome and panorama views.
  void LayOut(TScene* scene);
  void LayOutRotated(TScene* scene, double (*angleAt)(TScene*, const FPoint&) = nullptr);
  // Moves a refused label clear of the colliding rectangle when it can; m is the marker room.
  static bool TryAlternative(SName& name, const TRotatedRect& colliding, double m);

  // Draws the shown labels, the fourth and later ones dimmer with label fading on.
  void DrawAll(TScene* scene, bool fromScenePass);
  // Draws one object's label.
  void DrawName(TScene* scene, UInt32 key);

  const std::vector<SName>& GetNames() const { return fNames; }
  std::vector<SName>& GetNames() { return fNames; }
  const TFontFace& GetFont() const { return fFont; }
  const QDColour& GetColour() const { return fColour; }
  SInt32 GetKind() const { return fKind; }
  SInt32 GetLayerID() const { return fLayerID; }
  SInt32 GetPassClass() const { return fPassClass; }
  SInt32 GetMaxCount() const { return fMaxCount; }
  bool IsPlaced() const { return fPlaced; }
  void SetDrawnByLayer() { fDrawnByLayer = true; }
  bool IsDrawnByLayer() const { return fDrawnByLayer; }
  double GetBrightness() const { return fBrightness; }
  void SetBrightness(double brightness) { fBrightness = brightness; }

 private:
  void DrawOne(TScene* scene, const SName& name, TFontFace& face, float& above, const FRect& frame,
               double scale, const QDColour& colour);

  SInt32 fMaxCount;
  TFontFace fFont;
  QDColour fColour;
  SInt32 fKind;
  SInt32 fLayerID;
  SInt32 fPassClass;
  bool fPlaced;
  bool fDrawnByLayer = false;
  double fBrightness = 1.0;
  std::vector<SName> fNames;
};

// The colour of the label at position (1 for the first) of a list of count labels: from the
// fourth on, dimmer (or, printing inverted, lighter) by (position - 3) / count.
QDColour FadedLabelColour(const QDColour& colour, SInt32 position, SInt32 count,
                          bool printingInverted);
// Ascending priority by a Shell sort with gaps 1, 4, 13, 40 ...
void SortDrawersByPriority(std::vector<TNameList::SName*>& names);
// Offers each label to the registry in order; a refused movable one tries its alternative
// once, and a label still refused is not shown.
void PlaceDrawers(std::vector<TNameList::SName*>& names, TRealEstateRegistry& registry,
                  double sizeScale);
