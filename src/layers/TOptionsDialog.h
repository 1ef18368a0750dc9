// The options dialog: a dialog holding a view of the options of one situation's layers. The
// controls change the layers' options at once; OK keeps the changes as one undo step and saves
// the appearance file, Cancel puts back the options as they were when the dialog opened.
#pragma once

#include <memory>

#include "framework/win32/LDialogBox.h"
#include "framework/win32/LView.h"

class TFastHandleStream;
class TOptionsList;
class TSituation;

// Buttons of the options dialog.
enum : SInt32 { kOptionsDialogOK = 900, kOptionsDialogCancel = 901 };

// The situation whose options view is being built (set while the dialog is built).
extern TSituation* gOptionsSituationBeingEdited;

// Shows the options of the situation being edited when it is built: each options object links
// to the view's controls and shows its values in them.
class TOptionsView : public LView, public LListener {
 public:
  static constexpr FourCharCode kClassID = 'OpVi';
  explicit TOptionsView(LStream* stream);

  // Every options object joins the situation's scene (when there is one), links to the panes,
  // shows its values and is listened to.
  void OnCreationComplete() override;
  // 13000: while shown, every listening options object shows its values again.
  void OnMessage(const TMessage& message) override;
  TSituation* GetSituation() const { return fSituation; }

 private:
  TOptionsList* fOptions = nullptr;
  TSituation* fSituation = nullptr;
};

class TOptionsDialog : public LDialogBox {
 public:
  static constexpr FourCharCode kClassID = 'OpDB';
  explicit TOptionsDialog(LStream* stream);
  ~TOptionsDialog() override;

  // Records the situation and takes the snapshot Cancel goes back to (the layers' options
  // stored in the handlers first).
  void BeginEditing(TSituation* situation);
  // 900 keeps the options, 901 restores them; both close the dialog.
  void OnMessage(const TMessage& message) override;
  TSituation* GetSituation() const { return fSituation; }
  // The options view inside, which names itself when it is built.
  TOptionsView* GetOptionsView() const { return fView; }
  void SetOptionsView(TOptionsView* view) { fView = view; }

 private:
  // Remembers where the dialog was, for the next one.
  void RememberPosition();

  TSituation* fSituation = nullptr;
  TOptionsView* fView = nullptr;
  std::unique_ptr<TFastHandleStream> fSnapshot;
};

// Builds the dialog of the layout (the layers' options stored in the handlers first; without a
// situation the current options revert to the defaults), places it where the last one closed
// and connects its listed controls. None when the layout is not an options dialog.
TOptionsDialog* OpenOptionsDialog(SInt16 paneID, TSituation* situation, SInt32 handlerID);
