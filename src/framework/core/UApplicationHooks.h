// What the framework core asks of the program built on it: the edition's texts and folders,
// its idle and suspend state, and the current scene. The application installs its answers at
// start; until then (tools, the framework's own tests) every slot answers as the core does
// without an application.
#pragma once

class LCommander;
class LFile;
class LString;
class LWindow;
class TScene;

struct SApplicationHooks {
  // "@QX" and "@V" in a text become the edition's name and version. Default: left as they are.
  void (*expandPlaceholders)(LString& text) = nullptr;
  // The entry of that name in the data folder, a folder made when asked. Default: none.
  bool (*findInDataFolder)(const LString& name, bool create, LFile& out) = nullptr;
  // The edition has suspended its timers (periodicals that do not run while suspended wait).
  // Default false.
  bool (*timersSuspended)() = nullptr;
  // The edition renders frames back to back, so the idle pass never sleeps. Default false.
  bool (*rendersWithoutSleep)() = nullptr;
  // The preferences ask for a fixed frame rate: the scene ticks on every pass. Default false.
  bool (*usesFixedFrameRate)() = nullptr;
  // The front window shows the sky and takes no dialog keys. Default false.
  bool (*isSkyWindow)(LWindow* window) = nullptr;
  // The target handles arrow and tab keys itself (no dialog navigation). Default false.
  bool (*handlesOwnDialogKeys)(LCommander* target) = nullptr;
  // The scene that gets the idle ticks; none by default.
  TScene* (*idleScene)() = nullptr;
  // One idle tick of that scene. Default nothing.
  void (*tickScene)(TScene* scene) = nullptr;
  // The space key reached a commander: the current scene hears of it. Default nothing.
  void (*spaceKeyPressed)() = nullptr;
  // An action was undone: the current scene's next step starts a new undo step. Default nothing.
  void (*actionReverted)() = nullptr;
};

// The installed answers; every slot is set (a default where none was installed).
const SApplicationHooks& ApplicationHooks();
// Replaces every answer; a null slot takes the default.
void InstallApplicationHooks(const SApplicationHooks& hooks);
