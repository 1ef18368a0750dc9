// The movie services of the media layer, started once by the environment check.
#pragma once

// Whether the movie services were started.
extern bool gQuickTimeMoviesReady;

// The feature query must answer a version and the movie toolbox must start; the result is also
// kept in gQuickTimeMoviesReady.
bool StartQuickTimeMovies();
