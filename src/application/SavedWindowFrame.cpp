/*
 * Saves and restores a window's placement in two forms: value-list text of six comma-separated
 * fields (the flags as Yes or No, then top, left, bottom, right), or a raw stream record. Text
 * that is read is clipped to the primary screen by FitOnScreen, while stream reads are taken
 * unchecked. SetUnset writes the corner values that IsUnset and the unset word stand for.
 */
#include "application/SavedWindowFrame.h"

#include <algorithm>
#include <string>

#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "platform/win32/WinMetrics.h"
#include "utilities/TValueList.h"
#include "utilities/UTextUtilities.h"

namespace {
constexpr SInt16 kValueListWords = 10093;
constexpr SInt16 kUnsetWordItem = 9;
constexpr SInt16 kLowestTop = 40;
const char kSeparator[] = ", ";
}  // namespace

void SavedWindowFrame::SetUnset() {
  top = kUnsetCorner;
  left = kUnsetCorner;
  bottom = -1000;
  right = -1000;
}

bool SavedWindowFrame::ReadFromValueList(const TValueList& list, SInt16 listID, SInt16 item) {
  LStr255 text;
  if (!list.GetString(TValueList::KeyAt(listID, item), text)) return false;
  // The unset word from string list 10093 marks a frame that was never saved: both flags are
  // cleared and the corners reset, and the read still counts as parsed.
  if (text.ToStdString() == LStr255(kValueListWords, kUnsetWordItem).ToStdString()) {
    SetUnset();
    isSet = 0;
    isZoomed = 0;
    return true;
  }
  SInt32 position = 1;
  LStr255 field;
  SInt16 corners[4];
  // Fields 0 and 1 set the flags, and only the exact text Yes counts as yes. Fields 2 to 5 fill
  // the corners, and a text that ends early returns before any corner is stored.
  for (int i = 0; i < 6; ++i) {
    if (position > text.GetLength()) return false;
    NextCommaField(text, position, field, true);
    if (i < 2) {
      const bool yes = field.ToStdString() == "Yes";
      (i == 0 ? isSet : isZoomed) = yes ? 1 : 0;
    } else {
      corners[i - 2] = static_cast<SInt16>(field.ToInteger());
    }
  }
  top = corners[0];
  left = corners[1];
  bottom = corners[2];
  right = corners[3];
  if (!IsUnset()) {
    // The screen rectangle is the primary display's size from GetSystemMetrics, with its origin at
    // 0, 0.
    const Rect screen = {0, 0, static_cast<SInt16>(GetSystemMetrics(SM_CYSCREEN)),
                         static_cast<SInt16>(GetSystemMetrics(SM_CXSCREEN))};
    FitOnScreen(*this, screen);
  }
  return true;
}

void SavedWindowFrame::WriteToValueList(TValueList& list, SInt16 listID, SInt16 item) const {
  if (IsUnset()) {
    list.SetString(TValueList::KeyAt(listID, item), LStr255(kValueListWords, kUnsetWordItem),
                   false);
    return;
  }
  std::string text = isSet ? "Yes" : "No";
  text += kSeparator;
  text += isZoomed ? "Yes" : "No";
  for (SInt16 value : {top, left, bottom, right}) {
    text += kSeparator;
    text += std::to_string(value);
  }
  list.SetStdString(TValueList::KeyAt(listID, item), text, false);
}

void SavedWindowFrame::ReadFromStream(LStream& stream) {
  top = stream.ReadInt16();
  left = stream.ReadInt16();
  bottom = stream.ReadInt16();
  right = stream.ReadInt16();
  isSet = stream.ReadUInt8();
  isZoomed = stream.ReadUInt8();
}

void SavedWindowFrame::WriteToStream(LStream& stream) const {
  for (SInt16 value : {top, left, bottom, right}) stream.WriteInt16(value);
  stream.WriteUInt8(isSet);
  stream.WriteUInt8(isZoomed);
}

void SavedWindowFrame::FitOnScreen(SavedWindowFrame& frame, const Rect& screen) {
  // Example: a frame 10, -50, 500, 700 on a 768 x 1024 screen is cut to 10, 0, 500, 700, then
  // moved down by 30 to 40, 0, 530, 730, keeping its height.
  const Rect saved = {frame.top, frame.left, frame.bottom, frame.right};
  frame.SetUnset();
  const Rect cut = {std::max(saved.top, screen.top), std::max(saved.left, screen.left),
                    std::min(saved.bottom, screen.bottom), std::min(saved.right, screen.right)};
  if (cut.bottom <= cut.top || cut.right <= cut.left) return;
  frame.top = cut.top;
  frame.left = cut.left;
  frame.bottom = cut.bottom;
  frame.right = cut.right;
  if (frame.top < kLowestTop) {
    const SInt16 shift = static_cast<SInt16>(kLowestTop - frame.top);
    frame.top = static_cast<SInt16>(frame.top + shift);
    frame.bottom = static_cast<SInt16>(frame.bottom + shift);
  }
}
