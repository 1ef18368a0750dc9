// The developer floater, as far as the lower subsystems use it: a process-wide instance, none
// while the floater is not shown, taking rows of a label and a value.
#pragma once

#include <string>
#include <vector>

#include "framework/core/LString.h"
#include "graphics/QDColour.h"

class TDebugFloater {
 public:
  // Becomes the instance; its destruction leaves none.
  TDebugFloater();
  virtual ~TDebugFloater();
  TDebugFloater(const TDebugFloater&) = delete;
  TDebugFloater& operator=(const TDebugFloater&) = delete;

  // Null while the floater is not shown.
  static TDebugFloater* sInstance;

  // One row: the label at x and the value 120 pixels further, then the next 11-pixel line; a
  // rule 10 pixels above the row when asked.
  virtual void DrawValueRow(const LString& label, const LString& value, bool ruleAbove,
                            const QDColour& colour);

  // A section title above the rows that follow; kept as a row with the title as its label,
  // no value and the title flag.
  virtual void DrawSectionTitle(const LString& title);
  // The floater's standard text colour.
  static QDColour StandardColour();

  struct SRow {
    std::string label;
    std::string value;
    bool ruleAbove;
    bool title = false;
  };
  // The rows asked for since the floater was made, oldest first.
  const std::vector<SRow>& GetRows() const { return fRows; }

 private:
  std::vector<SRow> fRows;
};
