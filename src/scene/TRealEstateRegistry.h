// The screen areas taken by labels and texts in one frame: a patch is registered only where it
// overlaps none taken before, so later texts never cover earlier, more important ones.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/LString.h"
#include "graphics/QDColour.h"
#include "graphics/TFontFace.h"
#include "scene/TRotatedRect.h"

class TScene;

class TRealEstatePatch {
 public:
  explicit TRealEstatePatch(const TRotatedRect& rect) : fRect(rect) {}
  virtual ~TRealEstatePatch() = default;
  // Draws what the patch holds (nothing for a bare area) and marks it drawn.
  virtual void Draw(TScene* scene);

  TRotatedRect fRect;
  bool fDrawn = false;
};

// A text drawn upright beside a point, with its own colour and face.
class TStringPatch : public TRealEstatePatch {
 public:
  TStringPatch(const TRotatedRect& rect, const LString& text, const FPoint& point,
               const QDColour& colour, const TFontFace& face);
  void Draw(TScene* scene) override;

  LStr255 fText;
  FPoint fPoint;
  QDColour fColour;
  TFontFace fFace;
};

// What draws a turned text of the sky grid.
class TAngledTextDrawer {
 public:
  virtual ~TAngledTextDrawer() = default;
  virtual void DrawAngledText(const LString& text, const FPoint& point, double angle,
                              SInt32 alignment, const FRect& rect, TScene* scene,
                              double sizeFactor) = 0;
};

class TAngledStringPatch : public TRealEstatePatch {
 public:
  TAngledStringPatch(const TRotatedRect& rect, const LString& text, TAngledTextDrawer* drawer,
                     const FPoint& point, double angle, SInt32 alignment, const FRect& textRect,
                     double sizeFactor);
  void Draw(TScene* scene) override;

  LStr255 fText;
  TAngledTextDrawer* fDrawer;
  FPoint fPoint;
  double fAngle;
  SInt32 fAlignment;
  FRect fTextRect;
  double fSizeFactor;
};

class TRealEstateRegistry {
 public:
  // Takes the patch when it overlaps none registered and clears the caller's pointer; else
  // leaves it with the caller and answers the first registered rectangle it overlaps.
  bool TryAdd(std::unique_ptr<TRealEstatePatch>& patch, TRotatedRect& colliding);
  void ClearDrawn();
  // Draws every patch not yet drawn this frame.
  void DrawPending(TScene* scene);
  SInt32 GetCount() const { return static_cast<SInt32>(fPatches.size()); }

 private:
  std::vector<std::unique_ptr<TRealEstatePatch>> fPatches;
};
