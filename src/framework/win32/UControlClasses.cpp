/*
 * Registers the control, pane, implementation, tab group and attachment classes with the class
 * registrar, each under the four-character id used in layout streams. The tab control and
 * disclosure triangle, and their implementations, take their ids from named constants rather than
 * literals. After the current ids, six of the classes are registered a second time through
 * RegisterAdaptedClass, where the older id is a template argument.
 */
#include "framework/win32/UControlClasses.h"

#include "framework/core/LTabGroup.h"
#include "framework/core/UAdaptedRecords.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LBevelButton.h"
#include "framework/win32/LButton.h"
#include "framework/win32/LDisclosureTriangle.h"
#include "framework/win32/LEditText.h"
#include "framework/win32/LEraseAttachment.h"
#include "framework/win32/LGAColorSwatchControl.h"
#include "framework/win32/LGADisclosureTriangleImp.h"
#include "framework/win32/LGATabsControlImp.h"
#include "framework/win32/LPlaceHolder.h"
#include "framework/win32/LPopupButton.h"
#include "framework/win32/LPushButton.h"
#include "framework/win32/LRadioGroup.h"
#include "framework/win32/LRadioGroupView.h"
#include "framework/win32/LStaticText.h"
#include "framework/win32/LTabsControl.h"
#include "framework/win32/LTextButton.h"
#include "framework/win32/LTextEditView.h"
#include "framework/win32/LTextGroupBox.h"

void RegisterControlClasses() {
  // The template argument is the class registered and the call argument is the id it is registered
  // under.
  RegisterClass<LPushButton>('push');
  RegisterClass<LCheckBox>('chbx');
  RegisterClass<LRadioButton>('rdbt');
  RegisterClass<LPopupButton>('popb');
  RegisterClass<TComboBox>('Comb');
  RegisterClass<LTextEditView>('txtv');
  RegisterClass<LTextGroupBox>('tgbx');
  RegisterClass<LThemeTextBox>('ttxb');
  RegisterClass<LSeparatorLine>('sepl');
  RegisterClass<LBevelButton>('bbut');
  RegisterClass<LEditText>('etxt');
  RegisterClass<LStaticText>('stxt');
  RegisterClass<LButton>('butn');
  // TRadioButton has its own id beside LRadioButton, so streams address the two separately.
  RegisterClass<TRadioButton>('TeRa');
  RegisterClass<LToggleButton>('tbut');
  RegisterClass<LCicnButton>('cicn');
  RegisterClass<LTextButton>('txbt');
  RegisterClass<LGAColorSwatchControl>('cswt');
  RegisterClass<LRadioGroupView>('rgpv');
  RegisterClass<LRadioGroup>('radg');
  RegisterClass<LPlaceHolder>('plac');
  RegisterClass<TDismisser>('Away');
  RegisterClass<LEraseAttachment>('eras');
  RegisterClass<LColorEraseAttachment>('cers');
  RegisterClass<LPaintAttachment>('pnta');
  RegisterClass<LBorderAttachment>('brda');
  // Each control is registered next to its drawn implementation, as a pair with the triangle
  // below.
  RegisterClass<LTabsControl>(kTabsControlClassId);
  RegisterClass<LGATabsControlImp>(kTabsControlImpId);
  RegisterClass<LDisclosureTriangle>(kDisclosureTriangleClassId);
  RegisterClass<LGADisclosureTriangleImp>(kDisclosureTriangleImpId);
  RegisterClass<LTabGroup>('tabg');
  // The older records of six of them.
  RegisterAdaptedClass<LTextGroupBox, 'gbox'>();
  RegisterAdaptedClass<LStaticText, 'capt'>();
  RegisterAdaptedClass<LPopupButton, 'popm'>();
  RegisterAdaptedClass<LPushButton, 'gpsh'>();
  RegisterAdaptedClass<LRadioButton, 'grad'>();
  RegisterAdaptedClass<LCheckBox, 'gchk'>();
}
