/*
 * Finds which shown scene holds a screen point, trying the current scene before the open ones, and
 * uses that to make the pane under the mouse set its cursor again.
 */
#include "scene/UScenePanes.h"

#include "application/TXApplication.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinWindows.h"
#include "scene/TScene.h"

namespace {

bool HoldsPoint(TScene* scene, QDPoint screenPoint, QDPoint& localPoint) {
  if (!scene || !scene->IsShown()) return false;
  // Works on a copy so that localPoint stays untouched when the point lies outside.
  QDPoint point = screenPoint;
  if (!scene->ContainsGlobalPoint(point)) return false;
  localPoint = point;
  return true;
}

}  // namespace

TScene* FindSceneAtPoint(QDPoint screenPoint, QDPoint& localPoint) {
  const TXApplication* application = TXApplication::GetApplication();
  if (!application || !application->IsTargetChainMember()) return nullptr;
  if (HoldsPoint(gCurrentScene, screenPoint, localPoint)) return gCurrentScene;
  for (TScene* scene : TScene::GetOpenScenes())
    if (HoldsPoint(scene, screenPoint, localPoint)) return scene;
  return nullptr;
}

LPane* FindScenePaneAt(QDPoint screenPoint, QDPoint& localPoint) {
  return FindSceneAtPoint(screenPoint, localPoint);
}

void UpdateCursorOverScenePane() {
  POINT screen;
  GetCursorPos(&screen);
  QDPoint local;
  // Screen coordinates are narrowed to SInt16; the message names the client area, so the pane sets
  // its own cursor.
  if (LPane* pane = FindScenePaneAt(QDPoint(SInt16(screen.x), SInt16(screen.y)), local))
    if (HWND window = pane->GetWindowHandle())
      SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                   MAKELPARAM(HTCLIENT, 0));
}
