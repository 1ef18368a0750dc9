// A top-level window whose client area is the port of a root view, for the custom controls; a
// listener that records what it hears; and the stream records the controls are built from.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/TMessage.h"
#include "support/TestRootView.h"

class WidgetRoot : public TestRootView {
 public:
  WidgetRoot(int width = 360, int height = 280);
  ~WidgetRoot() override;

  LView* GetOwnerWindow() override { return this; }
  void ApplyDefaultBackground() override;

  HWND Window() const { return GetNativeWindow(); }
  // Draws the whole tree into the back buffer and presents it.
  void DrawAll();
  // Completes every pane's creation and tells the tree that the hierarchy is complete.
  void FinishHierarchy();
  // 0xRRGGBB of a back-buffer pixel.
  uint32_t At(int x, int y);
};

struct Heard {
  SInt32 number;
  SInt32 param;
  void* sender;
  QDColour colour;  // of a colour message
};

class Recorder : public LListener {
 public:
  void OnMessage(const TMessage& message) override {
    const auto* colour = dynamic_cast<const TColourMessage*>(&message);
    heard.push_back({message.GetMessageNumber(), message.GetParam(), message.GetSender(),
                     colour ? colour->GetColour() : QDColour()});
  }
  std::vector<SInt32> Numbers() const {
    std::vector<SInt32> out;
    for (const Heard& h : heard) out.push_back(h.number);
    return out;
  }
  std::vector<Heard> heard;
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
