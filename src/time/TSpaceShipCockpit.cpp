// The spaceship's cockpit over the sky view: the frame of the cockpit box with its pitch
// ladder and heading tape, the distance and speed read-outs, the help, the marks of the two
// target candidates and the speed and throttle gauges. Window pixels throughout.
#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "time/TSpaceShipLocation.h"
#include "time/USpaceShipControls.h"
#include "utilities/UFormatQuantities.h"

namespace {

const QDColour kTextColour{16128, 41984, 65535};
const QDColour kFastColour{0, 65535, 0};
const QDColour kPresentColour{0, 65535, 0};
const QDColour kMarkColour{19968, 65535, 65535};
const QDColour kCrossColour{12288, 12288, 12288};
constexpr SInt16 kTextSize = 12;
constexpr SInt32 kLineSpacing = 14;

void Line(float h1, float v1, float h2, float v2, const QDColour& colour, float width = 1) {
  gGDI.DrawLine(FPoint(h1, v1), FPoint(h2, v2), FColour(colour), width, 0);
}

// Draws the text with its baseline starting at the point; answers its width.
SInt32 Text(float h, float v, const std::string& text, const QDColour& colour) {
  const LStr255 string(text.c_str());
  gGDI.SetForeColour(colour);
  gGDI.MoveTo(SInt32(h), SInt32(v));
  gGDI.DrawString(string);
  return gGDI.GetTextWidth(string);
}

std::string Integer(long value) {
  return std::to_string(value);
}

std::string Replaced(const LStr255& text, const LString& value) {
  LStr255 out(text);
  out.ReplacePlaceholder(1, value);
  return out.ToStdString();
}

// The gauge frame and, over the fraction of its width, the bar, both cut at the fraction in
// their texture coordinates; answers the height drawn (0 when the frame cannot be loaded).
float Gauge(TOpenGLTexture& frame, TOpenGLTexture& bar, float left, float right, float top,
            double fraction) {
  if (!frame.IsLoaded()) frame.Load(false);
  if (!frame.IsLoaded()) return 0;
  const float height = static_cast<float>(frame.GetHeight());
  QuadTexCoords whole;
  whole.coords[0] = FPoint(0, 0);
  whole.coords[2] = FPoint(0, 1);
  whole.coords[3] = FPoint(1, 1);
  whole.coords[1] = FPoint(1, 0);
  const float bottom = top + height;
  gGDI.DrawTexturedQuad(&frame, 3, 1, FPoint(left, top), FPoint(left, bottom),
                        FPoint(right, bottom), FPoint(right, top), whole, nullptr, 1);
  if (!bar.IsLoaded()) bar.Load(false);
  if (bar.IsLoaded() && fraction > 0) {
    const float f = static_cast<float>(fraction);
    const float cut = left + (right - left) * f;
    QuadTexCoords part = whole;
    part.coords[3] = FPoint(f, 1);
    part.coords[1] = FPoint(f, 0);
    gGDI.DrawTexturedQuad(&bar, 3, 1, FPoint(left, top), FPoint(left, bottom), FPoint(cut, bottom),
                          FPoint(cut, top), part, nullptr, 1);
  }
  return height;
}

}  // namespace

void TSpaceShipLocation::DrawOverlay(TScene* scene, QDPoint& textPoint) {
  if (!scene || !fSituation || !fCockpitShown) return;
  if (!fSituation->GetOptions().fShowInstruments) return;
  if (!gGDI.GetOpenGLDrawer()) return;
  QDRect box;
  GetCockpitBox(scene, box);
  fReadOutFont.Apply(1);
  gGDI.SetTextSize(kTextSize);

  // The frame: a line 5 pixels inside each side, the ticks from the top corners, and the line
  // along the text column.
  const float top = box.top, bottom = box.bottom, left = box.left, right = box.right;
  Line(left + 5, top, left + 5, bottom, fReadOutColour);
  Line(right - 5, top, right - 5, bottom, fReadOutColour);
  Line(left, top, left + 5, top, fReadOutColour);
  Line(right - 5, top, right, top, fReadOutColour);
  Line(right, top, right + 140, top, fReadOutColour);

  DrawLadders(box);
  DrawReadOuts(scene, box, textPoint);
  if (IsCockpitHelpShown()) DrawHelp(scene);
  DrawTargets(scene, box);
  DrawGauges(box);
}

void TSpaceShipLocation::DrawLadders(const QDRect& box) {
  // The bearing of the coordinate origin in the ship's frame.
  TCartesian d, spherical;
  GetPositionInFrame(kFrameLocal, d);
  d.Scale(-1);
  CartesianToSpherical(d, spherical);
  const double longitude = spherical.x * 180 / M_PI, latitude = spherical.y * 180 / M_PI;
  const float edge = box.left + 5;

  // Pitch ladder: 4 pixels a degree, the box's middle at minus the latitude.
  const double topDegrees = -latitude + box.Height() / 2.0 / 4;
  for (int degrees = -90; degrees <= 90; degrees += 10) {
    const double v = box.top + (topDegrees - degrees) * 4;
    if (v < box.top || v > box.bottom) continue;
    const float y = static_cast<float>(v);
    Line(edge, y, edge + 5, y, fReadOutColour);
    const LStr255 label(Integer(degrees).c_str());
    Text(edge - 3 - gGDI.GetTextWidth(label), y + 4, label.ToStdString(), fReadOutColour);
  }

  // Heading tape: 3 pixels a degree above the box, labels every 20 degrees.
  const double leftDegrees = longitude - box.Width() / 2.0 / 3;
  const double first = std::ceil(leftDegrees / 20) * 20;
  for (double degrees = first;; degrees += 20) {
    const double h = box.left + (degrees - leftDegrees) * 3;
    if (h > box.right - 11) break;
    const long label = (static_cast<long>(std::lround(degrees)) % 360 + 360) % 360;
    Text(static_cast<float>(h), box.top - 2.0f, Integer(label), fReadOutColour);
  }
}

void TSpaceShipLocation::DrawReadOuts(TScene*, const QDRect& box, QDPoint& textPoint) {
  const float h = box.right + 5;
  float v = box.bottom;
  const double distance = GetDistanceFromOrigin() * kMetresPerAstronomicalUnit;
  std::string text;
  if (distance < kDistanceReadOutLimit) {
    LStr255 value;
    FormatDistance(distance, 4, value, -1, true);
    text = Replaced(LStr255(10143, 1), value);
  } else {
    text = LStr255(10143, 2).ToStdString();
  }
  Text(h, v, text, kTextColour);
  textPoint = QDPoint(static_cast<SInt16>(h), static_cast<SInt16>(v));
  v += kLineSpacing;
  LStr255 speed;
  FormatSpeed(fSpeed, speed, 3);
  Text(h, v, Replaced(LStr255(10143, 7), speed),
       fSpeed > kSpeedOfLight ? kFastColour : kTextColour);
}

void TSpaceShipLocation::DrawHelp(TScene* scene) {
  const FRect frame = scene->GetViewFrameF();
  const float h = frame.left + 10;
  float v = frame.top + 20;
  Text(h, v, fHelpTitle.ToStdString(), kTextColour);
  for (const LStr255& line : fHelpLines) {
    v += kLineSpacing;
    Text(h, v, line.ToStdString(), kTextColour);
  }
  v += kLineSpacing;
  const SInt32 width = Text(h, v, fJoystickLabel.ToStdString() + ":   ", kTextColour);
  if (fJoystick.IsPresent()) {
    std::string present = fJoystickPresent.ToStdString();
    if (fShowJoystickAxes) present += " (" + fJoystick.DescribeAxes() + ")";
    Text(h + width, v, present, kPresentColour);
  } else {
    Text(h + width, v, fJoystickAbsent.ToStdString(), kTextColour);
  }
}

void TSpaceShipLocation::DrawTargets(TScene* scene, const QDRect& box) {
  TSelection* primary = scene->GetHoverSelection(0);
  if (!primary) return;
  const float h = box.right + 5, v = box.top + 19;
  LStr255 name;
  primary->GetName(name, fSituation);
  Text(h, v, "Name: " + name.ToStdString(), kTextColour);
  // Metres; unknown (negative) for some kinds, which have no read-out then.
  const double distance = primary->GetDistance(fSituation);
  if (distance >= 0) {
    LStr255 value;
    FormatDistance(distance, 4, value, -1, true);
    Text(h, v + kLineSpacing, "Distance: " + value.ToStdString(), kTextColour);
  }
  const FPoint target = scene->GetHoverPoint(0);
  Line(box.left + 5, target.v, box.right - 5, target.v, kTextColour);
  Line(target.h, box.top, target.h, box.bottom, kTextColour);
  Line(box.left, target.v, box.left + 20, target.v, kMarkColour, 3);
  Line(target.h, box.top, target.h, box.top + 20, kMarkColour, 3);

  if (scene->GetHoverSelection(1) && scene->GetHoverDistance(1) < scene->GetHoverDistance(0)) {
    const FPoint other = scene->GetHoverPoint(1);
    Line(other.h - 100, other.v, other.h + 100, other.v, kCrossColour);
    Line(other.h, other.v - 100, other.h, other.v + 100, kCrossColour);
  }
}

void TSpaceShipLocation::DrawGauges(const QDRect& box) {
  const float left = box.left + 2, right = box.right - 2;
  float top = box.bottom + 2;
  const float height = Gauge(fGaugeFrame, fSpeedBar, left, right, top, GetSpeedFraction());
  if (height <= 0) return;
  top += height + 4;
  bool accelerating = false;
  const double throttle = GetThrottleFraction(accelerating);
  Gauge(fGaugeFrame, accelerating ? fThrottleBarAccelerating : fThrottleBar, left, right, top,
        throttle);
}
