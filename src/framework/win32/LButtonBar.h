// The window's toolbar: a view that owns a native toolbar with 16 x 16 button images, tooltips
// from the program's string table and user customisation, and a commander on the chain. The
// toolbar is the pane's native window, so it is placed, hidden and destroyed as one.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/win32/LView.h"
#include "platform/win32/WinCommCtrl.h"

// A button of the toolbar's tables.
struct SToolbarButton {
  SInt16 image;  // index in the image lists
  SInt32 command;
  SInt16 stringId;  // the tooltip's string resource
  bool separator;
};

// The buttons the toolbar shows, in order, and those the user may add when customising
// (entry n has image n).
const SToolbarButton* ToolbarButtons(SInt32& count);
const SToolbarButton* ToolbarCustomizationButtons(SInt32& count);

// The bitmap resources of the buttons' images, normal and under the mouse.
inline constexpr SInt16 kToolbarImagesId = 200;
inline constexpr SInt16 kToolbarHotImagesId = 201;

class LButtonBar : public LView, public LCommander {
 public:
  // The view record; the commander goes under the default superior.
  explicit LButtonBar(LStream* stream);
  LButtonBar(const SPaneRecord& pane, const SViewRecord& view, LView* superView,
             LCommander* superior);
  // Forgets the image lists and stops being its window's toolbar.
  ~LButtonBar() override;

  // The view's, then the toolbar is made.
  void OnHierarchyBuilt() override;
  // Makes the native toolbar once, when the edition offers advanced features and the images
  // load; the bar becomes its window's toolbar when the window has none.
  virtual void CreateToolbar();
  // The toolbar's and tooltips' notifications that reach the window.
  virtual LRESULT OnNotify(HWND window, WPARAM wParam, NMHDR* header);

  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;

 private:
  HIMAGELIST fImages = nullptr;
  HIMAGELIST fHotImages = nullptr;
};
