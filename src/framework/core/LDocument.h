// Documents: the commander that stands for one open document between its windows and the
// application. It carries the modified and has-file flags, answers and handles the file
// commands, and asks about unsaved changes on close and on quit. Every live document is in
// the document list, in order of construction.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/core/TArray.h"

class LFile;
class LStr255;
class LWindow;

// Answers of the save questions: 1 save, 2 cancel, any other value discards the changes.
enum : SInt16 { kSaveChanges = 1, kCancelClose = 2, kDiscardChanges = 3 };

// Save options of LCommander::QueryQuit.
enum : SInt32 { kQuitAsk = 'ask ', kQuitSave = 'yes ', kQuitDiscard = 'no  ' };

// The alert that asks whether to save, and the list of its first text.
enum : SInt16 { kSaveChangesAlert = 202, kSaveChangesTexts = 200 };

class LDocument : public LCommander {
 public:
  explicit LDocument(LCommander* superior);
  // Leaves the document list; the commander part then deletes the subordinates (its windows).
  ~LDocument() override;

  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;
  // Saves, asks or discards by the option; when it may go on, the document deletes itself.
  bool QueryQuitSelf(SInt32 option) override;

  // Deletes the document unless the superior refuses to let it go.
  virtual bool Close();
  virtual bool IsModified() const { return fModified != 0; }
  // A change refreshes the menus.
  virtual void SetModified(bool modified);
  virtual bool HasFile() const { return fHasFile != 0; }
  virtual void SetHasFile(bool hasFile) { fHasFile = hasFile ? 1 : 0; }
  virtual void GetTitle(LStr255& title) = 0;
  virtual void BringToFront() {}
  // The Save dialog into the file, proposing the title; SaveAs when confirmed.
  virtual bool AskSaveAs(LFile& file);
  // Asks when modified, saves or not, and closes unless cancelled.
  virtual bool CloseAsking();
  // Brings the document to the front and answers cancel.
  virtual SInt16 ConfirmSaveChanges();
  // The file is the caller's: keep a copy of it to bind the document to it.
  virtual void SaveAs(LFile&, OSType) {}
  virtual void Save() {}
  virtual void Revert() {}
  virtual void Print() {}

  // Every live document, oldest first.
  static const TArray<LDocument*>& GetDocumentList();

 private:
  // Saves into the bound file, or asks for one; false when the user cancelled.
  bool SaveOrAsk();

  UInt8 fModified = 0;
  UInt8 fHasFile = 0;
};

// The common document: one window and one file, both owned.
class LSingleDoc : public LDocument {
 public:
  // No window, no file, file type 0.
  explicit LSingleDoc(LCommander* superior);
  // Deletes the window, then the file.
  ~LSingleDoc() override;

  // Closing the document's own window closes the document instead (asking when modified), so
  // the window is never let go on its own; anything else may go.
  bool MayRemoveSub(LCommander* sub) override;
  // The file's name when bound to one, else the window's title, else empty.
  void GetTitle(LStr255& title) override;
  void BringToFront() override;

  // Takes the file and binds the document to it; the bound file is deleted first when asked.
  void AttachFile(LFile* file, OSType fileType, bool deletePrevious);
  LWindow* GetWindow() const { return fWindow; }
  // Takes the window.
  void SetWindow(LWindow* window) { fWindow = window; }
  LFile* GetFile() const { return fFile; }
  OSType GetFileType() const { return fFileType; }

 protected:
  OSType fFileType = 0;
  LWindow* fWindow = nullptr;
  LFile* fFile = nullptr;
};

// The commands the documents answer besides the framework's.
enum : SInt32 { kCmdDocument108 = 108, kCmdDocument117 = 117 };
