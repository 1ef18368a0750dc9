#include "framework/win32/LGADisclosureTriangleImp.h"

#include <cstring>

#include "framework/core/LStream.h"
#include "framework/win32/UControlColours.h"
#include "framework/win32/UDrawingUtils.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/quicktime/QTRegions.h"

namespace {

constexpr int N = kDisclosureMaskSize;
typedef const char* Shape[N];

// The shapes, drawn in symbols: O the outline, 1 2 3 the fill from light to dark, s and t the
// shadow from near to far; the palettes below turn them into ramp entries.
const Shape kRightShape = {
    "....O.......",  //
    "....OO......",  //
    "....O2O.....",  //
    "....O13O....",  //
    "....O123O...",  //
    "....O1223O..",  //
    "....O123Ost.",  //
    "....O13Ost..",  //
    "....O2Ost...",  //
    "....OOst....",  //
    "....Ost.....",  //
    ".....t......",  //
};

// Half way from right to down: the apex points to the bottom right.
const Shape kHalfShape = {
    "............",  //
    "............",  //
    ".........O..",  //
    "........OOs.",  //
    ".......O1Ost",  //
    "......O12Ost",  //
    ".....O122Ost",  //
    "....O1223Ost",  //
    "...O12233Ost",  //
    "..OOOOOOOOst",  //
    "...sssssssst",  //
    "....tttttttt",  //
};

struct Palette {
  SInt8 outline, light, middle, dark, near, far;
};
const Palette kNormal = {13, 16, 17, 18, 7, 4};
const Palette kPushed = {13, 18, 18, 19, 7, 4};
const Palette kDisabled = {7, 4, 4, 5, -1, -1};
const Palette kMono = {13, 0, 0, 0, -1, -1};
const Palette kMonoPushed = {13, 13, 13, 13, -1, -1};

enum class Turn { kNone, kTranspose, kMirror };

SInt8 Entry(char symbol, const Palette& p) {
  switch (symbol) {
    case 'O':
      return p.outline;
    case '1':
      return p.light;
    case '2':
      return p.middle;
    case '3':
      return p.dark;
    case 's':
      return p.near;
    case 't':
      return p.far;
    default:
      return -1;
  }
}

void Make(DisclosureMask& mask, const Shape& shape, Turn turn, const Palette& palette) {
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      const char symbol = turn == Turn::kTranspose ? shape[c][r]
                          : turn == Turn::kMirror  ? shape[r][N - 1 - c]
                                                   : shape[r][c];
      mask[r][c] = Entry(symbol, palette);
    }
}

struct MaskTable {
  DisclosureMask masks[kDisclosureMaskCount];
  MaskTable() {
    struct Recipe {
      const Shape* shape;
      Turn turn;
      const Palette* palette;
    };
    const Recipe recipes[kDisclosureMaskCount] = {
        {&kRightShape, Turn::kNone, &kNormal},           // 0 right
        {&kRightShape, Turn::kNone, &kPushed},           // 1 right, pushed
        {&kHalfShape, Turn::kNone, &kPushed},            // 2 half-turned
        {&kRightShape, Turn::kTranspose, &kPushed},      // 3 down, pushed
        {&kRightShape, Turn::kTranspose, &kNormal},      // 4 down
        {&kRightShape, Turn::kMirror, &kNormal},         // 5 left
        {&kRightShape, Turn::kMirror, &kPushed},         // 6 left, pushed
        {&kHalfShape, Turn::kMirror, &kPushed},          // 7 half-turned, left-facing
        {&kRightShape, Turn::kNone, &kDisabled},         // 8 right, disabled
        {&kRightShape, Turn::kTranspose, &kDisabled},    // 9 down, disabled
        {&kRightShape, Turn::kMirror, &kDisabled},       // 10 left, disabled
        {&kRightShape, Turn::kNone, &kMono},             // 11 right
        {&kRightShape, Turn::kNone, &kMonoPushed},       // 12 right, pushed
        {&kHalfShape, Turn::kNone, &kMonoPushed},        // 13 half-turned
        {&kRightShape, Turn::kTranspose, &kMonoPushed},  // 14 down, pushed
        {&kRightShape, Turn::kTranspose, &kMono},        // 15 down
        {&kRightShape, Turn::kMirror, &kMono},           // 16 left
        {&kRightShape, Turn::kMirror, &kMonoPushed},     // 17 left, pushed
        {&kHalfShape, Turn::kMirror, &kMonoPushed},      // 18 half-turned, left-facing
    };
    for (int i = 0; i < kDisclosureMaskCount; ++i)
      Make(masks[i], *recipes[i].shape, recipes[i].turn, *recipes[i].palette);
  }
};

constexpr FourCharCode kLastTag = 'last';

}  // namespace

const DisclosureMask* GetDisclosureMask(SInt16 number) {
  static const MaskTable table;
  if (number < 0 || number >= kDisclosureMaskCount) return nullptr;
  return &table.masks[number];
}

QDRect CentredTriangleRect(const QDRect& frame) {
  const SInt16 left = SInt16(frame.left + (frame.right - frame.left - N) / 2);
  const SInt16 top = SInt16(frame.top + (frame.bottom - frame.top - N) / 2);
  return QDRect(left, top, SInt16(left + N), SInt16(top + N));
}

SInt16 ChooseDisclosureMask(const STriangleLook& look, SInt16 depth, bool& greyPattern) {
  const bool mono = depth < 4;
  greyPattern = false;
  if (look.pushed) {
    if (look.expanded) return mono ? kMonoMaskDownPushed : kMaskDownPushed;
    if (look.leftFacing) return mono ? kMonoMaskLeftPushed : kMaskLeftPushed;
    return mono ? kMonoMaskRightPushed : kMaskRightPushed;
  }
  if (look.live) {
    if (look.expanded) return mono ? kMonoMaskDown : kMaskDown;
    if (look.leftFacing) return mono ? kMonoMaskLeft : kMaskLeft;
    return mono ? kMonoMaskRight : kMaskRight;
  }
  greyPattern = mono;
  if (look.expanded) return mono ? kMonoMaskDownPushed : kMaskDownDisabled;
  if (look.leftFacing) return mono ? kMonoMaskLeftPushed : kMaskLeftDisabled;
  return mono ? kMonoMaskRightPushed : kMaskRightDisabled;
}

void LGADisclosureTriangleImp::Init(LControlPane* pane, SInt16 kind, const LString& title,
                                    SInt16 textTraitsId, bool flag) {
  LGAControlImp::Init(pane, kind, title, textTraitsId, flag);
  fLeftFacing = kind == 65 || kind == 67;
  fTracking = 1;
  fPushed = 0;
  if (fPane && fPane->GetMaxValue() < 1) fPane->SetMaximum(1);
}

void LGADisclosureTriangleImp::InitFromStream(LControlPane* pane, LStream* stream) {
  const SInt16 kind = stream->ReadInt16();
  const SInt16 traits = stream->ReadInt16();
  LStr255 title;
  stream->ReadPString(title);
  Init(pane, kind, title, traits, false);
}

void LGADisclosureTriangleImp::WillSetValue(SInt32 value) {
  if (fPane && value != fPane->GetNumericValue()) fPane->InvalidateFrame();
}

void LGADisclosureTriangleImp::DidSetValue() {
  fPushed = 0;
  AnimateTurn();
  RedrawHost();
}

void LGADisclosureTriangleImp::HighlightPart(SInt16, bool inside, bool insideBefore) {
  if (!IsTracking() || inside == insideBefore) return;
  fPushed = inside;
  RedrawHost();
}

void LGADisclosureTriangleImp::SetPushed(bool pushed) {
  fPushed = pushed;
}

bool LGADisclosureTriangleImp::IsExpanded() {
  return fPane && fPane->GetNumericValue() > 0;
}

void LGADisclosureTriangleImp::GetTriangleRect(QDRect& rect) {
  QDRect frame;
  if (fPane) fPane->GetLocalFrameRect(frame);
  rect = CentredTriangleRect(frame);
}

void LGADisclosureTriangleImp::Draw() {
  if (!fPane) return;
  StPenAndColourSaver saved;
  ResetDrawingColours();
  QDRect frame;
  fPane->GetLocalFrameRect(frame);
  STriangleLook look;
  look.pushed = IsPushed();
  look.expanded = IsExpanded();
  look.leftFacing = IsLeftFacing();
  look.live = fPane->IsEnabledAndShown() && fPane->IsActiveAndShown();
  StDeviceLoop loop(frame);
  SInt16 depth = 0;
  while (loop.NextDepth(depth)) {
    bool grey = false;
    const SInt16 mask = ChooseDisclosureMask(look, depth, grey);
    if (grey) SetPenPatternGrey();
    DrawMask(mask);
  }
}

void LGADisclosureTriangleImp::AnimateTurn() {
  if (!fPane || !fPane->IsShown() || !fPane->PrepareDrawing(fPane)) return;
  StPenAndColourSaver saved;
  ResetDrawingColours();
  STriangleLook look;
  look.pushed = true;
  look.expanded = IsExpanded();
  look.leftFacing = IsLeftFacing();
  QDRect frame;
  fPane->GetLocalFrameRect(frame);
  StDeviceLoop loop(frame);
  SInt16 depth = 0;
  while (loop.NextDepth(depth)) {
    const bool mono = depth < 4;
    bool grey = false;
    EraseTriangle();
    DrawMask(IsLeftFacing() ? (mono ? kMonoMaskHalfTurnedLeft : kMaskHalfTurnedLeft)
                            : (mono ? kMonoMaskHalfTurned : kMaskHalfTurned));
    EraseTriangle();
    DrawMask(ChooseDisclosureMask(look, depth, grey));
    EraseTriangle();
  }
}

void LGADisclosureTriangleImp::EraseTriangle() {
  if (!fPane) return;
  QDRect frame;
  fPane->GetLocalFrameRect(frame);
  RgnHandle clip = NewRgn();
  GetClip(clip);
  Rect bounds;
  GetRegionBounds(clip, &bounds);
  DisposeRgn(clip);
  const QDRect box(bounds.left, bounds.top, bounds.right, bounds.bottom);
  QDRect erase;
  frame.Intersection(box, erase);
  if (!erase.IsEmpty()) fPane->EraseRect(erase);
}

void LGADisclosureTriangleImp::DrawMask(SInt16 number) {
  const DisclosureMask* mask = GetDisclosureMask(number);
  if (!mask) return;
  QDRect rect;
  GetTriangleRect(rect);
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      const SInt8 entry = (*mask)[r][c];
      if (entry < 0) continue;
      PlotColouredPoint(SInt16(rect.left + c), SInt16(rect.top + r), GetRampColour(entry));
    }
}

void LGADisclosureTriangleImp::SetPartData(SInt16, FourCharCode tag, SInt32 size,
                                           const void* data) {
  if (tag != kLastTag || !fPane || !data || size < SInt32(sizeof(SInt16))) return;
  SInt16 value = 0;
  std::memcpy(&value, data, sizeof value);
  fPane->SetNumericValue(value);
}

void LGADisclosureTriangleImp::GetPartData(SInt16, FourCharCode tag, SInt32 bufferSize,
                                           void* buffer, SInt32* written) {
  if (written) *written = 0;
  if (tag != kLastTag || !fPane || !buffer || bufferSize < SInt32(sizeof(SInt16))) return;
  const SInt16 value = SInt16(fPane->GetNumericValue());
  std::memcpy(buffer, &value, sizeof value);
  if (written) *written = sizeof value;
}
