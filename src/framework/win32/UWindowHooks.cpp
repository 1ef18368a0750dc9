/*
 * Holds one process-wide table of function pointers through which the framework asks the program
 * built on it. The table is made from the defaults on first use. Installing copies over only the
 * slots the caller filled, so a program can install in several steps, and resetting puts every
 * default back. Every slot is non-null after any of these calls, so callers of WindowHooks can
 * call a slot without testing it.
 */
#include "framework/win32/UWindowHooks.h"

#include "graphics/QDColour.h"

namespace {

// Captureless lambdas convert to the plain function pointers the slots hold.
SWindowHooks Defaults() {
  SWindowHooks h{};
  h.IsMainSkyWindowTemplate = [](SInt16) { return false; };
  h.ShowsToolbar = [] { return false; };
  h.AlertsAnswerThemselves = [] { return false; };
  h.ExpandPlaceholders = [](LStr255&) {};
  h.GetSuspendFlag = [] { return false; };
  h.SetSuspendFlag = [](bool) {};
  h.RunningApplication = []() -> LCommander* { return nullptr; };
  h.OpenDocument = [](const LFile&) {};
  h.ApplicationActivated = [](bool) {};
  h.WindowsResumed = [] {};
  h.WindowActivated = [](LWindow*) {};
  h.WindowGone = [](LWindow*) {};
  h.ShowsTooltips = [] { return false; };
  h.DrawsWithOpenGL = [] { return false; };
  h.OffscreenCopied = [](LOffscreenView*, double) {};
  h.GetWindowSizeLimits = [](LWindow*, SDimension16&, SDimension16&) { return false; };
  h.IsSkyWindow = [](LView*) { return false; };
  h.ThemeHasBackdrop = [] { return false; };
  // White, 0xFFFF on each channel, the same answer as with no backdrop.
  h.GetThemeBackgroundColour = [](QDColour& out) { out.Set(0xFFFF, 0xFFFF, 0xFFFF); };
  h.ApplyThemeBackdropColour = [] {};
  h.GetThemeTextBoxColour = [](QDColour& out) { out.Set(0x1111, 0x1111, 0x1111); };
  h.GetCurrentThemeIndex = []() -> SInt32 { return -1; };
  h.MakeThemeFile = [](const LString&, LFile&) {};
  h.SpaceKey = [] {};
  h.EscapeKey = [] {};
  h.ModifierKeysChanged = [] {};
  h.SelectTool = [](SInt16) {};
  h.FindDataFile = [](const LString&, const LString&, LFile&) { return false; };
  h.PluginHandlesMessage = [](HWND, UINT, WPARAM, LPARAM) { return false; };
  h.InitializeOnce = [] {};
  h.MakeEdition = [](char&) { return false; };
  h.RunApplication = []() -> SInt32 { return 0; };
  return h;
}

SWindowHooks& Installed() {
  // Built from the defaults the first time any function in this file runs.
  static SWindowHooks hooks = Defaults();
  return hooks;
}

// Null answers are skipped, so a caller that fills only SpaceKey leaves every other slot as it
// was.
template <typename Slot>
void Take(Slot& slot, Slot answer) {
  if (answer) slot = answer;
}

}  // namespace

const SWindowHooks& WindowHooks() {
  return Installed();
}

// A slot added to SWindowHooks needs its own Take line here and a default in Defaults; without
// them it is never installed or stays null.
void InstallWindowHooks(const SWindowHooks& hooks) {
  SWindowHooks& h = Installed();
  Take(h.IsMainSkyWindowTemplate, hooks.IsMainSkyWindowTemplate);
  Take(h.ShowsToolbar, hooks.ShowsToolbar);
  Take(h.AlertsAnswerThemselves, hooks.AlertsAnswerThemselves);
  Take(h.ExpandPlaceholders, hooks.ExpandPlaceholders);
  Take(h.GetSuspendFlag, hooks.GetSuspendFlag);
  Take(h.SetSuspendFlag, hooks.SetSuspendFlag);
  Take(h.RunningApplication, hooks.RunningApplication);
  Take(h.OpenDocument, hooks.OpenDocument);
  Take(h.ApplicationActivated, hooks.ApplicationActivated);
  Take(h.WindowsResumed, hooks.WindowsResumed);
  Take(h.WindowActivated, hooks.WindowActivated);
  Take(h.WindowGone, hooks.WindowGone);
  Take(h.ShowsTooltips, hooks.ShowsTooltips);
  Take(h.DrawsWithOpenGL, hooks.DrawsWithOpenGL);
  Take(h.OffscreenCopied, hooks.OffscreenCopied);
  Take(h.GetWindowSizeLimits, hooks.GetWindowSizeLimits);
  Take(h.IsSkyWindow, hooks.IsSkyWindow);
  Take(h.ThemeHasBackdrop, hooks.ThemeHasBackdrop);
  Take(h.GetThemeBackgroundColour, hooks.GetThemeBackgroundColour);
  Take(h.ApplyThemeBackdropColour, hooks.ApplyThemeBackdropColour);
  Take(h.GetThemeTextBoxColour, hooks.GetThemeTextBoxColour);
  Take(h.GetCurrentThemeIndex, hooks.GetCurrentThemeIndex);
  Take(h.MakeThemeFile, hooks.MakeThemeFile);
  Take(h.SpaceKey, hooks.SpaceKey);
  Take(h.EscapeKey, hooks.EscapeKey);
  Take(h.ModifierKeysChanged, hooks.ModifierKeysChanged);
  Take(h.SelectTool, hooks.SelectTool);
  Take(h.FindDataFile, hooks.FindDataFile);
  Take(h.PluginHandlesMessage, hooks.PluginHandlesMessage);
  Take(h.InitializeOnce, hooks.InitializeOnce);
  Take(h.MakeEdition, hooks.MakeEdition);
  Take(h.RunApplication, hooks.RunApplication);
}

void ResetWindowHooks() {
  // Drops every installed answer, not only the ones installed last.
  Installed() = Defaults();
}
