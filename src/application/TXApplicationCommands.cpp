// The application's commands and their menu state, and the document operations they use.
#include <algorithm>
#include <cstring>
#include <string>

#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "application/TOrvaneDoc.h"
#include "application/TThemeManager.h"
#include "application/TXApplication.h"
#include "framework/core/LDocument.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/core/TFileDialog.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UWindowList.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "layers/UOptionsRegistry.h"
#include "plugins/UInternetConnection.h"
#include "plugins/UPlugins.h"
#include "widgets/TTools.h"

namespace {

// Mark value shown beside checked items.
constexpr UInt16 kCheckMark = 0x12;
// Mark value placed on the front window's entry in the window menu.
constexpr UInt16 kWindowMark = 32930;
// Window-menu commands run from here up to fNextWindowCommand, with that end excluded.
constexpr SInt32 kFirstWindowCommand = 10000;
constexpr SInt16 kURLList = 10031, kRedoTextList = 300, kSuspendTexts = 10001;
constexpr SInt16 kDomeCommandKeys = 10193, kDomeCommandValues = 10194;
// Inclusive range of eleven theme commands; the theme index is the command minus 6151, so 6153
// selects theme 2.
constexpr SInt32 kFirstTheme = 6151, kLastTheme = 6161;

SInt32 OpenDocumentCount() {
  return LDocument::GetDocumentList().GetCount();
}

bool BelowDocumentLimit() {
  // New and Open are allowed only while the count is strictly below the product's limit: with a
  // limit of 3 and 3 documents open, the answer is false.
  return OpenDocumentCount() < TProduct::GetProduct(true)->GetMaxOpenDocuments();
}

// No situation other than the application's own exists.
bool NoSituationExists() {
  return gSituationList == nullptr;
}

void CopyItemText(const LStr255& from, unsigned char* text) {
  // Writes a length-prefixed string: byte 0 holds the length and up to 255 bytes follow, so longer
  // text is cut. The caller's buffer must hold 256 bytes, and a null buffer is left alone.
  if (!text) return;
  const std::string bytes = from.ToStdString();
  const size_t length = std::min<size_t>(bytes.size(), 255);
  text[0] = UInt8(length);
  std::memcpy(text + 1, bytes.data(), length);
}

// The address of a URL item, expanded, opened when the connection exists.
void OpenURLItem(SInt16 item, bool expand) {
  // Without a connection nothing opens, and GetCommandState disables these URL commands in that
  // case.
  if (!gInternetConnection) return;
  LStr255 address(kURLList, item);
  if (expand) TProduct::GetProduct(true)->ExpandPlaceholders(address);
  UNetscape::OpenURL(address.ToStdString());
}

// The file named by a URL-list item, in the data folder, opened with its own program.
void OpenGuideFile(SInt16 item) {
  if (!gInternetConnection) return;
  const LStr255 name(kURLList, item);
  // An empty list item opens nothing and raises no alert.
  if (name.GetLength() == 0) return;
  // A document that is not installed is named to the user, not only in the terminal.
  if (!UNetscape::OpenFile(name.ToStdString()))
    ShowAlert(10030, LStr255(10030, 9), name, kKeepButtonTitle, kHideButton, kHideButton,
              nullptr);
}

bool SameFile(LDocument* document, const LFile& file) {
  auto* single = dynamic_cast<LSingleDoc*>(document);
  // Only single-file documents that have a file can match. An empty path never matches, so
  // documents with no path are never taken for the same file.
  if (!single || !single->HasFile() || !single->GetFile()) return false;
  std::string path, shown;
  file.GetPath(path);
  single->GetFile()->GetPath(shown);
  return !path.empty() && shown == path;
}

// The dome command of the render machines' windows: key (10193, item), value 10194/1.
void SendRenderWindowCommand(SInt16 keyItem) {
  // Each call appends one "key value" line. The show and hide commands differ only in the key item
  // and share value item 1.
  TXApplication::DomeCommandLog().push_back(LStr255(kDomeCommandKeys, keyItem).ToStdString() + " " +
                                            LStr255(kDomeCommandValues, 1).ToStdString());
}

}  // namespace

std::vector<std::string>& TXApplication::DomeCommandLog() {
  // A function-local static makes the log exist on first use and last for the rest of the program.
  static std::vector<std::string> log;
  return log;
}

bool TXApplication::HandleCommand(SInt32 command, void* param) {
  // Returns false, and so leaves the command to the caller, until Initialize has made both the
  // options registry and the plugin manager. After that, plugins see every command first and may
  // take it.
  if (!OptionsRegistryExists() || !UPlugins::ManagerExists()) return false;
  if (UPlugins::HandleCommand(command, param)) return true;
  if (command >= kFirstWindowCommand && command < fNextWindowCommand) {
    // The window is brought forward and the command is still passed to the framework.
    BringWindowToFront(command);
    return LApplication::HandleCommand(command, param);
  }
  TPreferences& prefs = fPreferences;
  switch (command) {
    case kCmdNew:
      MakeNewDocument();
      return true;
    case kCmdOpen:
      PickDocumentToOpen();
      return true;
    case 4007:
      // The preference files are written when the application goes.
      return true;
    case 4018:
      fAlternateBrushColour = !fAlternateBrushColour;
      return true;
    case 4019:
      // The preference flag is flipped before entering or leaving the mode; leaving passes true,
      // so the user is asked first.
      if (prefs.fNightVision) {
        prefs.fNightVision = false;
        LeaveNightVision(true);
      } else {
        prefs.fNightVision = true;
        EnterNightVision();
      }
      return true;
    case 4081:
      fAlwaysRefreshInfo = !fAlwaysRefreshInfo;
      return true;
    case 4493:
      // The eight tools are cycled with wrap-around. Adding 7 modulo 8 steps back one, so tool 0
      // becomes 7; command 4494 steps forward, so tool 7 becomes 0.
      GetTools()->SetTool(SInt16((GetTools()->GetTool() + 7) % 8));
      return true;
    case 4494:
      GetTools()->SetTool(SInt16((GetTools()->GetTool() + 1) % 8));
      return true;
    case 4520:
      SendHideRenderWindow();
      return true;
    case 4521:
      SendShowRenderWindow();
      return true;
    case 4805:
    case 4806:
    case 4807:
    case 4808:
    case 4809:
      // The command number itself is stored, so GetCommandState can check the one item whose
      // number equals the setting, as in a radio group.
      prefs.fLocalizerSetting = command;
      return true;
    case 5809:
    case 5810:
    case 5811:
    case 5812:
      // Same radio-group scheme as the localizer setting: the chosen command number is the stored
      // value.
      prefs.fSceneSetting38 = command;
      return true;
    case 5902:
      prefs.fOnceFlag106 = !prefs.fOnceFlag106;
      return true;
    case 5903:
      prefs.fOnceFlag107 = !prefs.fOnceFlag107;
      return true;
    case 5904:
      prefs.fOnceFlag108 = !prefs.fOnceFlag108;
      return true;
    case 5905:
      prefs.fOnceFlag109 = !prefs.fOnceFlag109;
      return true;
    case 5906:
      prefs.fOnceFlag110 = !prefs.fOnceFlag110;
      return true;
    case 5907:
      prefs.fOnceFlag111 = !prefs.fOnceFlag111;
      return true;
    case 5909:
      prefs.fThreadLogging = !prefs.fThreadLogging;
      return true;
    case 7010:
      // Only the flag is flipped here, which also changes the item's label; ResumeWindows is what
      // resumes the windows.
      fWindowsSuspended = !fWindowsSuspended;
      return true;
    case 8003:
      if (gInternetConnection) UNetscape::CheckForUpdates(true, true);
      return true;
    case 8050:
      OpenGuideFile(2);
      return true;
    case 8051:
      OpenURLItem(3, true);
      return true;
    case 8052:
      OpenURLItem(13, true);
      return true;
    case 8053:
      OpenURLItem(12, true);
      return true;
    case 8054:
      if (gInternetConnection) UNetscape::UpdateFromDefaultURL();
      return true;
    case 8055:
      OpenURLItem(4, true);
      return true;
    case 8056:
      OpenGuideFile(20);
      return true;
    case 8057:
      if (gInternetConnection) {
        LStr255 address(kURLList, 21);
        // Only a positive position is replaced with "10"; otherwise the address is opened as
        // stored.
        const SInt32 at = address.FindCString("@1");
        if (at > 0) address.ReplaceWithString(at, 2, LStr255("10"));
        UNetscape::OpenURL(address.ToStdString());
      }
      return true;
    default:
      break;
  }
  if (command >= kFirstTheme && command <= kLastTheme) {
    // The index is stored, the theme is selected, and the menus are marked for update so the check
    // mark moves to the new theme.
    prefs.fThemeIndex = SInt16(command - kFirstTheme);
    TThemeManager::SelectTheme(command - kFirstTheme);
    SetMenusNeedUpdate(true);
    return true;
  }
  // The rest of the table reaches windows, dialogs and builders that are not made here yet;
  // they are taken so that the framework sees them handled.
  switch (command) {
    case 127:
    case 4017:
    case 4055:
    case 4518:
    case 4530:
    case 4550:
    case 6012:
    case 6125:
    case 8110:
    case 9003:
    case 9004:
      return true;
    default:
      return LApplication::HandleCommand(command, param);
  }
}

void TXApplication::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                    unsigned char* text) {
  // The answer starts disabled and unmarked, and the search runs in order: plugins, window items,
  // options, this table, themes, and finally the framework. An earlier source stops the search
  // only when it enables the command, so a disabled answer falls through to the later sources.
  enabled = false;
  usesMark = false;
  if (UPlugins::ManagerExists()) {
    UPlugins::GetCommandStatus(command, enabled, usesMark, mark, text);
    if (enabled) return;
  }
  if (command >= kFirstWindowCommand && command < fNextWindowCommand && LMenuBar::GetAppMenuBar()) {
    if (LWindow* window = FindWindowForMenuCommand(command)) {
      usesMark = true;
      // Only the top regular window's entry gets the window mark; every other window's entry is
      // enabled with no mark.
      mark = window == FindTopRegularWindow() ? kWindowMark : 0;
      enabled = true;
      return;
    }
  }
  // The options object answers only while no situation exists.
  if (NoSituationExists() && gUOptions) {
    gUOptions->GetCommandState(command, enabled, usesMark, mark, text);
    if (enabled) return;
  }
  const TPreferences& prefs = fPreferences;
  // Enables the item and checks it exactly when the given flag is on.
  const auto check = [&](bool on) {
    enabled = true;
    usesMark = true;
    mark = on ? kCheckMark : 0;
  };
  switch (command) {
    case kCmdNew:
    case kCmdOpen:
      // Uses the same limit test as MakeNewDocument and OpenDocumentOrReuse, so the menu and the
      // action agree.
      enabled = BelowDocumentLimit();
      return;
    case 108:
      enabled = false;
      return;
    case kCmdExit:
      enabled = true;
      return;
    case 127:
      enabled = !TProduct::GetProduct(true)->IsRenderEdition();
      return;
    case 128:
      enabled = false;
      // The item stays disabled but still takes its label from item 3 of the redo-text list.
      CopyItemText(LStr255(kRedoTextList, 3), text);
      return;
    case 4018:
      check(fAlternateBrushColour);
      return;
    case 4019:
      check(prefs.fNightVision);
      return;
    case 4081:
      check(fAlwaysRefreshInfo);
      return;
    case 4804:
    case 5813:
      enabled = NoSituationExists();
      return;
    case 4805:
    case 4806:
    case 4807:
    case 4808:
    case 4809:
      enabled = NoSituationExists();
      usesMark = true;
      mark = prefs.fLocalizerSetting == command ? kCheckMark : 0;
      return;
    case 5809:
    case 5810:
    case 5811:
    case 5812:
      enabled = NoSituationExists();
      usesMark = true;
      mark = prefs.fSceneSetting38 == command ? kCheckMark : 0;
      return;
    case 5902:
      check(prefs.fOnceFlag106);
      return;
    case 5903:
      check(prefs.fOnceFlag107);
      return;
    case 5904:
      check(prefs.fOnceFlag108);
      return;
    case 5905:
      check(prefs.fOnceFlag109);
      return;
    case 5906:
      check(prefs.fOnceFlag110);
      return;
    case 5907:
      check(prefs.fOnceFlag111);
      return;
    case 5909:
      check(prefs.fThreadLogging);
      return;
    case 6125:
      enabled = true;
      return;
    case 7010:
      enabled = true;
      // The label switches between items 11 and 12 as the windows are suspended or not.
      CopyItemText(LStr255(kSuspendTexts, fWindowsSuspended ? 11 : 12), text);
      return;
    case 8003:
    case 8051:
    case 8052:
    case 8053:
    case 8054:
    case 8055:
      // These commands need the connection. 8050 and 8056 are enabled below even without one, but
      // then OpenGuideFile does nothing.
      enabled = gInternetConnection != nullptr;
      return;
    case 8057:
      // 8057 is handled in HandleCommand, but its state comes from the framework.
      LApplication::GetCommandState(command, enabled, usesMark, mark, text);
      return;
    case 4007:
    case 4017:
    case 4055:
    case 4493:
    case 4494:
    case 4518:
    case 4520:
    case 4521:
    case 4530:
    case 4550:
    case 5003:
    case 5004:
    case 6012:
    case 8050:
    case 8056:
    case 8110:
    case 9003:
    case 9004:
      // Commands taken in HandleCommand, including those only accepted there, stay enabled.
      enabled = true;
      return;
    default:
      break;
  }
  if (command >= kFirstTheme && command <= kLastTheme) {
    check(prefs.fThemeIndex == command - kFirstTheme);
    return;
  }
  LApplication::GetCommandState(command, enabled, usesMark, mark, text);
}

void TXApplication::OnMessage(SInt32 message, void* object) {
  (void)object;
  switch (message) {
    case 'More':
      // The About box's More control opens URL item 4.
      OpenURLItem(4, true);
      return;
    case 900:
    case 'Away':
      // The About box closes; the next request builds it again.
      if (fAboutBox) {
        // The member is cleared before the box is hidden and deleted, so any message arriving
        // meanwhile finds no box and ShowAboutBox can build a new one.
        LWindow* box = fAboutBox;
        fAboutBox = nullptr;
        box->HidePane();
        delete box;
      }
      return;
    default:
      return;
  }
}

LDocument* TXApplication::MakeNewDocument() {
  // The quit request is cleared even when the document limit then stops the new document.
  SetQuitRequested(false);
  if (!BelowDocumentLimit()) return nullptr;
  // Each created document is recorded: true with an empty path for a new one, false with the
  // file's path for an opened one.
  DocumentRequests().push_back({true, std::string()});
  return new TOrvaneDoc(this);
}

LDocument* TXApplication::OpenDocumentFile(const LFile& file) {
  std::string path;
  file.GetPath(path);
  // Text and xDOC files are refused while fStartingUp is set. Initialize clears it before handling
  // the command line. Any other type, xSND after setting fGeneral41, gives a new document only
  // when none is open.
  switch (file.GetFileTypeCode()) {
    case 'TEXT':
    case 'xDOC':
      if (fStartingUp) return nullptr;
      return OpenDocumentOrReuse(file);
    case 'xSND':
      fPreferences.fGeneral41 = true;
      [[fallthrough]];
    default:
      if (OpenDocumentCount() == 0) return MakeNewDocument();
      return nullptr;
  }
}

LDocument* TXApplication::OpenDocumentOrReuse(const LFile& file) {
  const TArray<LDocument*>& documents = LDocument::GetDocumentList();
  // A file that is not there opens no window: it is reported as missing, and a program with no
  // document left shows a new one instead.
  if (!file.Exists()) {
    std::string path;
    file.GetPath(path);
    ReportMissingDocument(path);
    return OpenDocumentCount() == 0 ? MakeNewDocument() : nullptr;
  }
  if (BelowDocumentLimit()) {
    // The document list is indexed from 1. A document already showing the file is brought forward
    // and sent kCmdRevert rather than opened twice.
    for (SInt32 i = 1; i <= documents.GetCount(); ++i) {
      LDocument* open = documents.ItemAt(i);
      if (!SameFile(open, file)) continue;
      open->BringToFront();
      open->HandleCommand(kCmdRevert, nullptr);
      return open;
    }
    std::string path;
    file.GetPath(path);
    DocumentRequests().push_back({false, path});
    return new TOrvaneDoc(this, file);
  }
  // At the limit, the file goes into the first listed document when that document is a TOrvaneDoc;
  // any other document is only brought forward.
  if (documents.GetCount() == 0) return nullptr;
  LDocument* first = documents.ItemAt(1);
  first->BringToFront();
  if (auto* sky = dynamic_cast<TOrvaneDoc*>(first)) sky->OpenFileReportingErrors(file, false, false);
  return first;
}

void TXApplication::ReportMissingDocument(const std::string& path) {
  ShowAlert(10030, LStr255(10030, 8), LStr255(path.c_str()), kKeepButtonTitle, kHideButton,
            kHideButton, nullptr);
}

void TXApplication::PrintDocumentFile(const LFile& file) {
  // A document is made for the file and sent kCmdDocument117 at once. Unlike opening, it adds no
  // entry to DocumentRequests.
  LDocument* document = new TOrvaneDoc(this, file);
  document->HandleCommand(kCmdDocument117, nullptr);
}

void TXApplication::PickDocumentToOpen() {
  TFileDialog dialog;
  LFile file;
  // Cancelling the dialog opens nothing.
  if (dialog.AskOpenFile(file)) OpenDocumentFile(file);
}

void TXApplication::SendShowRenderWindow() {
  SendRenderWindowCommand(12);
}

void TXApplication::SendHideRenderWindow() {
  SendRenderWindowCommand(11);
}
