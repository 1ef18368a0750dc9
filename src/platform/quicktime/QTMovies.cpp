/*
 * Provides movie and movie-controller records that keep only a box and a port. Controllers also
 * keep a list of the requests made to them, which PlatformControllerRequests and
 * PlatformControllerBounds read back. Gestalt answers only the QuickTime selector, with a version
 * that PlatformSetQuickTimeVersion sets. NativeEventToMacEvent turns a window message into an
 * event record.
 */
#include "platform/quicktime/QTMovies.h"

#include "platform/win32/WinMessages.h"

struct MovieRecord {
  Rect box;
  GrafPtr port = nullptr;
};

// A controller points at its movie without owning it, so disposing of the controller leaves the
// movie alive.
struct MovieControllerRecord {
  Movie movie = nullptr;
  Rect bounds;
  std::vector<SInt16> requests;
};

namespace {
SInt32 gQuickTimeVersion = 0x07000000;
}

OSErr Gestalt(OSType selector, SInt32* response) {
  if (!response) return paramErr;
  // Setting the version to 0 makes the QuickTime selector unknown, like every other selector.
  if (selector != gestaltQuickTime || gQuickTimeVersion == 0) return gestaltUndefSelectorErr;
  *response = gQuickTimeVersion;
  return noErr;
}

void PlatformSetQuickTimeVersion(SInt32 response) {
  gQuickTimeVersion = response;
}

OSErr EnterMovies() {
  return noErr;
}

void NativeEventToMacEvent(const MSG* message, EventRecord* event) {
  if (!event) return;
  *event = EventRecord{};
  if (!message) return;
  // Converts milliseconds to ticks at 60 a second: 1000 ms gives 60.
  event->when = message->time * 60 / 1000;
  event->where.h = SInt16(message->pt.x);
  event->where.v = SInt16(message->pt.y);
  switch (message->message) {
    case WM_LBUTTONDOWN:
      event->what = 1;
      break;
    case WM_LBUTTONUP:
      event->what = 2;
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      event->what = message->message == WM_KEYDOWN ? 3 : 4;
      // The low byte of wParam moves to bits 8 to 15: 0x41 gives 0x4100.
      event->message = UInt32((message->wParam & 0xFF) << 8);
      break;
    case WM_PAINT:
      event->what = 6;
      break;
    // Other messages leave what at 0, with only the time and point filled.
    default:
      break;
  }
}

Movie NewMovieOfSize(SInt16 width, SInt16 height) {
  Movie movie = new MovieRecord;
  // With Rect's top, left, bottom, right order, the box starts at the origin and is width wide and
  // height high.
  movie->box = {0, 0, height, width};
  return movie;
}

void DisposeMovie(Movie movie) {
  delete movie;
}

void GetMovieBox(Movie movie, Rect* box) {
  if (movie && box) *box = movie->box;
}

void SetMovieBox(Movie movie, const Rect* box) {
  if (movie && box) movie->box = *box;
}

void SetMovieGWorld(Movie movie, GrafPtr port, void*) {
  if (movie) movie->port = port;
}

GrafPtr GetMovieGWorld(Movie movie) {
  return movie ? movie->port : nullptr;
}

MovieController NewMovieController(Movie movie, const Rect* bounds, SInt32) {
  if (!movie) return nullptr;
  MovieController controller = new MovieControllerRecord;
  controller->movie = movie;
  // Without bounds the controller takes the movie's box as it is at the time of the call.
  controller->bounds = bounds ? *bounds : movie->box;
  return controller;
}

void DisposeMovieController(MovieController controller) {
  delete controller;
}

ComponentResult MCSetControllerBoundsRect(MovieController controller, const Rect* bounds) {
  if (!controller || !bounds) return paramErr;
  // Each call appends its action, so tests can check both which calls came and in what order.
  controller->requests.push_back(mcActionSetBounds);
  controller->bounds = *bounds;
  return noErr;
}

ComponentResult MCSetMovie(MovieController controller, Movie movie, void*, Point) {
  if (!controller) return paramErr;
  controller->requests.push_back(mcActionSetMovie);
  controller->movie = movie;
  return noErr;
}

ComponentResult MCDraw(MovieController controller, void*) {
  if (!controller) return paramErr;
  controller->requests.push_back(mcActionDraw);
  return noErr;
}

ComponentResult MCIsPlayerEvent(MovieController controller, const EventRecord*) {
  if (!controller) return 0;
  // Records the event, then always answers 0, so no event is reported as taken.
  controller->requests.push_back(mcActionIsPlayerEvent);
  return 0;
}

std::vector<SInt16> PlatformControllerRequests(MovieController controller) {
  // Returns a copy, so later calls do not change a list already read.
  return controller ? controller->requests : std::vector<SInt16>();
}

Rect PlatformControllerBounds(MovieController controller) {
  return controller ? controller->bounds : Rect{0, 0, 0, 0};
}
