/*
 * Creates, registers and closes the program's documents. The file and new-document constructors go
 * through SetUp, which makes the situation, adds the document to a static open list and builds the
 * window; CreateWindow then chains commanders from the situation through the scene panes to the
 * tabs and toolbar, sets up the scene and wires the side pane. The open list, the creation count
 * and the being-built pointer are shared by all documents. Close, CloseAsking and QueryQuitSelf
 * delete the document themselves; the destructor saves the layout and, for the last document, the
 * appearance options.
 */
#include "application/TOrvaneDoc.h"

#include <algorithm>
#include <string>

#include "application/TBaseWindow.h"
#include "application/TConfirmCloseCompletion.h"
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "application/TSkyWindow.h"
#include "application/TXApplication.h"
#include "framework/core/LException.h"
#include "framework/core/LString.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UWindowList.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "layers/UStandardFolders.h"
#include "platform/win32/WinKeyboard.h"
#include "scene/TSceneAssociationMixin.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "utilities/TValueList.h"
#include "utilities/UFormatNumbers.h"
#include "widgets/TDividerControl.h"
#include "widgets/TMultiPanelViews.h"
#include "widgets/TSceneTabs.h"

namespace {

std::vector<TOrvaneDoc*>& OpenDocuments() {
  static std::vector<TOrvaneDoc*> documents;
  return documents;
}
// Only SetUp increments it and nothing decrements it, so it counts documents ever given a window,
// not open ones.
SInt32 sCreatedCount = 0;
// Non-null only during CreateWindowFromResource; reset on success and on a throw alike.
TOrvaneDoc* sBeingBuilt = nullptr;
SInt32 sDocumentReadVersion = kCurrentDocumentStreamVersion;

constexpr SInt16 kCloseQuestions = 10032;
constexpr SInt16 kDataFileNames = 5001;
constexpr SInt16 kDefaultsFolderItem = 7;
constexpr SInt16 kSpaceDefaultsItem = 9;
constexpr SInt16 kPanelTitles = 10132, kGuideTabItem = 14;
constexpr SInt32 kFeetCommand = 6005;
constexpr FourCharCode kRightViewPane = 'Topp';

// The default superior before a windowless document made itself the default.
LCommander* sSavedDefaultSuperior = nullptr;
// Runs in the member-initialiser list, before LSingleDoc's constructor: it saves the current
// new-commander parent and hands the base a null commander; the constructor body puts the saved
// parent back.
LCommander* KeepDefaultSuperior() {
  sSavedDefaultSuperior = LCommander::GetNewCommanderParent();
  return nullptr;
}

}  // namespace

// ---- Construction ----

TOrvaneDoc::TOrvaneDoc(LCommander* application, const LFile& file) : LSingleDoc(application) {
  OpenFromFile(file);
}

TOrvaneDoc::TOrvaneDoc(LCommander* application) : LSingleDoc(application) {
  MakeNew();
}

TOrvaneDoc::TOrvaneDoc(LCommander* application, const LFile* file) : LSingleDoc(application) {
  if (file)
    OpenFromFile(*file);
  else
    MakeNew();
}

void TOrvaneDoc::OpenFromFile(const LFile& file) {
  // The window exists before the file is read; after a read error the window is still titled and
  // shown.
  SetUp(false);
  OpenFileReportingErrors(file, false, true);
  TitleWindowFromFile(file);
  ShowDocumentWindow();
}

void TOrvaneDoc::MakeNew() {
  // GetAsyncKeyState sets bit 0x8000 while a key is down, so both Shift and Control must be held
  // when the document is created.
  const bool space = (GetAsyncKeyState(VK_SHIFT) & 0x8000) && (GetAsyncKeyState(VK_CONTROL) & 0x8000);
  SetUp(space);
  LStr255 name;
  if (space)
    name = LStr255(kDataFileNames, kSpaceDefaultsItem);
  else if (TProduct* product = TProduct::GetProduct(false))
    product->GetDefaultDocumentFileName(name);
  LFile defaults;
  // An empty name, a failed lookup or a missing file skips the read and keeps what SetUp built;
  // with no product and no Shift-Control the name stays empty.
  if (name.GetLength() > 0 &&
      LocateFileInStandardFolder(kDataFolder, LStr255(kDataFileNames, kDefaultsFolderItem), name,
                                 defaults, false) == noErr &&
      defaults.Exists()) {
    try {
      ReadFromFile(defaults, false, false, false);
      fSituation->SetModified(false);
    } catch (const LException&) {
      // A damaged defaults file leaves the factory view.
    }
  }
  // Without a defaults file a space document keeps the planet location: the spaceship location
  // comes with its own subsystem.
  ShowDocumentWindow();
}

// No SetUp runs: no window, fOwnsWindow stays false and the creation count is unchanged, yet the
// document enters the open list so FindDocumentForSituation finds it.
TOrvaneDoc::TOrvaneDoc(TSituation* situation) : LSingleDoc(KeepDefaultSuperior()) {
  LCommander::SetNewCommanderParent(sSavedDefaultSuperior);
  fSituation = situation;
  OpenDocuments().push_back(this);
}

void TOrvaneDoc::SetUp(bool space) {
  fTimer.Start();
  fSituation = new TSituation(this);
  OpenDocuments().push_back(this);
  ++sCreatedCount;
  fOwnsWindow = true;
  CreateWindow(space);
  // Cleared last, so whatever building the window and scene marked does not count as a change.
  fSituation->SetModified(false);
}

void TOrvaneDoc::CreateWindow(bool space) {
  TProduct* product = TProduct::GetProduct(false);
  SInt16 first = 0, second = 0;
  // A second window is built only when GetSkyWindowIDs answers true and the IDs differ; the 's',
  // 'm', 'i' and 't' editions answer false with equal IDs.
  const bool separate = product && product->GetSkyWindowIDs(first, second) && second != first;
  // Until start-up registers the window classes, the first document does.
  if (!IsClassRegistered(kSkyWindowClassId)) RegisterSkyWindowClasses();
  sBeingBuilt = this;
  LWindow* window = nullptr;
  try {
    window = CreateWindowFromResource(first, this);
  } catch (...) {
    sBeingBuilt = nullptr;
    throw;
  }
  sBeingBuilt = nullptr;
  auto* base = dynamic_cast<TBaseWindow*>(window);
  // A window of any other class is deleted before RaiseError('nilP').
  if (!base) {
    delete window;
    RaiseError('nilP');
  }
  base->SetPaneId(space ? 'Spac' : 'Sky_');
  SetWindow(base);
  LWindow* controls = base;
  if (separate) controls = CreateWindowFromResource(second, base);
  // A null controls window falls back to the main window, which then hosts the tabs and toolbar.
  if (!controls) controls = base;
  ChainCommanders(controls, space);
  SetUpSidePaneTabs(controls, controls == base);
  TScene* scene = FindScene();
  // The saved side-pane size applies only when positive; zero or less keeps the resource's size.
  if (auto* divider = dynamic_cast<TDividerControl*>(controls->FindPaneWithIdInside(kDividerPane)))
    if (CurrentPreferences().fSidePaneSize51 > 0)
      divider->SetFirstPaneSize(CurrentPreferences().fSidePaneSize51, false);
  // The edition's set-up runs after the commanders and tabs are wired, and a separate controls
  // window is shown only after it.
  if (product) product->SetUpNewWindow(base, controls, scene);
  if (controls != base) controls->ShowPane();
  SetUniqueUntitledTitle(base);
}

void TOrvaneDoc::ChainCommanders(LWindow* controls, bool space) {
  LWindow* window = GetWindow();
  fSituation->SetSuperior(window);
  LCommander* top = fSituation;
  // Each pane found becomes the superior of the next one found; a missing pane is skipped, so
  // without 'Conj' the scene's superior is the scroller.
  for (FourCharCode id : {FourCharCode(kSceneScrollerPane), FourCharCode('Conj'),
                          FourCharCode(kScenePane)}) {
    if (auto* commander = dynamic_cast<LCommander*>(window->FindPaneWithIdInside(id))) {
      commander->SetSuperior(top);
      top = commander;
    }
  }
  auto* tabs = dynamic_cast<LCommander*>(controls->FindPaneWithIdInside(kSceneTabsPane));
  auto* toolbar = dynamic_cast<LCommander*>(controls->FindPaneWithIdInside(kToolbarPane));
  // Tabs hang below the deepest scene pane and the toolbar below the tabs; without tabs the
  // toolbar hangs directly below that pane.
  if (tabs) {
    tabs->SetSuperior(top);
    if (toolbar) toolbar->SetSuperior(tabs);
  } else if (toolbar) {
    toolbar->SetSuperior(top);
  }
  if (TFlowingTime* time = fSituation->GetFlowingTime()) time->Subscribe(this);
  TScene* scene = FindScene();
  if (!scene) return;
  // A space document looks along the axes; others at the home gaze. The fields stay as they are.
  const TPreferences& preferences = CurrentPreferences();
  // Degrees become radians: a home altitude of 30 degrees gives about 0.5236.
  const double latitude = space ? 0 : preferences.fHomeGazeAltitude * Units::kRadiansPerDegree;
  const double longitude = space ? 0 : preferences.fHomeGazeAzimuth * Units::kRadiansPerDegree;
  scene->SetWindow(window);
  scene->SetUp(fSituation, latitude, longitude, -1, -1);
  if (space) fSituation->HandleCommand(kFeetCommand, nullptr);
  // The scroller, the graph's view and the toolbar read the scene; so does 'Mult'.
  for (LPane* pane : {window->FindPaneWithIdInside(kSceneScrollerPane),
                      window->FindPaneWithIdInside('Conj'),
                      controls->FindPaneWithIdInside(kToolbarPane)})
    if (auto* associated = dynamic_cast<TSceneAssociationMixin*>(pane)) associated->SetScene(scene);
  if (auto* mult = dynamic_cast<TMultiPanelViewAssociatedWithScene*>(
          controls->FindPaneWithIdInside(kMultiPanelViewId)))
    mult->SetScene(scene);
}

void TOrvaneDoc::SetUpSidePaneTabs(LWindow* controls, bool singleWindow) {
  TProduct* product = TProduct::GetProduct(false);
  auto* tabs = dynamic_cast<TSceneTabs*>(controls->FindPaneWithIdInside(kSceneTabsPane));
  if (tabs) {
    tabs->SetScene(FindScene());
    tabs->SetDefaultTarget(fSituation);
    // The panes right of the side pane follow its right edge.
    std::vector<LPane*> followers = {controls->FindPaneWithIdInside(kDividerPane),
                                     controls->FindPaneWithIdInside(kRightViewPane)};
    // In a single window the scroller and the scene also follow the side pane's edge; null or
    // non-listener panes fail the cast and are not subscribed.
    if (singleWindow) {
      followers.push_back(GetWindow()->FindPaneWithIdInside(kSceneScrollerPane));
      followers.push_back(FindScene());
    }
    for (LPane* pane : followers)
      if (auto* listener = dynamic_cast<LListener*>(pane)) tabs->Subscribe(listener);
  }
  // Called even without tabs, with the situation as the commander for the edition's panels.
  if (product) product->BuildSidePaneTabs(controls, tabs, tabs ? static_cast<LCommander*>(tabs)
                                                                : fSituation);
  if (!tabs) return;  // the find panel is then set up by the search subsystem, not built yet
  // The guide tab opens on the first launch (and always in the edition that lives by it); the
  // tabs start closed otherwise.
  TXApplication* app = TXApplication::GetApplication();
  // Without an application, or before any launch was counted, the guide opens.
  const bool firstLaunch = !app || app->fPreferenceFiles.GetLaunchCount() == 0;
  const SInt32 guide = tabs->FindTabIndexByTitle(LStr255(kPanelTitles, kGuideTabItem));
  // Only a positive tab index counts as found; edition 'k' opens the guide for every new document
  // that has the tab.
  if (guide > 0 && (firstLaunch || (product && product->GetEditionLetter() == 'k'))) {
    tabs->SelectTabByIndex(guide, true);
    tabs->Expand(false);
  } else {
    tabs->Collapse(false);
  }
  if (LCommander* current = tabs->GetTargetCommander()) MarkWaitingChain(current);
}

TOrvaneDoc::~TOrvaneDoc() {
  TProduct* product = TProduct::GetProduct(false);
  if (fOwnsWindow) {
    if (product) product->ForgetCalendarPanel();
    if (fWindow) fWindow->HidePane();
    if (product) product->SaveWindowLayout(FindScene(), fWindow);
  }
  std::vector<TOrvaneDoc*>& documents = OpenDocuments();
  // Removed before the emptiness test, so empty means no other document, windowed or not, is open;
  // a windowless document still in the list prevents the options save.
  documents.erase(std::remove(documents.begin(), documents.end(), this), documents.end());
  if (fOwnsWindow) {
    // The last document's options become the user's appearance options.
    if (documents.empty() && fSituation) {
      UOptions::StoreLayerOptionsInHandlers(fSituation);
      if (gUOptions) gUOptions->SaveOptionFiles(kAppearanceOptionsFile);
    }
    if (TXApplication* app = TXApplication::GetApplication(); app && fWindow)
      app->RemoveWindowMenuItem(fWindow);
    if (fSituation) {
      // Unsubscribing and clearing the selection happen only for documents that own their window.
      if (TFlowingTime* time = fSituation->GetFlowingTime()) time->Unsubscribe(this);
      fSituation->SelectObject(nullptr);
    }
  }
}

// ---- State ----

TBaseWindow* TOrvaneDoc::GetBaseWindow() const {
  return dynamic_cast<TBaseWindow*>(fWindow);
}

TScene* TOrvaneDoc::FindScene() const {
  if (auto* sky = dynamic_cast<TSkyWindow*>(fWindow))
    if (TScene* scene = sky->GetScene()) return scene;
  return fSituation ? fSituation->FindScene() : nullptr;
}

bool TOrvaneDoc::IsWaitingForAnswer() const {
  return fWindow && fWindow->IsBusy();
}

bool TOrvaneDoc::IsModified() const {
  return LSingleDoc::IsModified() || (fSituation && fSituation->IsModified());
}

void TOrvaneDoc::SetModified(bool modified) {
  LSingleDoc::SetModified(modified);
  // Clearing clears both; setting true sets only the base flag, since IsModified also reads the
  // situation.
  if (!modified && fSituation) fSituation->SetModified(false);
}

void TOrvaneDoc::GetTitle(LStr255& title) {
  title = LStr255();
  if (fWindow) fWindow->GetTitleText(title);
}

void TOrvaneDoc::OnMessage(const TMessage&) {}

TOrvaneDoc* TOrvaneDoc::GetDocumentBeingBuilt() {
  return sBeingBuilt;
}

const std::vector<TOrvaneDoc*>& TOrvaneDoc::GetOpenDocuments() {
  return OpenDocuments();
}

SInt32 TOrvaneDoc::GetCreatedCount() {
  return sCreatedCount;
}

TOrvaneDoc* TOrvaneDoc::GetFrontDocument() {
  // Documents are appended on creation, so the fallback is the oldest open document, which may be
  // windowless.
  if (gCurrentScene)
    if (TOrvaneDoc* document = FindDocumentForSituation(gCurrentScene->GetSituation()))
      return document;
  return OpenDocuments().empty() ? nullptr : OpenDocuments().front();
}

TOrvaneDoc* FindDocumentForSituation(TSituation* situation) {
  if (!situation) return nullptr;
  for (TOrvaneDoc* document : OpenDocuments())
    if (document->GetSituation() == situation) return document;
  return nullptr;
}

SInt32 GetDocumentReadVersion() {
  return sDocumentReadVersion;
}

void SetDocumentReadVersion(SInt32 version) {
  sDocumentReadVersion = version;
}

// ---- Showing, closing ----

void TOrvaneDoc::TitleWindowFromFile(const LFile& file) {
  if (!fWindow) return;
  LStr255 name;
  file.GetNamePString(name, true);
  LStr255 title;
  if (TProduct* product = TProduct::GetProduct(false))
    product->MakeWindowTitle(name, title);
  else
    title = name;
  fWindow->SetTitleText(title);
}

void TOrvaneDoc::ShowDocumentWindow() {
  auto* sky = dynamic_cast<TSkyWindow*>(fWindow);
  if (sky && !CurrentPreferences().fShowDocumentToolbar) sky->HideButtonBar();
  if (!fWindow) return;
  fWindow->ShowPane();
  fWindow->InvalidateFrame();
}

bool TOrvaneDoc::Close() {
  // A superior that refuses the removal keeps the document and answers false.
  if (LCommander* superior = GetSuperior(); superior && !superior->MayRemoveSub(this))
    return false;
  const bool windowed = fOwnsWindow;
  delete this;
  TXApplication* app = TXApplication::GetApplication();
  if (windowed && app && !app->IsQuitRequested()) {
    bool anyWindowed = false;
    // Only remaining documents with a window count, so closing the last windowed one sends
    // kCmdExit unless a quit is already under way.
    for (TOrvaneDoc* other : OpenDocuments()) anyWindowed |= other->fWindow != nullptr;
    if (!anyWindowed) {
      app->HandleCommand(kCmdExit, nullptr);
    } else if (LCommander::GetActiveTarget() == app || !LCommander::GetActiveTarget()) {
      // The closed document handed the target to the application as it went; the window left
      // in front takes it back, so that the menus follow its document.
      if (LWindow* front = FindTopRegularWindow()) front->RefocusWaitingChain();
    }
  }
  return true;
}

void TOrvaneDoc::AskToSave(SInt16 explanationItem) {
  LStr255 message(kCloseQuestions, 2);
  LStr255 title;
  GetTitle(title);
  // "@1" in message item 2 is replaced by the title when found; the completion object handles the
  // answer.
  if (const SInt32 at = message.FindString(LStr255("@1"))) message.ReplaceWithString(at, 2, title);
  auto* completion = new TConfirmCloseCompletion(this);
  ShowAlertAndComplete(kCloseQuestions, message, LStr255(kCloseQuestions, explanationItem), 4,
                       kKeepButtonTitle, 5, completion, fWindow);
}

bool TOrvaneDoc::CloseAsking() {
  // With asking off or nothing modified, the document closes at once and the result is Close's.
  if (!(CurrentPreferences().fAskToSaveOnClose && IsModified())) return Close();
  BringToFront();
  // While a question waits, its answer alone decides what becomes of the document.
  if (!IsWaitingForAnswer()) AskToSave(3);
  // False even when the question was shown: the document is closed later, if at all, by the
  // answer.
  return false;
}

bool TOrvaneDoc::QueryQuitSelf(SInt32 option) {
  bool result = true;
  if (CurrentPreferences().fAskToSaveOnClose && IsModified()) {
    // Saving goes to the existing file or through the Save dialog; the quit proceeds only if the
    // document is no longer modified afterwards.
    if (option == kQuitSave) {
      if (HasFile())
        Save();
      else
        SaveAsDialog();
      // A failed or cancelled save keeps the document and holds the quit back.
      result = !IsModified();
    } else if (option == kQuitAsk) {
      // Asking never deletes here and always holds the quit back.
      BringToFront();
      if (!IsWaitingForAnswer()) AskToSave(12);
      return false;
    }
  }
  // Any other option, asking turned off or an unmodified document deletes the document without
  // saving.
  if (result) delete this;
  return result;
}

// ---- Dome peers (the dome link is not built yet: sends are logged) ----

std::vector<std::string>& DomePeerLog() {
  static std::vector<std::string> log;
  return log;
}

void SendDocumentToPeers(TScene*, const TValueList& list, bool) {
  // Only the list's count is recorded; the scene and flag are ignored.
  DomePeerLog().push_back("list of " + std::to_string(list.GetCount()));
}

void SendDocumentSnapshotToPeers(TOrvaneDoc*, TScene*, const LString&, SInt32 setting) {
  DomePeerLog().push_back("document with setting " + std::to_string(setting));
}
