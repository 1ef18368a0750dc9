// Services around the drawing facade: the drawing-feature mask, the drawing globals record,
// scope-bound savers that restore colours, pen, text state, clipping and the drawing target on
// every way out, colour helpers, one-line text truncated with "...", wrapped text, and
// conversions between code-page and UTF-16 text.
#pragma once

#include "graphics/QDColour.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "utilities/QDGeometry.h"

class LString;

// Feature bits.
enum : UInt32 {
  kDrawingFeatureColour = 0x1,
  kDrawingFeatureDialogs = 0x10000,  // consulted by the dialogs; never set here
};

extern UInt32 gDrawingFeatures;
bool HasDrawingFeature(UInt32 mask);
void SetDrawingFeature(UInt32 mask, bool on);

// The drawing globals record of the media layer, 206 bytes in the classic layout.
struct SDrawingGlobals {
  UInt8 bytes[206];
};
enum : SInt32 {
  kGlobalsRandomSeed = 76,
  kGlobalsScreenBits = 80,
  kGlobalsArrow = 94,
  kGlobalsDarkGrey = 162,
  kGlobalsLightGrey = 170,
  kGlobalsGrey = 178,
  kGlobalsBlack = 186,
  kGlobalsWhite = 194,
  kGlobalsThePort = 202,
};
// Made and filled on first use: seed = the tick count then, the five patterns.
SDrawingGlobals& GetDrawingGlobals();

// Colours and patterns.
void SetDefaultColours();
void ResetDrawingColours();
QDColour LightenColour(const QDColour& colour);

struct SColourSpec {
  UInt16 value;
  QDColour rgb;
};
// The media layer's colour table: entries 0 to lastIndex follow the header.
struct SColourTable {
  SInt32 seed;
  UInt16 flags;
  SInt16 lastIndex;
  SColourSpec entries[1];
};
// Searches from the last entry to the first.
bool GetColourTableEntry(const SColourTable* table, UInt16 value, QDColour& colour);
Pattern GetGreyPattern();
void SetPenPatternGrey();
void SetArrowCursor();

// Savers.
struct SDrawingColours {
  QDColour foreground;
  QDColour background;
};
void SaveDrawingColours(SDrawingColours& saved);
void RestoreDrawingColours(const SDrawingColours& saved);

struct SPenAndColours {
  SDrawingColours colours;
  PenState pen;
};
void SavePenAndColours(SPenAndColours& saved);
void RestorePenAndColours(const SPenAndColours& saved);

class StColourSaver {
 public:
  StColourSaver() { SaveDrawingColours(fSaved); }
  ~StColourSaver() { RestoreDrawingColours(fSaved); }
  StColourSaver(const StColourSaver&) = delete;
  StColourSaver& operator=(const StColourSaver&) = delete;

 private:
  SDrawingColours fSaved;
};

class StPenAndColourSaver {
 public:
  StPenAndColourSaver() { SavePenAndColours(fSaved); }
  ~StPenAndColourSaver() { RestorePenAndColours(fSaved); }
  StPenAndColourSaver(const StPenAndColourSaver&) = delete;
  StPenAndColourSaver& operator=(const StPenAndColourSaver&) = delete;

 private:
  SPenAndColours fSaved;
};

// Font number, size, style and mode of the current port and the facade's font name; the font
// number is saved but not put back.
class StTextStateSaver {
 public:
  StTextStateSaver();
  ~StTextStateSaver();
  StTextStateSaver(const StTextStateSaver&) = delete;
  StTextStateSaver& operator=(const StTextStateSaver&) = delete;

 private:
  SInt16 fFont;
  SInt16 fSize;
  Style fStyle;
  SInt16 fMode;
  LStr255 fFontName;
};

class StClipSaver {
 public:
  StClipSaver();
  ~StClipSaver();
  StClipSaver(const StClipSaver&) = delete;
  StClipSaver& operator=(const StClipSaver&) = delete;

 private:
  RgnHandle fSaved;
};

// The media layer's current port; optionally switches to another.
class StPortSaver {
 public:
  explicit StPortSaver(GrafPtr port = nullptr);
  ~StPortSaver();
  StPortSaver(const StPortSaver&) = delete;
  StPortSaver& operator=(const StPortSaver&) = delete;

 private:
  GrafPtr fSaved;
};

// Switches the facade to a port, remembering the port's pen state (the one setting kept).
class StPortSwitcher {
 public:
  explicit StPortSwitcher(GrafPtr port);
  ~StPortSwitcher();
  StPortSwitcher(const StPortSwitcher&) = delete;
  StPortSwitcher& operator=(const StPortSwitcher&) = delete;

 private:
  GrafPtr fPort;
  GrafPtr fPrevious;
  PenState fSetting;
};

// The media layer's graphics world and device, the facade's context and port.
class StDrawingTargetSaver {
 public:
  StDrawingTargetSaver();
  ~StDrawingTargetSaver();
  StDrawingTargetSaver(const StDrawingTargetSaver&) = delete;
  StDrawingTargetSaver& operator=(const StDrawingTargetSaver&) = delete;

 private:
  CGrafPtr fWorld = nullptr;
  GDHandle fDevice = nullptr;
  HWND fWindow = nullptr;
  HDC fDC = nullptr;
  GrafPtr fPort = nullptr;
};

class StPenStateGuard {
 public:
  StPenStateGuard() { gGDI.EnterPenState(); }
  ~StPenStateGuard() { gGDI.LeavePenState(); }
  StPenStateGuard(const StPenStateGuard&) = delete;
  StPenStateGuard& operator=(const StPenStateGuard&) = delete;
};

// Calls the facade's unsupported state pair when the value is not null.
class StFacadeStateGuard {
 public:
  explicit StFacadeStateGuard(SInt32 value);
  ~StFacadeStateGuard();
  StFacadeStateGuard(const StFacadeStateGuard&) = delete;
  StFacadeStateGuard& operator=(const StFacadeStateGuard&) = delete;

 private:
  SInt32 fValue;
};

// Screen devices: one here. The first step answers true with the depth of the facade's
// context (and makes it the running drawing depth), the next false; the end clears the depth.
class StDeviceLoop {
 public:
  explicit StDeviceLoop(const QDRect& localRect);
  ~StDeviceLoop();
  StDeviceLoop(const StDeviceLoop&) = delete;
  StDeviceLoop& operator=(const StDeviceLoop&) = delete;
  bool NextDepth(SInt16& depth);

 private:
  bool fDone = false;
};
SInt16 GetDrawingDepth();
// The device test of the drawing utilities; it accepts no port on this platform.
bool IsDeviceLoopPort(GrafPtr port);
bool IsColourPort(GrafPtr port);
SInt32 GetPortPixelFormat(GrafPtr port);
GrafPtr GetCurrentPort();

// Text, measured in the facade's current font.
void AppendEllipsis(LString& text);
// -1, 0 or 1.
SInt16 TruncateText(SInt32 width, LString& text);
void DrawTruncatedText(const LString& text, const QDRect& rect, SInt16 justification,
                       bool truncate);
// The characters of the line that starts the text.
SInt32 FindLineBreak(const char* text, SInt32 length, SInt32 width);
SInt16 MeasureWrappedTextHeight(const char* text, SInt32 length, SInt32 width);
void DrawWrappedText(const char* text, SInt32 length, const QDRect& rect, SInt16 justification,
                     bool keepColour);

// New buffers from TTavroOS::Allocate; the caller frees them with std::free.
void ConvertToWideString(const char* text, SInt32 byteCount, UInt16*& buffer, SInt32& count);
void ConvertToNarrowString(const UInt16* text, SInt32 count, char*& buffer, SInt32& byteCount);
