// Disabling the framework's windows around a modal dialog, and enabling them again (defined
// with the window layering).
#pragma once

class LWindow;

// Every visible framework window other than `except` is disabled and deactivated.
void DisableWindowsForModal(LWindow* except);
// The windows come back from the modal state.
void ReenableWindowsAfterModal();

// Disables the windows for its lifetime (no window excepted).
class StModalWindowsDisabler {
 public:
  StModalWindowsDisabler() { DisableWindowsForModal(nullptr); }
  ~StModalWindowsDisabler() { ReenableWindowsAfterModal(); }
  StModalWindowsDisabler(const StModalWindowsDisabler&) = delete;
  StModalWindowsDisabler& operator=(const StModalWindowsDisabler&) = delete;
};
