/*
 * Holds the one installed hook table, in which every null slot is filled with a function giving
 * the core's answer without an application.
 */
#include "framework/core/UApplicationHooks.h"

namespace {

void KeepText(LString&) {}
bool NoEntry(const LString&, bool, LFile&) {
  return false;
}
bool No() {
  return false;
}
bool NoWindow(LWindow*) {
  return false;
}
bool NoTarget(LCommander*) {
  return false;
}
TScene* NoScene() {
  return nullptr;
}
void NoTick(TScene*) {}
void Nothing() {}

// Takes the table by value and fills only the null slots, so every installed answer stays as
// given.
SApplicationHooks WithDefaults(SApplicationHooks h) {
  if (!h.expandPlaceholders) h.expandPlaceholders = KeepText;
  if (!h.findInDataFolder) h.findInDataFolder = NoEntry;
  if (!h.timersSuspended) h.timersSuspended = No;
  if (!h.rendersWithoutSleep) h.rendersWithoutSleep = No;
  if (!h.usesFixedFrameRate) h.usesFixedFrameRate = No;
  if (!h.isSkyWindow) h.isSkyWindow = NoWindow;
  if (!h.handlesOwnDialogKeys) h.handlesOwnDialogKeys = NoTarget;
  if (!h.idleScene) h.idleScene = NoScene;
  if (!h.tickScene) h.tickScene = NoTick;
  if (!h.spaceKeyPressed) h.spaceKeyPressed = Nothing;
  if (!h.actionReverted) h.actionReverted = Nothing;
  return h;
}

SApplicationHooks& Installed() {
  // Built with all defaults on first use, so ApplicationHooks already answers before any install.
  static SApplicationHooks hooks = WithDefaults({});
  return hooks;
}

}  // namespace

const SApplicationHooks& ApplicationHooks() {
  return Installed();
}

void InstallApplicationHooks(const SApplicationHooks& hooks) {
  Installed() = WithDefaults(hooks);
}
