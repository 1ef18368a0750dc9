// The situation's options commands: the Presets menu, saving and opening option files and
// keeping the view's options as the defaults. Each change of options is one undo step.
#include <memory>

#include "application/TProduct.h"
#include "application/TSkyActions.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/UModalAlerts.h"
#include "layers/TDefaultViewOptionsCompletion.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "scene/TScene.h"
#include "utilities/TFastHandleStream.h"

namespace {

constexpr SInt16 kMessages = 10030;
enum : SInt16 { kSaveDefaultsQuestion = 19, kSaveDefaultsInfo = 20, kSaveDefaultsButton = 21 };
// The alert's cancel button reuses the keep-button title.
constexpr SInt16 kCancelButtonIndex = kKeepButtonTitle;
constexpr SInt16 kUndoOptionsIndex = 49;
constexpr SInt32 kSnapshotVersion = 33;
constexpr SInt32 kSnapshotSize = 1000;

bool IsPresetCommand(SInt32 command) {
  return command >= kCmdFirstPreset && command <= kCmdLastPreset;
}

// Any command outside this set, or any command at all while gUOptions is missing, goes to
// LCommander.
bool IsOptionsCommand(SInt32 command) {
  return command == kCmdDefaultPreset || command == kCmdSavePreset ||
         command == kCmdPresetsMenu || command == kCmdOpenOptionsFile ||
         command == kCmdSaveOptionsAsDefault || IsPresetCommand(command);
}

}  // namespace

// Layers first write their options into the handlers, so the snapshot holds what is shown. The
// stream is rewound for the undo action to read, and the caller owns it.
LStream* TSituation::MakeOptionsSnapshot() {
  UOptions::StoreLayerOptionsInHandlers(this);
  auto snapshot = std::make_unique<TFastHandleStream>(kSnapshotSize);
  UOptions::WriteRegistryChunks(*snapshot, kSnapshotVersion);
  snapshot->Seek(0, kStreamFromStart);
  return snapshot.release();
}

void TSituation::SubmitOptionsAction(LStream* snapshot) {
  // Layers take the just-loaded options, then the action is submitted with the earlier snapshot,
  // which undo restores.
  UOptions::ResetLayerOptionsFromHandlers(this, true);
  SubmitAction(new TOptionsAction(this, snapshot, kUndoTexts, kUndoOptionsIndex, true));
}

void TSituation::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                 unsigned char* text) {
  if (!gUOptions || !IsOptionsCommand(command)) {
    LCommander::GetCommandState(command, enabled, usesMark, mark, text);
    return;
  }
  if (command == kCmdPresetsMenu) {
    LMenuBar* bar = LMenuBar::GetAppMenuBar();
    LMenu* menu = bar && gPresetsMenuID != kNoRoleMenu ? bar->FindMenuWithId(gPresetsMenuID)
                                                        : nullptr;
    // Enabled only when the app menu bar holds the presets menu and it has more than one item.
    enabled = menu && menu->GetItemCount() > 1;
    return;
  }
  enabled = true;
}

bool TSituation::HandleCommand(SInt32 command, void* param) {
  if (!gUOptions || !IsOptionsCommand(command)) return LCommander::HandleCommand(command, param);
  switch (command) {
    case kCmdDefaultPreset: {
      // The snapshot must be taken before loading, since it has to hold the options the load
      // replaces.
      LStream* snapshot = MakeOptionsSnapshot();
      // The bodies' orbits and paths are switched off with the tree's display options.
      gUOptions->LoadOptionFiles(kBothOptionsFiles);
      SubmitOptionsAction(snapshot);
      break;
    }
    case kCmdSavePreset:
      // Saving a preset changes no options, so no undo step is made.
      UOptions::StoreLayerOptionsInHandlers(this);
      gUOptions->SavePresetAs();
      break;
    case kCmdPresetsMenu:
      // The Presets menu item itself does nothing, but it is still reported as handled.
      break;
    case kCmdSaveOptionsAsDefault: {
      TScene* scene = FindScene();
      // Acting on the answer is left to TDefaultViewOptionsCompletion. Without a scene the alert
      // gets no parent window.
      ShowAlertAndComplete(kMessages, LStr255(kMessages, kSaveDefaultsQuestion),
                           LStr255(kMessages, kSaveDefaultsInfo), kSaveDefaultsButton,
                           kCancelButtonIndex, kHideButton, new TDefaultViewOptionsCompletion(this),
                           scene ? scene->GetWindow() : nullptr);
      break;
    }
    default: {
      // Held by unique_ptr so that a failed load frees it; ownership is released only when the
      // file loaded.
      std::unique_ptr<LStream> snapshot(MakeOptionsSnapshot());
      const bool loaded = command == kCmdOpenOptionsFile ? gUOptions->OpenOptionsFile()
                                                         : gUOptions->LoadPreset(command);
      // A file that did not load changes nothing and makes no undo step.
      if (loaded) SubmitOptionsAction(snapshot.release());
      break;
    }
  }
  return true;
}
