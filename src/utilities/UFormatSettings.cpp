/*
 * Holds the one installed SFormatSettings in a function-local static, filled with built-in answers
 * on first use, so FormatSettings works before the application installs anything.
 */
#include "utilities/UFormatSettings.h"

#include "framework/core/LString.h"

namespace {

SFormatPreferences FactoryPreferences() {
  return {};
}
void NoVersion(LStr255& text, LStr255& code) {
  text = "";
  code = "";
}
TUITexture* NoTexture(SInt16, LStr255&) {
  return nullptr;
}
void NoFile(const LString&, const LString&, const LString&, LFile&) {}
double UnitScale() {
  return 1;
}
double NoAngle(const FPoint&) {
  return 0;
}
bool No() {
  return false;
}

// Only null slots are filled, so an install that sets some answers keeps the built-in ones for the
// rest.
SFormatSettings WithDefaults(SFormatSettings s) {
  if (!s.preferences) s.preferences = FactoryPreferences;
  if (!s.writerVersion) s.writerVersion = NoVersion;
  if (!s.themeTexture) s.themeTexture = NoTexture;
  if (!s.locateLocalizedDataFile) s.locateLocalizedDataFile = NoFile;
  if (!s.drawingScale) s.drawingScale = UnitScale;
  if (!s.labelAngle) s.labelAngle = NoAngle;
  if (!s.usesFixedFrameStep) s.usesFixedFrameStep = No;
  return s;
}

SFormatSettings& Installed() {
  static SFormatSettings settings = WithDefaults({});
  return settings;
}

}  // namespace

const SFormatSettings& FormatSettings() {
  return Installed();
}

void InstallFormatSettings(const SFormatSettings& settings) {
  // The whole struct is replaced: a slot installed earlier but null now falls back to its default,
  // not to its earlier answer.
  Installed() = WithDefaults(settings);
}
