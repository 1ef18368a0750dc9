// The root window of the custom-control tests and the stream records the controls are built
// from.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/TMessage.h"
#include "support/NativeRootView.h"

// The widget tests' root: presses stay with the window, as the custom controls track them.
class WidgetRoot : public NativeRootView {
 public:
  WidgetRoot(int width = 360, int height = 280) : NativeRootView(width, height, false) {}
};

// Resources open, the data folder (with its textures) found, the classes registered.
void PrepareWidgetTests();

// The record of a control pane inside the default view: pane, control (value message, value,
// minimum 0, maximum 1); a view record follows for views.
void WritePane(LStream& stream, FourCharCode id, SInt16 left, SInt16 top, SInt16 width,
               SInt16 height);
void WriteControl(LStream& stream, FourCharCode id, SInt16 left, SInt16 top, SInt16 width,
                  SInt16 height, SInt32 message, SInt32 value);
// A ZBaseButton record: the control record, kind, auto-repeat.
void WriteButton(LStream& stream, FourCharCode id, SInt16 left, SInt16 top, SInt16 width,
                 SInt16 height, SInt32 message, SInt32 value, FourCharCode kind, bool repeat);

// Builds an object from its stream record (rewound first).
template <typename T>
T* Build(LHandleStream& stream) {
  stream.Seek(0, kStreamFromStart);
  return new T(&stream);
}

// Scripts the pointer (local point of the root's window) and the primary button.
void ScriptPointer(const WidgetRoot& root, SInt16 h, SInt16 v, bool down);
