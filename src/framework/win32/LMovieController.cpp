/*
 * Sets up a movie and a controller over the pane's frame and lets the controller draw. On each
 * repeating tick it converts the application's last native message into an event record and offers
 * it to the controller.
 */
#include "framework/win32/LMovieController.h"

#include "framework/core/LApplication.h"

#include "platform/win32/WinMessages.h"

namespace {

// Reorders the fields into the top, left, bottom, right order that Rect is built with.
Rect ToMacRect(const QDRect& r) {
  return Rect{r.top, r.left, r.bottom, r.right};
}

}  // namespace

LMovieController::LMovieController(const SPaneRecord& record, Movie movie)
    : LPane(record), fMovie(movie) {
  Rect box = {0, 0, 0, 0};
  GetMovieBox(fMovie, &box);
  // Keeps the size and moves the origin to zero: a box of (10, 20, 110, 220) becomes (0, 0, 100,
  // 200).
  box = Rect{0, 0, SInt16(box.bottom - box.top), SInt16(box.right - box.left)};
  SetMovieBox(fMovie, &box);
  SetMovieGWorld(fMovie, GetPort(), nullptr);
  QDRect frame;
  GetLocalFrameRect(frame);
  const Rect bounds = ToMacRect(frame);
  fController = NewMovieController(fMovie, &bounds, 1);
  MCSetControllerBoundsRect(fController, &bounds);
  MCSetMovie(fController, fMovie, nullptr, Point{0, 0});
  StartRepeating(0.1);
}

LMovieController::~LMovieController() {
  DisposeMovieController(fController);
  fController = nullptr;
}

void LMovieController::OnDraw() {
  MCDraw(fController, GetSuperContext());
}

void LMovieController::OnTick(const SEventRecord&) {
  PrepareDrawing(this);
  // The message the main loop took last; null events without an application.
  LApplication* app = LApplication::GetApplication();
  const MSG message = app ? app->GetLastMessage() : MSG{};
  EventRecord event;
  NativeEventToMacEvent(&message, &event);
  MCIsPlayerEvent(fController, &event);
}
