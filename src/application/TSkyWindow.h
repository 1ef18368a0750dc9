// The sky window of a document, as far as the framework tells it from other windows.
#pragma once

#include "framework/win32/LWindow.h"

class TSkyWindow : public LWindow {
 public:
  using LWindow::LWindow;
};
