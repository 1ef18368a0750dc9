// The application's answers to the hooks the lower floors declare (the framework, the
// utilities and the drawing layer ask through them for what only the planetarium knows).
#pragma once

// Installs every answer; the application object does so when it is made. Idempotent.
void InstallHookAnswers();

// Per floor, each in its own source.
void InstallCoreHookAnswers();     // framework core and utilities
void InstallWindowHookAnswers();   // the window framework
void InstallDrawingHookAnswers();  // 2-D and OpenGL drawing
