#include "application/TControllerWindow.h"

TControllerWindow::TControllerWindow(LStream* stream) : LWindow(stream) {}

TControllerWindow::~TControllerWindow() {
  // The scene keeps no reference to its controls window yet; leaving it is all there is.
  TSceneAssociationMixin::SetScene(nullptr);
}

void TControllerWindow::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
}
