// Attachments that decorate a pane when it draws (message 811, the frame in local
// coordinates): clearing it, clearing it in a colour, filling it with a pen and outlining it.
// Whatever message their record names, they react to 811 only.
#pragma once

#include "framework/core/LAttachment.h"
#include "graphics/QDColour.h"
#include "platform/quicktime/QTQuickDraw.h"

class LEraseAttachment : public LAttachment {
 public:
  explicit LEraseAttachment(LStream* stream);
  explicit LEraseAttachment(bool hostRunsToo = true);
  void OnTrigger(SInt32 message, void* param) override;
};

class LColorEraseAttachment : public LAttachment {
 public:
  // The record adds foreground and background colours (signed 16-bit channels).
  explicit LColorEraseAttachment(LStream* stream);
  void OnTrigger(SInt32 message, void* param) override;

  QDColour fForeground;
  QDColour fBackground;
};

class LPaintAttachment : public LAttachment {
 public:
  // The record adds pen size (vertical, horizontal), pen mode, the index of a standard pattern
  // (0 dark grey, 1 light grey, 2 grey, 3 black, 4 white; others black) and the two colours.
  explicit LPaintAttachment(LStream* stream);
  // Defaults: a 1 x 1 black copy pen, black on white.
  LPaintAttachment(const PenState* pen = nullptr, const QDColour* foreground = nullptr,
                   const QDColour* background = nullptr, bool hostRunsToo = true);
  // Fills the frame, inset by the pen size, in the foreground colour.
  void OnTrigger(SInt32 message, void* param) override;

  PenState fPen;
  QDColour fForeground{0, 0, 0};
  QDColour fBackground{0xFFFF, 0xFFFF, 0xFFFF};
};

class LBorderAttachment : public LPaintAttachment {
 public:
  explicit LBorderAttachment(LStream* stream) : LPaintAttachment(stream) {}
  LBorderAttachment(const PenState* pen = nullptr, const QDColour* foreground = nullptr,
                    const QDColour* background = nullptr, bool hostRunsToo = true)
      : LPaintAttachment(pen, foreground, background, hostRunsToo) {}
  // Outlines the frame in the foreground colour with the standard pen.
  void OnTrigger(SInt32 message, void* param) override;
};

// The standard pattern of a record's index.
Pattern StandardPattern(SInt16 index);
