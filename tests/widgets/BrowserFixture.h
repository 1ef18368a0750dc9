// Data browsers inside the pane tests' root window, with rows that log what they are told and a
// scripted mouse for the tracking loops.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/win32/panes/PaneFixture.h"
#include "widgets/TColumnInfo.h"
#include "widgets/TDataBrowser.h"

// What every test row was told, in order, as "name:notice" (and "name:edit=text").
std::vector<std::string>& RowLog();

// Each reading of the mouse takes the next step (local point, button down); the last one stays.
struct ScriptedMouse {
  struct Step {
    SInt16 h, v;
    bool down;
  };
  std::deque<Step> steps;
  // Sets the scripted buttons as the first step has them.
  void Start();
  QDPoint Next();
};

class TestRow : public TDataBrowserItem {
 public:
  explicit TestRow(const std::string& name, bool expands = false, bool owned = true);
  ~TestRow() override;

  bool CanExpand() override { return fExpands; }
  SInt32 GetCellData(FourCharCode column, LStr255& text, SInt16& fontKind, SInt32& extra,
                     const QDRect& rect, SInt16& justification) override;
  SInt32 SetCellData(FourCharCode column, const LString& text) override;
  void OnNotice(SInt32 notice) override;
  void DrawCustomCell(FourCharCode column, bool selected, const QDRect& rect) override;
  bool IsCellChecked(FourCharCode) override { return fChecked; }
  void SetCellChecked(FourCharCode, bool checked) override { fChecked = checked; }
  SInt16 GetRowHeight(const QDRect&) override { return fOwnHeight; }

  std::string fName;
  bool fExpands;
  bool fChecked = false;
  SInt16 fOwnHeight = 33;
};

// Orders rows by name; compares a row with a typed text (LStr255) by its first characters.
class NameComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareItems(const void* a, const void* b, SInt32, SInt32) const override;
  SInt32 CompareWithKey(const void* item, SInt32, const void* key) const override;
  mutable int fComparisons = 0;
};

class TestBrowser : public TDataBrowser {
 public:
  TestBrowser(SInt16 width = 200, SInt16 height = 100, const char* name = "Test",
              LView* superView = nullptr);

  void GetMouseLocation(QDPoint& point) override;
  void UpdateImageSize(bool redrawHeader) override;
  void SelectItemByKey(const void* key) override;

  ScriptedMouse fMouse;
  int fImageUpdates = 0;
  std::vector<std::string> fKeysSelected;
};

// A press at a local point.
SMouseDownRecord Press(SInt16 h, SInt16 v, UInt16 modifiers = 0);
SEventRecord Key(UInt8 c, UInt16 modifiers = 0);
// Adds a text column 'Name' (150 wide, sortable) and a check-box column 'Chek' (40).
void AddStandardColumns(TDataBrowser& browser, bool header = false);
TestRow* AddRow(TDataBrowser& browser, const std::string& name, TDataBrowserItem* parent = nullptr,
                bool expands = false);
// The colour of a pixel of the root's back buffer.
QRgb PixelAt(TestRoot& root, int x, int y);
