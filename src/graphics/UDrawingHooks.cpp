/*
 * Keeps one process-wide table of drawing hooks. The table is built on first use with every null
 * slot given a fallback answer, so callers of DrawingHooks can call any slot without checking it.
 * InstallDrawingHooks replaces the whole table and fills nulls the same way.
 */
#include "graphics/UDrawingHooks.h"

namespace {

// The layer's own answers: no scene, no edition, factory preferences, no folders.
bool NoSkyPoint(TScene*, SInt32, const TCartesian&, FPoint&) {
  return false;
}
bool NoViewPoint(TScene*, const TCartesian&, FPoint&) {
  return false;
}
void NoViewDirection(TScene*, const FPoint&, TCartesian&) {}
double NoScale(TScene*) {
  return 0;
}
SInt32 NoProjection(TScene*) {
  return 0;
}
FRect NoFrame(TScene*) {
  return FRect();
}
bool NotPrinting(TScene*) {
  return false;
}
SInt32 FirstFrame() {
  return 0;
}
bool No() {
  return false;
}
bool Yes() {
  return true;
}
SInt32 Zero() {
  return 0;
}
// The factory sample level, within the allowed range of 1 to 3.
SInt32 SampleLevel() {
  return 2;
}
double One() {
  return 1;
}
void TextAsItIs(LString&) {}
std::string StandardImageSet() {
  return {};
}
bool NoBackdrop(QDColour&) {
  return false;
}
bool NoDataFile(const LString&, const LString&, LFile&) {
  return false;
}
void NoUserFile(const LString&, LFile&) {}

// Only an empty slot takes the fallback; an installed function is kept.
template <class F>
void Fill(F& slot, F fallback) {
  if (!slot) slot = fallback;
}

SDrawingHooks WithDefaults(SDrawingHooks h) {
  Fill(h.skyToWindow, &NoSkyPoint);
  Fill(h.viewToWindow, &NoViewPoint);
  Fill(h.windowToView, &NoViewDirection);
  Fill(h.projectionScale, &NoScale);
  Fill(h.projectionId, &NoProjection);
  Fill(h.viewFrame, &NoFrame);
  Fill(h.isPrinting, &NotPrinting);
  Fill(h.frameNumber, &FirstFrame);
  Fill(h.isRenderEdition, &No);
  Fill(h.isDomeEdition, &No);
  Fill(h.usesDomeProjection, &No);
  Fill(h.expandPlaceholders, &TextAsItIs);
  Fill(h.useOpenGL, &No);
  Fill(h.smoothPolygons, &No);
  Fill(h.nicestSmoothing, &No);
  Fill(h.multisample, &No);
  Fill(h.multisampleLevel, &SampleLevel);
  Fill(h.smoothLabelPositions, &Yes);
  Fill(h.pixelFormatOverride, &Zero);
  Fill(h.videoMemoryOverride, &Zero);
  Fill(h.lineWidthFactor, &One);
  Fill(h.starImageSet, &StandardImageSet);
  Fill(h.compressTextures, &No);
  Fill(h.starVertexArrays, &Yes);
  Fill(h.specularHighlights, &No);
  Fill(h.backdropColour, &NoBackdrop);
  Fill(h.findDataFile, &NoDataFile);
  Fill(h.userFile, &NoUserFile);
  return h;
}

SDrawingHooks& Installed() {
  // Built on the first call, with every slot set to its default.
  static SDrawingHooks sHooks = WithDefaults(SDrawingHooks{});
  return sHooks;
}

}  // namespace

const SDrawingHooks& DrawingHooks() {
  return Installed();
}

void InstallDrawingHooks(const SDrawingHooks& hooks) {
  // Slots left null revert to the defaults, not to the answers installed before.
  Installed() = WithDefaults(hooks);
}
