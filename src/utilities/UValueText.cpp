/*
 * Converts lists of numbers to comma-separated text and back. ReadFields walks the text with
 * NextCommaField, fills one output pointer per trimmed field in order, and converts each field
 * with the reader it is given. JoinReals formats each value through LStr255::AssignReal.
 */
#include "utilities/UValueText.h"

#include "framework/core/LString.h"
#include "utilities/UTextUtilities.h"

namespace {
// Fields in order through NextCommaField; false when the text is empty or runs out first.
template <typename T, typename Read>
bool ReadFields(const std::string& text, T* const* fields, int count, Read read) {
  LStr255 line(text.c_str());
  if (line.GetLength() == 0) return false;
  SInt32 position = 1;
  LStr255 field;
  for (int i = 0; i < count; ++i) {
    // NextCommaField leaves the position at length + 2 once a field has run to the end, so later
    // fields stay untouched and the result is false. For example, "1,2" with count 3 fails at the
    // third field, because 5 > 4.
    if (position > line.GetLength() + 1) return false;
    NextCommaField(line, position, field, true);
    *fields[i] = read(field);
  }
  return true;
}
}  // namespace

std::string JoinReals(std::initializer_list<double> values, int decimals) {
  std::string text;
  LStr255 number;
  for (double value : values) {
    number.AssignReal(value, 0, static_cast<SInt16>(decimals));
    if (!text.empty()) text += ", ";
    text += number.ToStdString();
  }
  return text;
}

bool ReadRealFields(const std::string& text, double* const* fields, int count) {
  return ReadFields(text, fields, count, [](const LString& f) { return f.ToDouble(); });
}

bool ReadIntegerFields(const std::string& text, SInt32* const* fields, int count) {
  return ReadFields(text, fields, count, [](const LString& f) { return f.ToInteger(); });
}
