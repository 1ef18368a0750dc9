/*
 * Registers the framework's pane classes with the registrar under the class ids that layout
 * streams use.
 */
#include "framework/win32/UPaneClasses.h"

#include "framework/core/URegistrar.h"
#include "framework/win32/LMultiPanelView.h"
#include "framework/win32/LOffscreenView.h"
#include "framework/win32/LScrollerView.h"
#include "framework/win32/LButtonBar.h"
#include "framework/win32/LIconPane.h"
#include "framework/win32/LView.h"
#include "framework/win32/TPanelView.h"

// Each call ties a four-character id to a class; the ids must match those written in layout
// streams, and this function registers eight.
void RegisterPaneClasses() {
  RegisterClass<LPane>('pane');
  RegisterClass<LView>('view');
  RegisterClass<LScrollerView>('sclv');
  RegisterClass<LOffscreenView>('offv');
  RegisterClass<LMultiPanelView>('mpvw');
  RegisterClass<LButtonBar>('lbtb');
  RegisterClass<TPanelView>('PaVi');
  RegisterClass<LIconPane>('icnp');
}
