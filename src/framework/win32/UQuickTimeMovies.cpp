/*
 * Starts the movie toolbox only after the feature query reports a nonzero version, and keeps the
 * outcome in a process-wide flag.
 */
#include "framework/win32/UQuickTimeMovies.h"

#include "platform/quicktime/QTMovies.h"

bool gQuickTimeMoviesReady = false;

bool StartQuickTimeMovies() {
  SInt32 version = 0;
  gQuickTimeMoviesReady = Gestalt(gestaltQuickTime, &version) == noErr && version != 0 &&
                          EnterMovies() == noErr;
  return gQuickTimeMoviesReady;
}
