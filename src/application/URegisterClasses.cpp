#include "application/URegisterClasses.h"

#include <algorithm>

#include "application/TSkyWindow.h"
#include "application/THelpButton.h"
#include "application/TThemeAttachment.h"
#include "framework/core/LAttachment.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LDialogBox.h"
#include "framework/win32/LPicture.h"
#include "framework/win32/LPrintout.h"
#include "framework/win32/LView.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/LWindowThemeAttachment.h"
#include "framework/win32/TFontPopup.h"
#include "framework/win32/UControlClasses.h"
#include "framework/win32/UPaneClasses.h"
#include "layers/TOptionsDialog.h"
#include "layers/TSituationOptions.h"
#include "scene/TScene.h"
#include "selection/USelectionStorage.h"
#include "time/TFlowingTime.h"
#include "time/TPlanetLocation.h"
#include "time/TSpaceShipLocation.h"
#include "time/TStationaryLocation.h"
#include "time/TViewWithLocation.h"
#include "widgets/UBrowserClasses.h"
#include "widgets/TFOVDisplay.h"
#include "widgets/TGazeDirectionDisplay.h"
#include "widgets/TLocationDisplay.h"
#include "widgets/TQXToolbarView.h"
#include "widgets/TUnitDialog.h"
#include "widgets/USidePaneClasses.h"
#include "widgets/UWidgetClasses.h"

namespace {

std::vector<FourCharCode>& Placeholders() {
  static std::vector<FourCharCode> ids;
  return ids;
}

// A class not built yet: the plain base reads the leading part of the record, and the layout
// reader skips the rest by the record's length.
template <class Base>
void RegisterPlaceholder(FourCharCode classID) {
  RegisterClass<Base>(classID);
  std::vector<FourCharCode>& ids = Placeholders();
  if (std::find(ids.begin(), ids.end(), classID) == ids.end()) ids.push_back(classID);
}

// Table B, sorted by id. Ids of classes that are not panes (options, selections, orbital
// elements, the spaceship location and the inline editor's implementation) are registered by
// their own classes when they come; until then their readers treat them as unknown.
void RegisterApplicationTable() {
  // Side panes, widgets, browsers, locations, point selections and the view-wide options.
  RegisterSidePaneClasses();
  RegisterWidgetClasses();
  RegisterBrowserClasses();
  RegisterPlanetLocationClass();
  RegisterStationaryLocationClass();
  RegisterViewWithLocationClass();
  RegisterPointSelectionClasses();
  RegisterSituationOptionsClass();
  RegisterSpaceShipLocationClass();
  RegisterPlaceholder<LDialogBox>('AMEd');  // TAMSATEditor
  RegisterPlaceholder<LDialogBox>('AdDP');  // TAddPlanetDialog
  RegisterPlaceholder<LDialogBox>('AdDT');  // TEditTimeUnitDialog
  RegisterPlaceholder<LDialogBox>('AdLP');  // TLightPollutionSourceDialog
  RegisterPlaceholder<LDialogBox>('AsEd');  // TAsteroidEditor
  RegisterPlaceholder<LDialogBox>('BaEq');  // TBarlowDialog
  RegisterPlaceholder<LDialogBox>('BiEq');  // TBinocularDialog
  RegisterPlaceholder<LView>('CDwv');  // TConductorHTMLView
  RegisterPlaceholder<LDialogBox>('CEdi');  // TCometEditor
  RegisterPlaceholder<LView>('Cent');  // TCentreView
  RegisterPlaceholder<LDialogBox>('Cjpa');  // TGraphDialog
  RegisterPlaceholder<LView>('ClCt');  // TCalendarController
  RegisterPlaceholder<LWindow>('ClnW');  // TCalendarWindow
  RegisterPlaceholder<LView>('Clnd');  // TCalendarPanel
  RegisterPlaceholder<LView>('CnPa');  // TConductorPanel
  RegisterPlaceholder<LWindow>('CnvT');  // TConvertToolFloater
  RegisterPlaceholder<LPane>('CoPu');  // TConjunctionPushButton
  RegisterPlaceholder<LView>('Conj');  // TGraphView
  RegisterPlaceholder<LView>('DBRl');  // TOptionsBrowser
  RegisterPlaceholder<LView>('DBRw');  // TSelectionBrowser
  RegisterPlaceholder<LView>('DBcp');  // TCalendarPanelBrowser
  RegisterPlaceholder<LView>('DBin');  // TInfoBrowser
  RegisterPlaceholder<LView>('DSvi');  // TDistanceSpheresView
  RegisterPlaceholder<LPane>('DTiS');  // TDiscreetOnlyTimeStepControl
  RegisterPlaceholder<LWindow>('DebW');  // TDebugFloater
  RegisterPlaceholder<LDialogBox>('DelT');  // TDeltaTDialog
  RegisterPlaceholder<LDialogBox>('DocN');  // TEditNotesDialog
  RegisterPlaceholder<LDialogBox>('EGEq');  // TEditGenericEquipmentDialog
  RegisterPlaceholder<LView>('EbvI');  // TEventBrowserView
  RegisterPlaceholder<LView>('EdDt');  // TEditDateView
  RegisterPlaceholder<LDialogBox>('EdIn');  // TEditIndicatorDialog
  RegisterPlaceholder<LView>('EdTi');  // TEditTimeView
  RegisterPlaceholder<LPane>('EleI');  // TElevationIcon
  RegisterClass<TLocationDisplay>('EleS');
  RegisterPlaceholder<LView>('EpBr');  // TEphemerisBrowser
  RegisterPlaceholder<LView>('EpbR');  // TEventsPanelBrowser
  RegisterPlaceholder<LWindow>('EphW');  // TEphemerisGeneratorWindow
  RegisterPlaceholder<LDialogBox>('Eqdb');  // TEquipmentDataBaseDialog
  RegisterPlaceholder<LDialogBox>('Equi');  // TEquipmentDialog
  RegisterPlaceholder<LDialogBox>('EtEq');  // TTelescopeDialog
  RegisterPlaceholder<LView>('EvBr');  // TCalendarEventBrowser
  RegisterPlaceholder<LView>('EvtP');  // TEventsPanel
  RegisterPlaceholder<LDialogBox>('EyEq');  // TEyepieceDialog
  RegisterClass<TFOVDisplay>('FOVd');
  RegisterPlaceholder<LView>('FOVp');  // TIndicatorPanel
  RegisterClass<TFOVUnitDialog>('FUni');
  RegisterPlaceholder<LDialogBox>('Feed');  // TFeedbackDialog
  RegisterPlaceholder<LDialogBox>('FinD');  // TFindDialog
  RegisterPlaceholder<LDialogBox>('FinS');  // TFinderscopeDialog
  RegisterPlaceholder<LView>('Find');  // TFindPanel
  RegisterPlaceholder<LPane>('FlRa');  // TFloatRangeField
  RegisterClass<TFlowingTime>('FlTi');
  RegisterPlaceholder<LWindow>('FloT');  // TTimeWindow
  RegisterPlaceholder<LDialogBox>('FrEq');  // TFocalReducerDialog
  RegisterPlaceholder<LPane>('Ftxt');  // TFindEditText
  RegisterPlaceholder<LWindow>('Gizm');  // TGizmoFloater
  RegisterPlaceholder<LView>('GoBr');  // TGoFileBrowser
  RegisterPlaceholder<LView>('GoMu');  // TGotoMultipane
  RegisterPlaceholder<LView>('GoPl');  // TGoFilePanel
  RegisterPlaceholder<LDialogBox>('Goto');  // TGotoDialog
  RegisterPlaceholder<LView>('GrDB');  // TGraphBrowser
  RegisterPlaceholder<LView>('HRpa');  // THRDiagramPane
  RegisterPlaceholder<LDialogBox>('ImDe');  // TImageDetailsDialog
  RegisterPlaceholder<LDialogBox>('ImEd');  // TImageEditor
  RegisterPlaceholder<LPane>('InCi');  // TCircleIndicator
  RegisterPlaceholder<LDialogBox>('InDi');  // TInterestingDialog
  RegisterPlaceholder<LView>('InPa');  // TInfoPanel
  RegisterPlaceholder<LPane>('InRe');  // TRectangleIndicator
  RegisterPlaceholder<LPane>('InRi');  // TRigelQuickfinderIndicator
  RegisterPlaceholder<LPane>('InTe');  // TTelradIndicator
  RegisterPlaceholder<LDialogBox>('JulD');  // TJulianDialog
  RegisterPlaceholder<LView>('LMvi');  // TLocationMarkerView
  RegisterPlaceholder<LView>('LaPl');  // TOptionsPanel
  RegisterPlaceholder<LPane>('Live');  // TLiveField
  RegisterPlaceholder<LPane>('LoAa');  // TAmbientAudioPopup
  RegisterPlaceholder<LDialogBox>('LoDi');  // TLocationDialog
  RegisterPlaceholder<LPane>('LoSc');  // TSceneryPopup
  RegisterPlaceholder<LView>('LoSu');  // TLocationMapView
  RegisterPlaceholder<LView>('LogD');  // TLogView
  RegisterPlaceholder<LPane>('LogP');  // TLogPopup
  RegisterPlaceholder<LWindow>('MfpW');  // TMultiFeaturePaneWindow
  RegisterPlaceholder<LWindow>('Movi');  // TMediaWindow
  RegisterPlaceholder<LPane>('MsEd');  // TImageEditorButton
  RegisterPlaceholder<LView>('MvBr');  // TMovieBrowser
  RegisterPlaceholder<LView>('Mvie');  // TMoviesPanel
  RegisterPlaceholder<LDialogBox>('NAEd');  // TNASA2LineEditor
  RegisterPlaceholder<LWindow>('OEdi');  // TOEWindow
  RegisterPlaceholder<LView>('OlBr');  // TObservingListsBrowser
  RegisterPlaceholder<LView>('OlbV');  // TObservingListBrowserView
  RegisterPlaceholder<LView>('OlvW');  // TObservingListView
  RegisterClass<TOptionsDialog>('OpDB');
  RegisterClass<TOptionsView>('OpVi');
  RegisterPlaceholder<LView>('PCde');  // TPostalCodeView
  RegisterPlaceholder<LView>('PaBr');  // TPlannerBrowser
  RegisterPlaceholder<LView>('PaEq');  // TEquatorialPanel
  RegisterPlaceholder<LView>('PaFi');  // TLDStationaryFields
  RegisterPlaceholder<LWindow>('PaGa');  // TParticleGalaxyFloater
  RegisterPlaceholder<LView>('PaGo');  // TGotoPanelBase
  RegisterPlaceholder<LView>('PaLo');  // TLocalPanel
  RegisterPlaceholder<LView>('PaPl');  // TLDPlanetFields
  RegisterPlaceholder<LView>('PaTn');  // TPanoramaTNView
  RegisterPlaceholder<LPane>('PlPo');  // TPlanetPopup
  RegisterPlaceholder<LView>('PlaV');  // TPlannerView
  RegisterPlaceholder<LView>('PpDB');  // TPlannerPanelBrowser
  RegisterPlaceholder<LDialogBox>('Pref');  // TPreferenceDialog
  RegisterPlaceholder<LView>('PrfP');  // TPrefPanel
  RegisterPlaceholder<LView>('QPic');  // TQTImageView
  RegisterClass<TQXToolbarView>('QXTo');
  RegisterPlaceholder<LView>('SFvi');  // TSFOutlinesView
  RegisterPlaceholder<LView>('SSce');  // TSceneScroller
  RegisterSceneClasses();  // 'Scen' TScene
  RegisterPlaceholder<LView>('SeBr');  // TSessionBrowser
  RegisterPlaceholder<LView>('SolB');  // TSolarBrowser
  RegisterPlaceholder<LView>('Solr');  // TSolarWeatherPanel
  RegisterPlaceholder<LPane>('SpAp');  // TSpinningArrowsPane
  RegisterPlaceholder<LPane>('StBr');  // TStarBrightnessDisplay
  RegisterPlaceholder<LView>('Ster');  // TStereoScene
  RegisterPlaceholder<LPane>('StpA');  // TStatusPane
  RegisterPlaceholder<LView>('StrB');  // TStarballPanel
  RegisterPlaceholder<LView>('SuLo');  // TSurfaceView
  RegisterPlaceholder<LPane>('SuRS');  // TCircularSlider
  RegisterPlaceholder<LPane>('SupS');  // TNeoSlider
  RegisterPlaceholder<LView>('TAtP');  // TAdvancedTelescopePanel
  RegisterPlaceholder<LView>('TClV');  // TCalendarView
  RegisterPlaceholder<LView>('TCon');  // TTimeController
  RegisterClass<TFontPopup>('TFon');
  RegisterClass<TThemeAttachment>('TTha');
  RegisterPlaceholder<LPane>('TeBu');  // TScopeControlButton
  RegisterPlaceholder<LView>('TePa');  // TTelescopePanel
  RegisterPlaceholder<LView>('TelB');  // TTelescopePanelBrowser
  RegisterPlaceholder<LPane>('TiSt');  // TTimeStepControl
  RegisterClass<TTimeToolbar>('TiTo');
  RegisterPlaceholder<LPane>('ToPo');  // TToolPopup
  RegisterPlaceholder<LView>('TraP');  // TTrackingPanel
  RegisterPlaceholder<LDialogBox>('Unit');  // TTimeUnitDialog
  RegisterPlaceholder<LPane>('ZoSl');  // TZoomSlider
  RegisterPlaceholder<LPane>('ZooI');  // TZoomIcon
  RegisterPlaceholder<LView>('aMuP');  // TAnimatedMultiPanelView
  RegisterPlaceholder<LView>('apDB');  // TAppulseEventDefBrowser
  RegisterClass<THelpButton>('buHe');
  RegisterPlaceholder<LDialogBox>('ccEq');  // TCCDDialog
  RegisterPlaceholder<LView>('dsDB');  // TDSBrowser
  RegisterPlaceholder<LDialogBox>('dsED');  // TDistanceSpheresEditorDialog
  RegisterPlaceholder<LDialogBox>('eCDg');  // TEditCalendarDialog
  RegisterPlaceholder<LDialogBox>('eEDg');  // TEventDialog
  RegisterPlaceholder<LDialogBox>('eLDg');  // TCalendarDialog
  RegisterPlaceholder<LView>('evDB');  // TEventsBrowser
  RegisterPlaceholder<LDialogBox>('fovC');  // TCalculatorDialog
  RegisterClass<TGazeDirectionDisplay>('gAzE');
  RegisterPlaceholder<LWindow>('imVI');  // TImageViewerWindow
  RegisterPlaceholder<LView>('lBRw');  // TLocationListView
  RegisterClass<TLCDDisplay>('lCdD');
  RegisterPlaceholder<LView>('lgAB');  // TLogAttachmentsBrowser
  RegisterPlaceholder<LView>('lgEn');  // TLogEnclosureBrowser
  RegisterPlaceholder<LView>('loDB');  // TLocationBrowser
  RegisterPlaceholder<LDialogBox>('nCDg');  // TNewCalendarDialog
  RegisterPlaceholder<LPane>('nFlo');  // TFloatField
  RegisterPlaceholder<LPane>('nInt');  // TIntegerField
  RegisterPlaceholder<LView>('neoP');  // TNeoPlannerPanel
  RegisterPlaceholder<LView>('panT');  // TPanoramasTable
  RegisterPlaceholder<LView>('sfDB');  // TSFOBrowser
  RegisterPlaceholder<LPane>('simP');  // TSolarWeatherImagePane
  RegisterPlaceholder<LPane>('swsP');  // TSolarWeatherStatusPane
  RegisterPlaceholder<LView>('webv');  // THTMLView
  RegisterClass<TToolbarView>('xToo');
  // The sky window, the controller window and the stand-ins of the sky window's panes.
  RegisterSkyWindowClasses();
}

}  // namespace

void RegisterFrameworkClasses() {
  RegisterWindowClasses();
  RegisterDialogClasses();
  RegisterPaneClasses();
  RegisterControlClasses();
  RegisterClass<LPicture>('pict');
  RegisterClass<LPrintout>(kPrintoutClassID);
  RegisterClass<LWindowThemeAttachment>(LWindowThemeAttachment::kClassID);
}

void RegisterApplicationClasses() {
  RegisterFrameworkClasses();
  RegisterApplicationTable();
}

const std::vector<FourCharCode>& PlaceholderClassIds() {
  return Placeholders();
}

bool IsPlaceholderClass(FourCharCode classID) {
  const std::vector<FourCharCode>& ids = Placeholders();
  return std::find(ids.begin(), ids.end(), classID) != ids.end();
}
