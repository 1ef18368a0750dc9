// The application's answers to what the window framework asks (framework/win32/UWindowHooks.h).
#include <cstdio>

#include "application/RunApplication.h"
#include "application/TBaseWindow.h"
#include "application/TOrvaneDoc.h"
#include "application/TProduct.h"
#include "application/TQuitPeriodical.h"
#include "application/TSkyWindow.h"
#include "application/TXApplication.h"
#include "application/UHookAnswers.h"
#include "application/UTheme.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/LOffscreenView.h"
#include "framework/win32/UWindowHooks.h"
#include "graphics/QDColour.h"
#include "layers/UStandardFolders.h"
#include "plugins/UPlugins.h"
#include "scene/TScene.h"
#include "scene/UScenePanes.h"
#include "skylayers/TDebugFloater.h"
#include "widgets/TTools.h"

namespace {

// The edition that renders without a user.
constexpr char kUnattendedEdition = 's';

// Only the first of the product's two sky window ids is compared; without a product the answer is
// false.
bool IsMainSkyWindowTemplate(SInt16 templateId) {
  TProduct* product = TProduct::GetProduct(false);
  if (!product) return false;
  SInt16 first = 0, second = 0;
  product->GetSkyWindowIDs(first, second);
  return templateId == first;
}

bool ShowsToolbar() {
  // Passes true to GetProduct, unlike the other answers here, which pass false.
  const TProduct* product = TProduct::GetProduct(true);
  return product && product->HasAdvancedInfo();
}

bool AlertsAnswerThemselves() {
  const TProduct* product = TProduct::GetProduct(false);
  // Alerts answer themselves only for the edition whose letter is kUnattendedEdition.
  return product && product->GetEditionLetter() == kUnattendedEdition;
}

void ExpandPlaceholders(LStr255& text) {
  // Without a product the text is left unchanged.
  if (const TProduct* product = TProduct::GetProduct(false)) product->ExpandPlaceholders(text);
}

bool GetSuspendFlag() {
  // No product reads as not suspended.
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->GetSuspendFlag();
}

void SetSuspendFlag(bool suspended) {
  // Without a product the flag is not stored anywhere.
  if (TProduct* product = TProduct::GetProduct(false)) product->SetSuspendFlag(suspended);
}

LCommander* RunningApplication() {
  TXApplication* app = TXApplication::GetApplication();
  // Gives the application only while its run state is kRunning, otherwise null.
  return app && app->GetRunState() == LApplication::kRunning ? app : nullptr;
}

void OpenDocument(const LFile& file) {
  if (TXApplication* app = TXApplication::GetApplication()) app->OpenDocumentFile(file);
}

// Active calls OnApplicationResumed, inactive OnApplicationSuspended; without an application
// nothing happens.
void ApplicationActivated(bool active) {
  TXApplication* app = TXApplication::GetApplication();
  if (!app) return;
  if (active)
    app->OnApplicationResumed();
  else
    app->OnApplicationSuspended();
}

void WindowsResumed() {
  if (TXApplication* app = TXApplication::GetApplication()) app->fInBackground = 0;
}

bool ShowsTooltips() {
  const TXApplication* app = TXApplication::GetApplication();
  // Tooltips need both the application's setting and an NT-family platform.
  return app && app->fShowTooltips && IsPlatformNTFamily();
}

// The developer statistics show how long a scene took to reach its window.
void OffscreenCopied(LOffscreenView* view, double milliseconds) {
  const TXApplication* application = TXApplication::GetApplication();
  // Draws only for TScene views, with developer statistics on and a debug floater present;
  // anything else returns silently.
  if (!application || !application->fDeveloperStatistics || !dynamic_cast<TScene*>(view) ||
      !TDebugFloater::sInstance)
    return;
  char text[32];
  // One decimal place, so 12.34 ms becomes "12.3", well inside the 32-byte buffer.
  std::snprintf(text, sizeof text, "%.1f", milliseconds);
  TDebugFloater::sInstance->DrawValueRow(LStr255("CopyBits"), LStr255(text), false,
                                         QDColour(0, 0, 0));
}

bool GetWindowSizeLimits(LWindow* window, SDimension16& minimum, SDimension16& maximum) {
  auto* sky = dynamic_cast<TBaseWindow*>(window);
  // Windows that are not TBaseWindow get false, with minimum and maximum left untouched.
  if (!sky) return false;
  sky->GetSizeLimits(minimum, maximum);
  return true;
}

bool IsSkyWindow(LView* window) {
  return dynamic_cast<TSkyWindow*>(window) != nullptr;
}

void EscapeKey() {
  if (!gCurrentScene) return;
  TProduct* product = TProduct::GetProduct(false);
  // Editions that open documents in the front window send 'Exec' to the document matching the
  // scene's situation, if one exists. Other editions stop the scene's activity.
  if (product && product->OpensDocumentsInFrontWindow()) {
    if (TOrvaneDoc* doc = FindDocumentForSituation(gCurrentScene->GetSituation()))
      doc->ListenToMessage('Exec', nullptr);
  } else {
    gCurrentScene->StopActivity();
  }
}

bool MakeEdition(char& letter) {
  try {
    TProduct* product = TProduct::GetProduct(true);
    if (!product) return false;
    letter = product->GetEditionLetter();
    return true;
  } catch (const LException& e) {
    // Only the unknown-edition error is turned into false; every other exception propagates.
    if (e.GetErrorCode() != kUnknownEditionError) throw;
    return false;
  }
}

}  // namespace

void InstallWindowHookAnswers() {
  // Value-initialised, so any hook not set below stays null.
  SWindowHooks h{};
  h.IsMainSkyWindowTemplate = IsMainSkyWindowTemplate;
  h.ShowsToolbar = ShowsToolbar;
  h.AlertsAnswerThemselves = AlertsAnswerThemselves;
  h.ExpandPlaceholders = ExpandPlaceholders;
  h.GetSuspendFlag = GetSuspendFlag;
  h.SetSuspendFlag = SetSuspendFlag;
  h.RunningApplication = RunningApplication;
  h.OpenDocument = OpenDocument;
  h.ApplicationActivated = ApplicationActivated;
  h.WindowsResumed = WindowsResumed;
  h.WindowActivated = NoteActivatedWindow;
  h.WindowGone = ForgetActivatedWindow;
  h.ShowsTooltips = ShowsTooltips;
  h.DrawsWithOpenGL = IsOpenGLSettingOn;
  h.OffscreenCopied = OffscreenCopied;
  h.GetWindowSizeLimits = GetWindowSizeLimits;
  h.IsSkyWindow = IsSkyWindow;
  h.ThemeHasBackdrop = ThemeHasBackdrop;
  h.GetThemeBackgroundColour = GetThemeBackgroundColour;
  h.ApplyThemeBackdropColour = ApplyThemeBackdropColour;
  // Adapts the returned colour to the hook's output parameter.
  h.GetThemeTextBoxColour = [](QDColour& out) { out = GetThemeTextBoxColour(); };
  h.GetCurrentThemeIndex = GetCurrentThemeIndex;
  h.MakeThemeFile = MakeThemeFile;
  h.SpaceKey = [] {
    // Space does nothing without a current scene.
    if (gCurrentScene) gCurrentScene->OnSpaceKey();
  };
  h.EscapeKey = EscapeKey;
  h.ModifierKeysChanged = UpdateCursorOverScenePane;
  h.SelectTool = [](SInt16 tool) { GetTools()->SetTool(tool); };
  h.FindDataFile = [](const LString& subFolder, const LString& name, LFile& out) {
    // True only when the lookup in the data folder's sub-folder returns noErr.
    return LocateFileInStandardFolder(kDataFolder, subFolder, name, out, false) == noErr;
  };
  h.PluginHandlesMessage = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Forwards every message to the plug-ins with a first argument of 0, and returns their result
    // as the hook's answer.
    return UPlugins::AskOp41(0, window, message, wParam, lParam);
  };
  h.InitializeOnce = InitializeOnce;
  h.MakeEdition = MakeEdition;
  h.RunApplication = RunApplication;
  InstallWindowHooks(h);
}
