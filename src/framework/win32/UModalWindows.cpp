#include "framework/win32/UModalWindows.h"

// Weak: the window layering's definitions take their place when they are linked.
__attribute__((weak)) void DisableWindowsForModal(LWindow*) {}
__attribute__((weak)) void ReenableWindowsAfterModal() {}
