/*
 * Implements drawing helpers over the gGDI facade and the media layer's port calls. It covers a
 * global feature mask, a globals record built on first use, colour and pattern helpers, and
 * scope-bound savers whose destructors undo what their constructors captured. It also has a
 * one-device loop that publishes the drawing depth through a file-level value, text truncation and
 * wrapping measured in the facade's current font, and code-page conversions. The text helpers
 * build strings of at most 255 characters, so longer text is examined or drawn only in part.
 */
#include "framework/win32/UDrawingUtils.h"

#include <algorithm>
#include <cstring>

#include "framework/core/LString.h"
#include "framework/win32/UWindowHooks.h"
#include "graphics/TTavroOS.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinText.h"

UInt32 gDrawingFeatures = 0;

namespace {

// Depth published by the running device loop and read through GetDrawingDepth; it is 0 outside a
// loop.
SInt16 sDrawingDepth = 0;

void SetPattern(SDrawingGlobals& g, SInt32 offset, UInt8 even, UInt8 odd) {
  // Fills the 8 pattern bytes at the offset, alternating the two values with the even rows first.
  for (int i = 0; i < 8; ++i) g.bytes[offset + i] = (i % 2) ? odd : even;
}

SInt32 WidthOf(const char* text, SInt32 count) {
  // The count is clamped to 0..255 to fit the string type; for example, 300 measures only the
  // first 255 characters.
  return gGDI.GetTextWidth(LStr255(text, UInt8(std::clamp<SInt32>(count, 0, 255))));
}

}  // namespace

bool HasDrawingFeature(UInt32 mask) {
  // Every bit of the mask must be set: with features 0x1, a mask of 0x10001 answers false.
  return (gDrawingFeatures & mask) == mask;
}

void SetDrawingFeature(UInt32 mask, bool on) {
  if (on)
    gDrawingFeatures |= mask;
  else
    gDrawingFeatures &= ~mask;
}

SDrawingGlobals& GetDrawingGlobals() {
  // A function-local static is initialised once, on the first call, so the seed is the tick count
  // at that moment.
  static SDrawingGlobals globals = [] {
    SDrawingGlobals g;
    // Zeroing first leaves every byte not written below at 0, including the screen bits, arrow and
    // port offsets.
    std::memset(g.bytes, 0, sizeof g.bytes);
    const SInt32 seed = SInt32(TickCount());
    std::memcpy(g.bytes + kGlobalsRandomSeed, &seed, sizeof seed);
    SetPattern(g, kGlobalsDarkGrey, 0x77, 0xDD);
    SetPattern(g, kGlobalsLightGrey, 0x88, 0x22);
    SetPattern(g, kGlobalsGrey, 0xAA, 0x55);
    SetPattern(g, kGlobalsBlack, 0xFF, 0xFF);
    SetPattern(g, kGlobalsWhite, 0x00, 0x00);
    return g;
  }();
  return globals;
}

// Colours and patterns -------------------------------------------------------------------------

void SetDefaultColours() {
  QDColour black;
  gGDI.SetForeColour(black);
  gGDI.SetBackColour(kWhiteQDColour);
}

void ResetDrawingColours() {
  SetDefaultColours();
  gGDI.ResetPen();
}

QDColour LightenColour(const QDColour& colour) {
  QDColour out;
  // The sums are unsigned ints, so they do not wrap at 16 bits before halving; white stays 65535.
  out.Set(UInt16((colour.red + 65535u) / 2), UInt16((colour.green + 65535u) / 2),
          UInt16((colour.blue + 65535u) / 2));
  return out;
}

bool GetColourTableEntry(const SColourTable* table, UInt16 value, QDColour& colour) {
  if (!table) return false;
  // Searching down from lastIndex means a duplicated value resolves to its last entry. A lastIndex
  // of -1 skips the loop and answers false.
  for (SInt32 i = table->lastIndex; i >= 0; --i) {
    if (table->entries[i].value == value) {
      colour = table->entries[i].rgb;
      return true;
    }
  }
  return false;
}

Pattern GetGreyPattern() {
  Pattern p;
  // Reading the globals builds them if they are not yet made.
  std::memcpy(p.pat, GetDrawingGlobals().bytes + kGlobalsGrey, 8);
  return p;
}

void SetPenPatternGrey() {
  const Pattern grey = GetGreyPattern();
  PenPat(&grey);
}

void SetArrowCursor() {
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

// Savers ---------------------------------------------------------------------------------------

void SaveDrawingColours(SDrawingColours& saved) {
  gGDI.GetForeColour(saved.foreground);
  gGDI.GetBackColour(saved.background);
}

void RestoreDrawingColours(const SDrawingColours& saved) {
  gGDI.SetForeColour(saved.foreground);
  gGDI.SetBackColour(saved.background);
}

void SavePenAndColours(SPenAndColours& saved) {
  SaveDrawingColours(saved.colours);
  gGDI.GetPenState(saved.pen);
}

void RestorePenAndColours(const SPenAndColours& saved) {
  // The pen is restored before the colours, the reverse of the order they were saved in.
  gGDI.SetPenState(&saved.pen);
  RestoreDrawingColours(saved.colours);
}

StTextStateSaver::StTextStateSaver() {
  GrafPtr port = gGDI.GetPort();
  fFont = GetPortTextFont(port);
  fSize = GetPortTextSize(port);
  fStyle = GetPortTextFace(port);
  fMode = GetPortTextMode(port);
  gGDI.GetFontName(fFontName);
}

StTextStateSaver::~StTextStateSaver() {
  gGDI.SetTextSize(fSize);
  gGDI.SetTextFace(fStyle);
  gGDI.SetTextMode(fMode);
  gGDI.SetFontName(fFontName);
}

StClipSaver::StClipSaver() : fSaved(NewRgn()) {
  // The saver owns this region: it is made here, filled with the current clip, and disposed in the
  // destructor after the clip is put back.
  GetClip(fSaved);
}

StClipSaver::~StClipSaver() {
  SetClip(fSaved);
  DisposeRgn(fSaved);
}

StPortSaver::StPortSaver(GrafPtr port) {
  ::GetPort(&fSaved);
  // With no port given, only the current port is remembered, and the destructor just restores it.
  if (port) ::SetPort(port);
}

StPortSaver::~StPortSaver() {
  ::SetPort(fSaved);
}

StPortSwitcher::StPortSwitcher(GrafPtr port) : fPort(port), fPrevious(gGDI.GetPort()) {
  // The switch comes first, so the pen state read next belongs to the new port.
  gGDI.SetPort(port);
  ::GetPenState(&fSetting);
}

StPortSwitcher::~StPortSwitcher() {
  ::SetPort(fPort);
  ::SetPenState(&fSetting);
  // The pen is put back on the switched port through the media layer before the facade returns to
  // the earlier port.
  gGDI.SetPort(fPrevious);
}

StDrawingTargetSaver::StDrawingTargetSaver()
    : fWindow(gGDI.GetHWND()), fDC(gGDI.GetHDC()), fPort(gGDI.GetPort()) {
  ::GetGWorld(&fWorld, &fDevice);
}

StDrawingTargetSaver::~StDrawingTargetSaver() {
  ::SetGWorld(fWorld, fDevice);
  // The graphics world and device are restored first, then the facade's port, and last its window
  // and context.
  gGDI.SetPort(fPort);
  gGDI.SetDC(fWindow, fDC);
}

StFacadeStateGuard::StFacadeStateGuard(SInt32 value) : fValue(value) {
  // A value of 0 makes both constructor and destructor do nothing, so pushes and pops stay paired.
  if (fValue) gGDI.PushStateUnsupported(fValue);
}

StFacadeStateGuard::~StFacadeStateGuard() {
  if (fValue) gGDI.PopStateUnsupported(fValue);
}

// Devices and ports ----------------------------------------------------------------------------

StDeviceLoop::StDeviceLoop(const QDRect&) {}

StDeviceLoop::~StDeviceLoop() {
  // Clearing here also covers a loop left before NextDepth answered false.
  sDrawingDepth = 0;
}

bool StDeviceLoop::NextDepth(SInt16& depth) {
  if (fDone) {
    sDrawingDepth = 0;
    return false;
  }
  // There is only one device, so the second call answers false and clears the depth.
  fDone = true;
  HDC dc = gGDI.GetHDC();
  // With no context the depth is 32, and a non-positive answer also becomes 32.
  depth = SInt16(dc ? GetDeviceCaps(dc, BITSPIXEL) : 32);
  if (depth <= 0) depth = 32;
  sDrawingDepth = depth;
  return true;
}

SInt16 GetDrawingDepth() {
  return sDrawingDepth;
}

bool IsDeviceLoopPort(GrafPtr) {
  return false;
}

// Every port of the media layer here is a colour port.
bool IsColourPort(GrafPtr port) {
  return port != nullptr;
}

SInt32 GetPortPixelFormat(GrafPtr port) {
  // A null port answers 1 and a port without a pixel map answers 32. Otherwise the map's format
  // code wins over its pixel size, and a zero size also gives 32.
  if (!IsColourPort(port)) return 1;
  PixMapHandle pixels = GetPortPixMap(port);
  if (!pixels || !*pixels) return 32;
  if ((*pixels)->pixelFormat) return SInt32((*pixels)->pixelFormat);
  return (*pixels)->pixelSize ? (*pixels)->pixelSize : 32;
}

GrafPtr GetCurrentPort() {
  return gGDI.GetPort();
}

// Text -----------------------------------------------------------------------------------------

void AppendEllipsis(LString& text) {
  // The ellipsis is added only below 250 characters, so the result stays within 255; for example,
  // 249 becomes 252.
  if (text.GetLength() < 250) text.AppendCString("...");
}

SInt16 TruncateText(SInt32 width, LString& text) {
  const SInt32 whole = gGDI.GetTextWidth(text);
  // Fitting means strictly narrower than the width, and then the text is left as it is.
  if (whole < width) return 0;
  const SInt32 room = width - gGDI.GetTextWidth(LStr255("..."));
  if (room < 0) {
    // When even the ellipsis is wider than the width, the text becomes just the ellipsis.
    text = "...";
    return -1;
  }
  const LStr255 original(text);
  const SInt32 length = original.GetLength();
  // The first guess scales the length by the room left. For example, 40 characters 400 wide with
  // room 100 give 10. The 64-bit product cannot overflow.
  SInt32 n = whole > 0 ? SInt32(SInt64(length) * room / whole) : length;
  n = std::clamp<SInt32>(n, 0, length);
  LStr255 cut(original.GetCharsPtr(), UInt8(n));
  // When the guess is too wide, characters are dropped one at a time until the text fits or is
  // empty.
  if (gGDI.GetTextWidth(cut) > room) {
    while (cut.GetLength() > 0 && gGDI.GetTextWidth(cut) > room)
      cut = LStr255(original.GetCharsPtr(), UInt8(cut.GetLength() - 1));
    const bool empty = cut.GetLength() == 0;
    AppendEllipsis(cut);
    text = cut;
    // Answers -1 when no character survived, leaving only the ellipsis.
    return empty ? -1 : 1;
  }
  SInt32 added = 0;
  // Otherwise the guess grows while it is narrower than the room, capped at 250 characters and at
  // the original length.
  while (gGDI.GetTextWidth(cut) < room && cut.GetLength() < 250 && cut.GetLength() < length) {
    cut = LStr255(original.GetCharsPtr(), UInt8(cut.GetLength() + 1));
    ++added;
  }
  // When any character was added, the last one is removed, whether the loop stopped on width or on
  // a cap.
  if (added > 0) cut = LStr255(original.GetCharsPtr(), UInt8(cut.GetLength() - 1));
  AppendEllipsis(cut);
  text = cut;
  return 1;
}

void DrawTruncatedText(const LString& text, const QDRect& rect, SInt16 justification,
                       bool truncate) {
  LStr255 line(text);
  const SInt32 available = rect.right - rect.left;
  SInt32 width = gGDI.GetTextWidth(line);
  if (truncate && width > available) {
    TruncateText(available, line);
    width = gGDI.GetTextWidth(line);
  }
  SInt32 left = rect.left;
  // Justification -1 aligns right and 1 centres; for example, width 60 in 100 centred starts 20
  // in. Any other value, or text at least as wide as the rect, starts at the left.
  if (width < available) {
    if (justification == -1)
      left += available - width;
    else if (justification == 1)
      left += (available - width) / 2;
  }
  FontInfo info;
  gGDI.GetFontMetrics(info);
  // The pen starts on the baseline, which is the top plus the font's ascent.
  gGDI.MoveTo(left, rect.top + info.ascent);
  gGDI.DrawString(line);
}

// A line ends after a line feed that fits, else with the whole text when it fits, else after the
// last space before which the text fits, else after the most characters that fit (at least one).
SInt32 FindLineBreak(const char* text, SInt32 length, SInt32 width) {
  // Only the first 255 characters are examined, matching the 255-character limit that WidthOf
  // clamps counts to.
  const SInt32 examined = std::min<SInt32>(length, 255);
  if (examined <= 0) return 0;
  for (SInt32 i = 0; i < examined; ++i) {
    if (text[i] == '\n') {
      // If the text before the first line feed does not fit, later feeds are not tried.
      if (WidthOf(text, i) < width) return i + 1;
      break;
    }
  }
  if (WidthOf(text, examined) < width) return examined;
  for (SInt32 i = examined - 1; i >= 0; --i)
    if (text[i] == ' ' && WidthOf(text, i) < width) return i + 1;
  // At least one character is returned even when it does not fit, so the wrap loop always
  // advances; with width 0 the answer is 1.
  SInt32 n = 1;
  while (n < examined && WidthOf(text, n + 1) < width) ++n;
  return n;
}

namespace {

// Runs the wrapping loop; draws when asked. Answers the number of lines.
SInt32 WrapLines(const char* text, SInt32 length, const QDRect& rect, SInt16 justification,
                 bool draw) {
  FontInfo info;
  gGDI.GetFontMetrics(info);
  const SInt32 lineHeight = info.ascent + info.descent + info.leading;
  const SInt32 width = rect.right - rect.left;
  SInt32 baseline = rect.top + info.ascent + info.leading;
  SInt32 lines = 0;
  // When measuring, the bottom is ignored so every line is counted; when drawing, lines stop once
  // the baseline passes the bottom.
  while (length > 0 && (!draw || baseline <= rect.bottom)) {
    // Lengths above 32767 are passed as 32767.
    const SInt32 count = FindLineBreak(text, std::min<SInt32>(length, 32767), width);
    if (count <= 0) break;
    if (draw) {
      SInt32 shown = count;
      // Trailing spaces, line ends and tabs are dropped from what is drawn and measured for
      // justification, but they are still consumed.
      while (shown > 0 && (text[shown - 1] == ' ' || text[shown - 1] == '\n' ||
                           text[shown - 1] == '\r' || text[shown - 1] == '\t'))
        --shown;
      const SInt32 lineWidth = WidthOf(text, shown);
      // Justification 1 centres, -1 aligns right, and 0 or -2 aligns left. Any other value leaves
      // the pen where it was.
      if (justification == 1)
        gGDI.MoveTo(rect.left + (width - lineWidth) / 2, baseline);
      else if (justification == -1)
        gGDI.MoveTo(rect.right - lineWidth, baseline);
      else if (justification == 0 || justification == -2)
        gGDI.MoveTo(rect.left, baseline);
      if (count < 256 && shown > 0) gGDI.DrawString(LStr255(text, UInt8(shown)));
    }
    ++lines;
    baseline += lineHeight;
    text += count;
    length -= count;
  }
  return lines;
}

}  // namespace

SInt16 MeasureWrappedTextHeight(const char* text, SInt32 length, SInt32 width) {
  FontInfo info;
  gGDI.GetFontMetrics(info);
  // Only the width matters, because the bottom is ignored when not drawing.
  const QDRect rect(0, 0, SInt16(std::min<SInt32>(width, 32767)), 32767);
  const SInt32 lines = WrapLines(text, length, rect, 0, false);
  // The height is ascent plus leading, plus one line height per line. For example, ascent 10,
  // descent 3, leading 2 and 3 lines give 12 + 3*15 = 57.
  return SInt16(info.ascent + info.leading + lines * (info.ascent + info.descent + info.leading));
}

void DrawWrappedText(const char* text, SInt32 length, const QDRect& rect, SInt16 justification,
                     bool keepColour) {
  // Unless the colour is kept, the window hooks apply the theme's backdrop colour before drawing.
  if (!keepColour) WindowHooks().ApplyThemeBackdropColour();
  WrapLines(text, length, rect, justification, true);
}

// Conversions ----------------------------------------------------------------------------------

void ConvertToWideString(const char* text, SInt32 byteCount, UInt16*& buffer, SInt32& count) {
  // A first call with no buffer asks for the count of UTF-16 units, and the second fills the
  // buffer. The allocation is two bytes per unit, and a negative count is taken as 0.
  count = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, byteCount, nullptr, 0);
  if (count < 0) count = 0;
  buffer = static_cast<UInt16*>(TTavroOS::Allocate(count * 2));
  if (buffer && count > 0)
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, byteCount, buffer, count);
}

void ConvertToNarrowString(const UInt16* text, SInt32 count, char*& buffer, SInt32& byteCount) {
  // The same two-call pattern, counting bytes of the code page, with one byte allocated per byte.
  byteCount = WideCharToMultiByte(CP_ACP, 0, text, count, nullptr, 0, nullptr, nullptr);
  if (byteCount < 0) byteCount = 0;
  buffer = static_cast<char*>(TTavroOS::Allocate(byteCount));
  if (buffer && byteCount > 0)
    WideCharToMultiByte(CP_ACP, 0, text, count, buffer, byteCount, nullptr, nullptr);
}
