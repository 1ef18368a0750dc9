// The value-list entries of vectors and matrices, on their text forms.
#include "framework/core/LString.h"
#include "utilities/TCartesian.h"
#include "utilities/TMatrix3.h"
#include "utilities/TPackedVector.h"
#include "utilities/TValueList.h"

namespace {
// Fails when the key is absent, so the readers leave their object as it was; otherwise copies the
// stored text out for the text parsers.
bool ReadText(const TValueList& list, const LString& key, std::string& text) {
  LStr255 value;
  if (!list.GetString(key, value)) return false;
  text = value.ToStdString();
  return true;
}
}  // namespace

void TCartesian::WriteToValueList(TValueList& list, const LString& key, bool flagged) const {
  // Stored as text; the matching reader parses the same form with CartesianFromValueText.
  list.SetString(key, LStr255(CartesianToValueText(*this).c_str()), flagged);
}

void TCartesian::WriteToValueListAt(TValueList& list, SInt16 listID, SInt16 index,
                                    bool flagged) const {
  // The indexed variants only build the key from the list ID and index and delegate to the keyed
  // ones.
  WriteToValueList(list, TValueList::KeyAt(listID, index), flagged);
}

bool TCartesian::ReadFromValueList(const TValueList& list, const LString& key) {
  std::string text;
  // The parser runs only when the key was found; false covers both a missing key and text that
  // does not parse.
  return ReadText(list, key, text) && CartesianFromValueText(text, *this);
}

bool TCartesian::ReadFromValueListAt(const TValueList& list, SInt16 listID, SInt16 index) {
  return ReadFromValueList(list, TValueList::KeyAt(listID, index));
}

void TPackedVector::WriteToValueList(TValueList& list, const LString& key, bool flagged) const {
  list.SetString(key, LStr255(PackedVectorToValueText(*this).c_str()), flagged);
}

bool TPackedVector::ReadFromValueList(const TValueList& list, const LString& key) {
  std::string text;
  return ReadText(list, key, text) && PackedVectorFromValueText(text, *this);
}

void TMatrix3::WriteToValueList(TValueList& list, SInt16 listID, SInt16 index, bool flagged) const {
  list.SetString(TValueList::KeyAt(listID, index), LStr255(MatrixToValueText(*this).c_str()),
                 flagged);
}

void TMatrix3::ReadFromValueList(const TValueList& list, SInt16 listID, SInt16 index) {
  std::string text;
  // A missing key leaves the matrix as it was, and the parser's result is not passed on to the
  // caller.
  if (ReadText(list, TValueList::KeyAt(listID, index), text)) MatrixFromValueText(text, *this);
}
