// The application's answers to what the framework core and the utilities ask.
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "application/TSkyWindow.h"
#include "application/TXApplication.h"
#include "application/UHookAnswers.h"
#include "application/UTheme.h"
#include "framework/core/UApplicationHooks.h"
#include "layers/TSituation.h"
#include "layers/ULocalizedFiles.h"
#include "layers/UStandardFolders.h"
#include "scene/TScene.h"
#include "scene/UDomeLabels.h"
#include "utilities/UFormatSettings.h"
#include "widgets/TDataBrowser.h"

namespace {

// The framework core.

void ExpandPlaceholders(LString& text) {
  // The product is still checked here, so with none the text stays as it is.
  if (TProduct* product = TProduct::GetProduct(true)) product->ExpandPlaceholders(text);
}

bool FindInDataFolder(const LString& name, bool create, LFile& out) {
  return FindFileInStandardFolder(kDataFolder, name, create, out);
}

bool TimersSuspended() {
  // GetProduct(false) is used so that asking this never makes the product; before one exists the
  // answer is false.
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->GetSuspendFlag();
}

bool RendersWithoutSleep() {
  // Like the suspend question, this does not make the product and answers false until one exists.
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->IsRenderEdition();
}

bool UsesFixedFrameRate() {
  const TXApplication* application = TXApplication::GetApplication();
  // False until the application object exists.
  return application && application->fPreferences.fUseFixedFrameRate;
}

bool IsSkyWindow(LWindow* window) {
  // A type test only: any window whose dynamic type is TSkyWindow or derives from it counts.
  return dynamic_cast<TSkyWindow*>(window) != nullptr;
}

bool HandlesOwnDialogKeys(LCommander* target) {
  // Only data browsers take their own dialog keys; every other commander leaves them to the
  // dialog.
  return dynamic_cast<TDataBrowser*>(target) != nullptr;
}

TScene* IdleScene() {
  // May be null when no scene is current; the framework gets the scene as it stands at each idle.
  return gCurrentScene;
}

void TickScene(TScene* scene) {
  // The scene must not be null here; it is ticked with an empty event record.
  scene->OnTick(SEventRecord{});
}

void SpaceKeyPressed() {
  if (gCurrentScene) gCurrentScene->OnSpaceKey();
}

void ActionReverted() {
  // The last action code is reset to four spaces, only when both a current scene and its situation
  // exist.
  if (gCurrentScene && gCurrentScene->GetSituation())
    gCurrentScene->GetSituation()->SetLastActionCode('    ');
}

// The utilities.

SFormatPreferences Preferences() {
  // The record is built fresh from the current preferences on every call, so a changed preference
  // shows in the next formatting.
  const TPreferences& p = CurrentPreferences();
  SFormatPreferences out;
  out.rightAscensionFormat = p.fRightAscensionFormat;
  out.declinationFormat = p.fDeclinationFormat;
  out.altitudeFormat = p.fAltitudeFormat;
  out.azimuthFormat = p.fAzimuthFormat;
  out.distanceInParsecs = p.fDistanceFormatSwitch;
  // The stored colour setting is a number; any nonzero value means true.
  out.firstInterfaceColours = p.fFirstInterfaceColours != 0;
  out.nightVisionDimming = p.fNightVisionDimming;
  return out;
}

void WriterVersion(LStr255& text, LStr255& code) {
  // The product is used without a null check here, unlike the placeholder answer above.
  const TProduct* product = TProduct::GetProduct(true);
  product->GetVersionText(text);
  product->BuildVersionCode(code);
}

void LocateLocalizedDataFile(const LString& subFolder, const LString& baseName,
                             const LString& tail, LFile& out) {
  LocateLocalizedFile(kDataFolder, subFolder, baseName, tail, out, false, true);
}

double DrawingScale() {
  // Without a current scene the drawing scale is 1.0.
  return gCurrentScene ? gCurrentScene->fDrawingScale : 1.0;
}

double LabelAngle(const FPoint& point) {
  // The angle is 0 unless a scene is current and the product uses the dome projection.
  if (!gCurrentScene || !TProduct::GetProduct(true)->UsesDomeProjection()) return 0;
  return DomeLabelAngle(gCurrentScene, point);
}

bool UsesFixedFrameStep() {
  return gCurrentScene && gCurrentScene->UsesFixedStep();
}

}  // namespace

void InstallCoreHookAnswers() {
  // Each answer is a plain function in this file, except the theme texture, which is taken from
  // the theme header; the framework record is installed first and the utilities record after it.
  SApplicationHooks core;
  core.expandPlaceholders = ExpandPlaceholders;
  core.findInDataFolder = FindInDataFolder;
  core.timersSuspended = TimersSuspended;
  core.rendersWithoutSleep = RendersWithoutSleep;
  core.usesFixedFrameRate = UsesFixedFrameRate;
  core.isSkyWindow = IsSkyWindow;
  core.handlesOwnDialogKeys = HandlesOwnDialogKeys;
  core.idleScene = IdleScene;
  core.tickScene = TickScene;
  core.spaceKeyPressed = SpaceKeyPressed;
  core.actionReverted = ActionReverted;
  InstallApplicationHooks(core);

  SFormatSettings utilities;
  utilities.preferences = Preferences;
  utilities.writerVersion = WriterVersion;
  utilities.themeTexture = GetThemeTexture;
  utilities.locateLocalizedDataFile = LocateLocalizedDataFile;
  utilities.drawingScale = DrawingScale;
  utilities.labelAngle = LabelAngle;
  utilities.usesFixedFrameStep = UsesFixedFrameStep;
  InstallFormatSettings(utilities);
}
