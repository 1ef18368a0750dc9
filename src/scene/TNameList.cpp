/*
 * Gives a TNameList its labels, lays them out, places them without overlap and draws them. AddName
 * keeps the labels sorted by priority and no longer than the maximum count. LayOut or
 * LayOutRotated then gives each label a rectangle from the font metrics at its reduced size.
 * SortDrawersByPriority and PlaceDrawers offer those rectangles to a real-estate registry; a
 * refused movable label gets one try through TryAlternative, and a label still refused is hidden.
 * DrawAll and DrawName draw the labels still shown, and each step reads the rect, positionCode and
 * shown fields set by the step before.
 */
#include "scene/TNameList.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "graphics/TTavroGDI.h"
#include "scene/TRealEstateRegistry.h"
#include "scene/TScene.h"
#include "utilities/UMarkerAndLabel.h"

// One instance shared by every list: LayOut reads the markers setting, and DrawAll and DrawOne
// read the fading setting.
SLabelPreferences gLabelPreferences;

namespace {
double Clamp(double x, double low, double high) {
  return std::min(std::max(x, low), high);
}

QDColour ScaledColour(const QDColour& colour, double factor) {
  QDColour scaled = colour;
  scaled.Scale(factor);
  return scaled;
}

struct SMetrics {
  float ascent = 0, descent = 0;
};

// Works on a copy, so face keeps its size; the metrics come from gGDI right after the copy is
// applied at the given size and scene scale.
SMetrics MetricsAt(const TFontFace& face, SInt32 size, double scale) {
  TFontFace sized;
  sized.CopyFrom(&face);
  sized.SetSize(size);
  sized.Apply(scale);
  FontInfo info{};
  gGDI.GetFontMetrics(info);
  return {float(info.ascent), float(info.descent)};
}
}  // namespace

TNameList::TNameList(SInt32 maxCount, const TFontFace* font, const QDColour& colour, SInt32 kind,
                     SInt32 layerID, SInt32 passClass, bool placed)
    : fMaxCount(maxCount),
      fColour(colour),
      fKind(kind),
      fLayerID(layerID),
      fPassClass(passClass),
      fPlaced(placed) {
  if (font) fFont.CopyFrom(font);
}

// Among equal priorities the newest label goes first. Example with a maximum of 2 holding
// priorities 5 and 9: adding 7 gives 5, 7, 9, drops 9 and answers 7. A maximum of zero or less
// drops the new label at once and answers kNothingLeft, and a list that has just become exactly
// full still answers kNoPriorityLimit.
SInt32 TNameList::AddName(const FPoint& point, const LString& text, SInt32 priority,
                          bool symbolFont, double radius, UInt32 key, SInt32 sizeReduction,
                          bool mayMove, double sizeFactor) {
  SName name;
  name.point = point;
  name.text = LStr255(text);
  name.priority = priority;
  name.symbolFont = symbolFont;
  name.radius = radius;
  name.key = key;
  name.sizeReduction = sizeReduction;
  name.mayMove = mayMove;
  name.sizeFactor = sizeFactor;
  // Before the first label of equal or larger priority.
  auto at = std::find_if(fNames.begin(), fNames.end(),
                         [priority](const SName& n) { return n.priority >= priority; });
  fNames.insert(at, std::move(name));
  if (SInt32(fNames.size()) > fMaxCount) {
    fNames.pop_back();
    return fNames.empty() ? kNothingLeft : fNames.back().priority;
  }
  return kNoPriorityLimit;
}

void TNameList::HideObject(SInt32 layerID, UInt32 key) {
  // Only labels of this list's layer are affected, and every label carrying the key is hidden,
  // duplicates included.
  if (layerID != fLayerID) return;
  for (SName& name : fNames)
    if (name.key == key) name.shown = false;
}

// Each box is as tall as the ascent plus the descent and starts radius pixels right of the anchor.
// When markers are drawn it is widened by the marker allowance m. above and below put the anchor
// two thirds of the ascent below the top: with ascent 9 and descent 3 the box runs from 6 above
// the anchor to 6 below it.
void TNameList::LayOut(TScene* scene) {
  const double scale = scene ? scene->GetSizeScale() : 1;
  const SInt32 base = fFont.GetSize();
  SInt32 lastSize = base;
  SMetrics metrics = MetricsAt(fFont, base, scale);
  const bool markers = gLabelPreferences.markers && fPlaced;
  const double m = markers ? LabelMarkerAllowance(true, scale) : 0;
  const FRect frame = scene ? scene->GetViewFrameF() : FRect();
  TFontFace sized;
  sized.CopyFrom(&fFont);
  for (SName& name : fNames) {
    const SInt32 size = base - name.sizeReduction;
    // Metrics are fetched again only when this label's size differs from the previous label's
    // size.
    if (size != lastSize) {
      metrics = MetricsAt(fFont, size, scale);
      lastSize = size;
    }
    sized.SetSize(size);
    sized.Apply(scale);
    const float width = float(gGDI.GetTextWidth(name.text));
    const float above = metrics.ascent - metrics.ascent / 3;
    const float below = metrics.descent + metrics.ascent / 3;
    name.positionCode = markers ? 1 : 0;
    name.rotatedLayout = false;
    FRect box;
    box.left = name.point.h + float(name.radius);
    box.right = box.left + width + float(m);
    box.top = name.point.v - above;
    box.bottom = name.point.v + below;
    // Past the view's right edge: to the left of the marker.
    const bool meetsStrip = box.right > frame.right && box.left < frame.right + 3000 &&
                            box.bottom > frame.top && box.top < frame.bottom;
    // Only a label beside a marker flips to the left. A box of width w that began at anchor +
    // radius then ends at anchor − radius and starts at anchor − radius − w. The strip tested
    // reaches 3000 pixels past the right edge and must also overlap the view vertically.
    if (name.positionCode == 1 && meetsStrip) {
      name.positionCode = 6;
      const float boxWidth = box.Width();
      box.right = box.left - 2 * float(name.radius);
      box.left = box.right - boxWidth;
    }
    name.rect = TRotatedRect(box);
  }
}

// Each rectangle is turned by the angle from angleAt, or 0 without one. Its centre lies radius + 3
// + height / 2 from the anchor along the turned vertical: at angle 0 with radius 4 and height 12,
// the centre sits at v + 13 on the anchor's h.
void TNameList::LayOutRotated(TScene* scene, double (*angleAt)(TScene*, const FPoint&)) {
  const double scale = scene ? scene->GetSizeScale() : 1;
  const SInt32 base = fFont.GetSize();
  SInt32 lastSize = base;
  SMetrics metrics = MetricsAt(fFont, base, scale);
  TFontFace sized;
  sized.CopyFrom(&fFont);
  for (SName& name : fNames) {
    const SInt32 size = base - name.sizeReduction;
    if (size != lastSize) {
      metrics = MetricsAt(fFont, size, scale);
      lastSize = size;
    }
    sized.SetSize(size);
    sized.Apply(scale);
    const float width = float(gGDI.GetTextWidth(name.text));
    const float height = metrics.ascent + metrics.descent;
    const double angle = angleAt ? angleAt(scene, name.point) : 0;
    const double offset = name.radius + 3 + height / 2;
    const FPoint centre(float(name.point.h + offset * std::sin(-angle)),
                        float(name.point.v + offset * std::cos(-angle)));
    name.rect = TRotatedRect(float(angle), width, height, centre);
    name.rotatedLayout = true;
  }
}

// A turned label is mirrored through its anchor, and the answer says whether it now clears
// colliding; its rect changes either way. An upright label is moved only when its code is 0 or 1,
// and its new place is not checked here: PlaceDrawers offers it to the registry again.
bool TNameList::TryAlternative(SName& name, const TRotatedRect& colliding, double m) {
  if (name.rotatedLayout) {
    const FPoint& c = name.rect.GetCentre();
    name.rect.SetCentre(FPoint(2 * name.point.h - c.h, 2 * name.point.v - c.v));
    return !name.rect.Overlaps(colliding);
  }
  if (name.positionCode != 0 && name.positionCode != 1) return false;
  FRect b = name.rect.GetBounds();
  const FRect& c = colliding.GetBounds();
  // A colliding box that starts at or right of the label's left edge sends the label to the
  // anchor's left, using the same arithmetic as LayOut.
  if (c.left >= b.left) {
    const float width = b.Width();
    b.right = b.left - 2 * float(name.radius);
    b.left = b.right - width;
    if (name.positionCode == 1) name.positionCode = 6;
  } else {
    // Otherwise the label moves one pixel below the colliding box when its own top lies inside
    // that box, one pixel above when its bottom does, and fails when it reaches past both edges.
    // The vertical overlap picks the code: with m 12, an overlap of 7 gives 3 (down) or 5 (up), 4
    // gives 2 or 4, and 3 or less keeps 1.
    const float iTop = std::max(b.top, c.top), iBottom = std::min(b.bottom, c.bottom);
    const float ih = iBottom - iTop, bh = b.Height();
    if (b.top == iTop) {
      b.top = iBottom + 1;
      b.bottom = b.top + bh;
      if (name.positionCode == 1) name.positionCode = ih > m / 2 ? 3 : ih > m / 4 ? 2 : 1;
    } else if (b.bottom == iBottom) {
      b.bottom = iTop - 1;
      b.top = b.bottom - bh;
      if (name.positionCode == 1) name.positionCode = ih > m / 2 ? 5 : ih > m / 4 ? 4 : 1;
    } else {
      return false;
    }
  }
  name.rect = TRotatedRect(b);
  return true;
}

// A count of zero or less returns the colour unchanged. At position 5 of 10, t is 0.2: the colour
// is scaled by 0.8, or, when printing inverted, each channel rises by a fifth of full scale, so
// 32768 becomes about 45875.
QDColour FadedLabelColour(const QDColour& colour, SInt32 position, SInt32 count,
                          bool printingInverted) {
  if (count <= 0) return colour;
  // The first three keep the list's colour, also when printing inverted.
  const double t = std::max(0.0, double(position - 3) / count);
  if (!printingInverted) return ScaledColour(colour, Clamp(1 - t, 0, 1));
  auto raise = [t](UInt16 channel) {
    return UInt16(std::lround(Clamp(channel / 65535.0 + t, 0, 1) * 65535));
  };
  QDColour raised;
  raised.Set(raise(colour.red), raise(colour.green), raise(colour.blue));
  return raised;
}

void TNameList::DrawAll(TScene* scene, bool fromScenePass) {
  if (fNames.empty() || (fromScenePass && fDrawnByLayer)) return;
  const double scale = scene ? scene->GetSizeScale() : 1;
  TFontFace face;
  face.CopyFrom(&fFont);
  face.Apply(scale);
  FontInfo info{};
  gGDI.GetFontMetrics(info);
  float above = info.ascent - info.ascent / 3.0f;
  const bool toDevice = scene && scene->IsPrintingToDevice();
  const bool printing = scene && scene->IsPrinting();
  QDColour colour = fColour;
  // Printing to a device without a colour port draws in black, and fading is off on a device.
  // Other printing inverts the colour, so FadedLabelColour lightens labels instead of dimming
  // them.
  if (toDevice && !scene->IsPrintPortColour())
    colour.Set(0, 0, 0);
  else if (printing)
    colour.Invert();
  const FRect frame = scene ? scene->GetViewFrameF() : FRect();
  const SInt32 count = SInt32(fNames.size());
  const bool fade = !toDevice && count > 3 && gLabelPreferences.fading;
  for (SInt32 i = 0; i < count; ++i) {
    const QDColour labelColour = fade ? FadedLabelColour(colour, i + 1, count, printing) : colour;
    DrawOne(scene, fNames[i], face, above, frame, scale, labelColour);
  }
}

// Uses the list's own colour, without position fading or DrawAll's print colour changes.
void TNameList::DrawName(TScene* scene, UInt32 key) {
  const double scale = scene ? scene->GetSizeScale() : 1;
  TFontFace face;
  face.CopyFrom(&fFont);
  face.Apply(scale);
  FontInfo info{};
  gGDI.GetFontMetrics(info);
  float above = info.ascent - info.ascent / 3.0f;
  const FRect frame = scene ? scene->GetViewFrameF() : FRect();
  for (const SName& name : fNames)
    if (name.key == key) DrawOne(scene, name, face, above, frame, scale, fColour);
}

void TNameList::DrawOne(TScene*, const SName& name, TFontFace& face, float& above,
                        const FRect& frame, double scale, const QDColour& colour) {
  if (!name.shown) return;
  // Brightness times the label's factor, less 8% for each point of size reduction when fading is
  // on, but never below 10%: a reduction of 3 gives 0.76 of the colour.
  double factor = fBrightness * name.sizeFactor;
  if (gLabelPreferences.fading && name.sizeReduction > 0)
    factor *= Clamp(1 - 0.08 * name.sizeReduction, 0.1, 1);
  const QDColour drawn = ScaledColour(colour, Clamp(factor, 0, 1));
  const SInt32 size = fFont.GetSize() - name.sizeReduction;
  // face and above carry over from one call to the next; they are redone only when this label's
  // size differs from the face's current size.
  if (size != face.GetSize()) {
    face.SetSize(size);
    face.Apply(scale);
    FontInfo info{};
    gGDI.GetFontMetrics(info);
    above = info.ascent - info.ascent / 3.0f;
  }
  const FRect& bounds = name.rect.GetBounds();
  if (bounds.right < frame.left || bounds.left > frame.right || bounds.bottom < frame.top ||
      bounds.top > frame.bottom)
    return;
  const FPoint origin = name.rect.TextOrigin(above);
  if (name.symbolFont)
    DrawMarkerAndSymbolLabel(origin, name.text, name.positionCode, face, drawn, scale,
                             name.rect.GetAngle());
  else
    DrawMarkerAndLabel(origin, name.text, name.positionCode, face, drawn, scale,
                       name.rect.GetAngle());
}

// Gaps start at the largest 3g + 1 below the count, so 20 labels use 13, then 4, then 1. Labels of
// equal priority may change order, and a vector of zero or one element is left as is.
void SortDrawersByPriority(std::vector<TNameList::SName*>& names) {
  const size_t count = names.size();
  size_t gap = 1;
  while (3 * gap + 1 < count) gap = 3 * gap + 1;
  for (; gap > 0; gap /= 3)
    for (size_t i = gap; i < count; ++i) {
      TNameList::SName* moving = names[i];
      size_t j = i;
      while (j >= gap && names[j - gap]->priority > moving->priority) {
        names[j] = names[j - gap];
        j -= gap;
      }
      names[j] = moving;
    }
}

void PlaceDrawers(std::vector<TNameList::SName*>& names, TRealEstateRegistry& registry,
                  double sizeScale) {
  // Labels are offered in vector order, so sorting first gives important labels the first claim.
  // colliding, as filled by a refusing TryAdd, is what TryAlternative moves the label away from. A
  // turned label that still overlaps after mirroring is hidden without a second offer.
  const double m = LabelMarkerAllowance(true, sizeScale);
  for (TNameList::SName* name : names) {
    auto patch = std::make_unique<TRealEstatePatch>(name->rect);
    TRotatedRect colliding;
    if (registry.TryAdd(patch, colliding)) continue;
    if (name->mayMove && TNameList::TryAlternative(*name, colliding, m)) {
      patch = std::make_unique<TRealEstatePatch>(name->rect);
      if (registry.TryAdd(patch, colliding)) continue;
    }
    name->shown = false;
  }
}
