// The program's document: one situation, shown by one sky scene in one sky window, saved in
// one file. It sits in the command chain between its window and the application, handles the
// file commands, keeps the modified state and asks before changes are lost.
#pragma once

#include <string>
#include <vector>

#include "application/SavedWindowFrame.h"
#include "framework/core/LBroadcaster.h"
#include "framework/core/LDocument.h"
#include "framework/core/LFile.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/TTimer.h"

class LStream;
class LString;
class TBaseWindow;
class TScene;
class TSituation;
class TValueList;

// The document's commands besides the framework's.
enum : SInt32 {
  kCmdSaveCopyAs = 118,
  kCmdNewCalendarEvent = 4006,
  kCmdToggleSituationOption = 4010,
  kCmdToggleOverlayPicture = 4011,
  kCmdOpenIntoWindow = 4040,
  kCmdSendDocumentToPeers = 6132,
  kCmdNewFavourite = 7911,
  kCmdNewFavouritesFolder = 7912,
  kCmdSaveIntoFavourite = 7914,
  kCmdRebuildGoMenu = 7916,
  kCmdAddFileToFavourites = 7917,
  kCmdFirstGoMenuItem = 11100,
  kCmdLastGoMenuItem = 11498,
};

// The file identity of documents.
inline constexpr OSType kDocumentFileType = 'xDOC';
inline constexpr OSType kDocumentCreator = 'xSKY';
inline constexpr OSType kTextFileType = 'TEXT';
// The version of the in-memory snapshot of revert and undo.
inline constexpr SInt32 kCurrentDocumentStreamVersion = 33;

class TOrvaneDoc : public LSingleDoc, public LListener {
 public:
  // Opens the file in a new window; an error while reading is reported and the document stays
  // open with its default contents.
  TOrvaneDoc(LCommander* application, const LFile& file);
  // A new document from the edition's default document (a space document while Shift and
  // Control are held).
  explicit TOrvaneDoc(LCommander* application);
  // A document around a situation it does not own, without window or file: what stream readers
  // and undo steps of a bare situation need.
  explicit TOrvaneDoc(TSituation* situation);
  ~TOrvaneDoc() override;

  TSituation* GetSituation() const { return fSituation; }
  TBaseWindow* GetBaseWindow() const;
  // The document's timer: started at set-up and by the time commands.
  TTimer& GetTimer() { return fTimer; }

  // Commands (105 to 118, 4006 to 4040, the dome, favourites and Go-menu commands).
  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;
  // Asked when the application quits: 'yes ' saves, 'ask ' asks (and answers false).
  bool QueryQuitSelf(SInt32 option) override;

  bool Close() override;
  bool IsModified() const override;
  void SetModified(bool modified) override;
  void GetTitle(LStr255& title) override;
  bool CloseAsking() override;
  void SaveAs(LFile& file, OSType type) override;
  // Writes the text form into the document's file; the modified state clears only when the
  // file was written (a failure shows alert 10030/32 with 31).
  void Save() override;
  void Revert() override;
  void SaveCopyAs(LFile& file, OSType type);
  void NewCalendarEvent();

  // The Save dialog with the title and the document extension; SaveAs on OK.
  bool SaveAsDialog();
  // Replaces the contents by the file's, asking first about unsaved changes; false when the
  // user kept the document or the file was refused.
  bool OpenFileIntoDocument(const LFile& file, bool applyPlacement, bool fileMark);
  // The same; a file that cannot be read is reported (alert 10030/5 when busy, else 6) while
  // the application is on duty, and the document keeps the view it had.
  bool OpenFileReportingErrors(const LFile& file, bool applyPlacement, bool fileMark);
  void ShowDocumentWindow();
  bool GetFileMark() const { return fFileMark; }

  // ---- The file format ----
  // Reads a whole document file; false only for a version below 2.
  bool ReadFromFile(LFile& file, bool applyReset, bool makeSnapshot, bool applyPlacement);
  // Items 3 to 5 of the binary form.
  void ReadOldBinaryForm(LStream& stream, SInt32 version);
  void WriteDocumentSnapshot(LStream& stream, SInt32 version);
  // Applies a document value list. Dome commands run only for lists the dome link delivered.
  void ReadSituation(const TValueList& list, bool applyReset, bool fromDomeLink = false);
  // Everything but the placement.
  void WriteContentToValueList(TValueList& list);
  void ResetToDefaults(double crossFadeSeconds);
  // The window's placement as the document writes it.
  SavedWindowFrame GetWindowPlacement();

  // The listener part: the dome link's messages (none handled yet, 'Exec' among them).
  void OnMessage(const TMessage& message) override;
  virtual void ListenToMessage(SInt32 message, void* param) {
    (void)message;
    (void)param;
  }

  // The document whose window is being built (panes find it), or none.
  static TOrvaneDoc* GetDocumentBeingBuilt();
  // The document of the current front scene, else the first open one.
  static TOrvaneDoc* GetFrontDocument();
  static const std::vector<TOrvaneDoc*>& GetOpenDocuments();
  static SInt32 GetCreatedCount();

 protected:
  // Opens the file when given, else makes a new document.
  TOrvaneDoc(LCommander* application, const LFile* file);
  // The window's title from the file's name without its extension.
  void TitleWindowFromFile(const LFile& file);

 private:
  void OpenFromFile(const LFile& file);
  void MakeNew();
  void SetUp(bool space);
  void CreateWindow(bool space);
  void ChainCommanders(LWindow* controls, bool space);
  void SetUpSidePaneTabs(LWindow* controls, bool singleWindow);
  // Writes the text form into the file; 0 or the error that stopped it (the file is as it was).
  SInt32 WriteTextForm(LFile& file);
  bool ReadValueListForm(LStream& stream, OSType fileType, bool applyReset, bool applyPlacement,
                         SavedWindowFrame& placement, bool& placementRead);
  void ApplyPlacement(const SavedWindowFrame& placement);
  // Asks about unsaved changes before the contents are replaced: false when cancelled.
  bool ConfirmReplace();
  void AskToSave(SInt16 explanationItem);
  // The Save dialog for documents, proposing the title with the document extension.
  bool AskForSaveFile(LFile& file);
  bool SaveCopyWithDialog();
  void OpenIntoWindowWithDialog();
  void RevertWithUndo();
  TScene* FindScene() const;
  bool IsWaitingForAnswer() const;

  void* fFavouritesBrowser = nullptr;
  TTimer fTimer;
  bool fPrintFlips[6] = {};
  LFile fPrintPresetFile;
  TSituation* fSituation = nullptr;
  bool fOwnsWindow = false;
  bool fFileMark = false;
};

// The open document of a situation, or none.
TOrvaneDoc* FindDocumentForSituation(TSituation* situation);

// The stream version of the document being read (1 to kCurrentDocumentStreamVersion), which
// versioned records consult; the current version while no document is read.
SInt32 GetDocumentReadVersion();
void SetDocumentReadVersion(SInt32 version);

// The scene being saved while a document writes its situation, or none.
TScene* GetSceneBeingSaved();

// The dome link: what would go to the peers is kept in DomePeerLog, one line per send.
void SendDocumentToPeers(TScene* scene, const TValueList& list, bool flag);
void SendDocumentSnapshotToPeers(TOrvaneDoc* document, TScene* scene, const LString& text,
                                 SInt32 setting);
std::vector<std::string>& DomePeerLog();
