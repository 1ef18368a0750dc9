/*
 * Sets up the shared parts of the widget tests and writes their stream records. PrepareWidgetTests
 * points the data folder at the test data. The record writers layer on one another: a button is a
 * pane, then a control, then kind and repeat. ScriptPointer turns a root-local point into a screen
 * point before scripting input.
 */
#include "WidgetRoot.h"

#include "framework/win32/UControlClasses.h"
#include "graphics/TTexture.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinWindows.h"
#include "widgets/UWidgetClasses.h"
#include "support/TestPaths.h"

void PrepareWidgetTests() {
  OpenTestResources();
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  InitDataFolder();  // the data folder, whatever becomes of the preferences
  // The static flag registers the classes only once per process, while the resources and the data
  // folder are set again on every call.
  static bool registered = false;
  if (!registered) {
    RegisterControlClasses();
    RegisterWidgetClasses();
    registered = true;
  }
}

void WritePane(LStream& stream, FourCharCode id, SInt16 left, SInt16 top, SInt16 width,
               SInt16 height) {
  stream.WritePaneRecord(PaneRecord(id, left, top, width, height));
}

void WriteControl(LStream& stream, FourCharCode id, SInt16 left, SInt16 top, SInt16 width,
                  SInt16 height, SInt32 message, SInt32 value) {
  WritePane(stream, id, left, top, width, height);
  stream.WriteControlRecord(SControlRecord{message, value, 0, 1});
}

void WriteButton(LStream& stream, FourCharCode id, SInt16 left, SInt16 top, SInt16 width,
                 SInt16 height, SInt32 message, SInt32 value, FourCharCode kind, bool repeat) {
  WriteControl(stream, id, left, top, width, height, message, value);
  stream.WriteInt32(SInt32(kind));
  stream.WriteBool(repeat);
}

void ScriptPointer(const WidgetRoot& root, SInt16 h, SInt16 v, bool down) {
  // ClientToScreen converts p in place, using the root's window as the origin.
  POINT p{h, v};
  ClientToScreen(root.Window(), &p);
  PlatformScriptPointer(p, down ? MK_LBUTTON : 0);
}
