/*
 * Binds six side-pane classes (scene tabs, the scene-linked multi-panel view, panels, two dividers
 * and TRightView) to their four-character layout ids in the class registry.
 */
#include "widgets/USidePaneClasses.h"

#include "framework/core/URegistrar.h"
#include "widgets/TDividerControl.h"
#include "widgets/TMultiPanelViews.h"
#include "widgets/TPanel.h"
#include "widgets/TSceneTabs.h"

void RegisterSidePaneClasses() {
  RegisterClass<TSceneTabs>('tabS');
  RegisterClass<TMultiPanelViewAssociatedWithScene>('MuSc');
  RegisterClass<TPanel>('PaEl');
  RegisterClass<TDividerControl>('dVid');
  RegisterClass<TSceneGraphDivider>('sVid');
  RegisterClass<TRightView>('rSiz');
}
