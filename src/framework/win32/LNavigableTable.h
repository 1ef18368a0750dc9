// A commander that takes the keyboard for a table: navigation keys move the single selection or
// scroll, and printable keys typed in quick succession form a text that selects a cell.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/core/LPeriodical.h"
#include "framework/core/LString.h"
#include "framework/win32/STableCell.h"

class LNavigableTable;
class LPane;
class LTableView;

// Character codes of the navigation keys.
enum : UInt8 {
  kHomeCharCode = 1,
  kEndCharCode = 4,
  kPageUpCharCode = 11,
  kPageDownCharCode = 12,
  kLeftArrowCharCode = 28,
  kRightArrowCharCode = 29,
  kUpArrowCharCode = 30,
  kDownArrowCharCode = 31,
};

// Collects typed characters until a pause of the timeout, then asks the owner for the cell.
class LNavTableTypingTimeout : public LPeriodical {
 public:
  // Not held back by the timer suspender.
  LNavTableTypingTimeout(LNavigableTable* owner, UInt32 timeoutTicks);

  // Appends the character and restarts the wait.
  void AddTypedChar(UInt8 c);
  void OnTick(const SEventRecord& event) override;
  void ClearTyping();

  const LStr255& GetTypedText() const { return fTypedText; }
  UInt32 GetDeadline() const { return fDeadline; }

 private:
  LNavigableTable* fOwner;
  UInt32 fTimeout;
  UInt32 fDeadline = 0;
  LStr255 fTypedText;
};

class LNavigableTable : public LCommander {
 public:
  // Half a second, in ticks.
  static constexpr UInt32 kTypingTimeout = 30;

  LNavigableTable(LTableView* table, LPane* focusPane, LCommander* superior);
  // Under the default superior.
  LNavigableTable(LTableView* table, LPane* focusPane);
  ~LNavigableTable() override;

  // Home, End, arrows and page keys.
  virtual void NavigateByKey(const SEventRecord& event);
  // The cell whose content matches the text; always sets the cell (null when none matches).
  virtual bool FindCellForText(STableCell& cell, const LString& text) = 0;

  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;
  bool HandleKey(const SEventRecord& event) override;
  void OnBecomeTarget() override;
  void OnLoseTarget() override;

  LTableView* GetTable() const { return fTable; }
  LNavTableTypingTimeout* GetTypingTimeout() const { return fTypingTimeout; }

 private:
  // Scrolls the cell into view and selects it.
  void GoToCell(const STableCell& cell);

  LTableView* fTable;
  LPane* fFocusPane;
  LNavTableTypingTimeout* fTypingTimeout = nullptr;
};
