// The floating-point environment as it was at start-up, which RestoreFpuControlWord brings
// back after printer drivers and other libraries may have changed it.
#pragma once

// Remembers the environment now (the entry point calls it at start-up).
void SaveStartupFpuControl();
void RestoreFpuControlWord();
