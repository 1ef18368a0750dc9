/*
 * Registers eleven custom controls and panes under the four-character ids their layouts use: text,
 * picture and check-box buttons, choice buttons, the clustered pop-up and check box, the well, the
 * colour swatch and table, and the texture pane.
 */
#include "widgets/UWidgetClasses.h"

#include "framework/core/URegistrar.h"
#include "graphics/TTexturePane.h"
#include "widgets/TChoiceButton.h"
#include "widgets/TCluster.h"
#include "widgets/TColourSwatchControl.h"
#include "widgets/ZBaseButton.h"

void RegisterWidgetClasses() {
  RegisterClass<ZBasicTextButton>('ZTex');
  RegisterClass<TTextureButton>('TTeB');
  RegisterClass<TTextureCheckbox>('TTeC');
  RegisterClass<TChoiceButton>('cTog');
  RegisterClass<TChoiceTitleButton>('cTTg');
  RegisterClass<TClusteredPopup>('CpoP');
  RegisterClass<TClusteredCheckBox>('CChe');
  RegisterClass<TWellView>('Well');
  RegisterClass<TColourSwatchControl>('ncoS');
  RegisterClass<TColourTableView>('TcoS');
  RegisterClass<TTexturePane>('TTpa');
}
