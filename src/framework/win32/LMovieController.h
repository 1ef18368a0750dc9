// A pane that shows a movie with the media layer's standard movie controller and keeps the
// controller fed with events ten times a second.
#pragma once

#include "framework/core/LPeriodical.h"
#include "framework/win32/LPane.h"
#include "platform/quicktime/QTMovies.h"

class LMovieController : public LPane, public LPeriodical {
 public:
  // Moves the movie's box to (0, 0), attaches the movie to the pane's port and makes a
  // controller over the pane's local frame. The movie stays the caller's.
  LMovieController(const SPaneRecord& record, Movie movie);
  ~LMovieController() override;

  MovieController GetController() const { return fController; }

  // The controller draws itself.
  void OnDraw() override;
  // Offers the current window message to the controller.
  void OnTick(const SEventRecord& event) override;

 private:
  Movie fMovie;
  MovieController fController = nullptr;
};
