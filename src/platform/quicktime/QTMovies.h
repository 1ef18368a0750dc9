// The media layer's movie toolbox as far as the framework uses it: the feature query for the
// installed version, the toolbox start, movies with their box and port, and the standard movie
// controller. Until movies are decoded the controller is a record that keeps the requests it
// was given and draws nothing.
#pragma once

#include <vector>

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTQuickDraw.h"

struct MSG;

// Feature query selectors.
enum : OSType { gestaltQuickTime = 'qtim' };
enum : OSErr { gestaltUndefSelectorErr = -5551 };

// The answer for gestaltQuickTime is the version in its top byte and nibble: 0x07000000 is 7.0.
OSErr Gestalt(OSType selector, SInt32* response);
// Tests choose the version the query answers; 0 makes the query fail.
void PlatformSetQuickTimeVersion(SInt32 response);

OSErr EnterMovies();

// The media layer's event record.
struct EventRecord {
  UInt16 what;
  UInt32 message;
  UInt32 when;
  Point where;
  UInt16 modifiers;
};
// Converts a window message into an event record (a null event for messages without one).
void NativeEventToMacEvent(const MSG* message, EventRecord* event);

struct MovieRecord;
typedef MovieRecord* Movie;
struct MovieControllerRecord;
typedef MovieControllerRecord* MovieController;
typedef SInt32 ComponentResult;

// An empty movie of the given size (the stand-in has no files to open).
Movie NewMovieOfSize(SInt16 width, SInt16 height);
void DisposeMovie(Movie movie);
void GetMovieBox(Movie movie, Rect* box);
void SetMovieBox(Movie movie, const Rect* box);
void SetMovieGWorld(Movie movie, GrafPtr port, void* device);
GrafPtr GetMovieGWorld(Movie movie);

// Controller requests, by their numbers.
enum : SInt16 {
  mcActionIsPlayerEvent = 7,
  mcActionSetBounds = 17,
  mcActionSetMovie = 20,
  mcActionDraw = 24,
};

MovieController NewMovieController(Movie movie, const Rect* bounds, SInt32 flags);
void DisposeMovieController(MovieController controller);
ComponentResult MCSetControllerBoundsRect(MovieController controller, const Rect* bounds);
ComponentResult MCSetMovie(MovieController controller, Movie movie, void* window, Point where);
ComponentResult MCDraw(MovieController controller, void* window);
// 1 when the controller consumed the event.
ComponentResult MCIsPlayerEvent(MovieController controller, const EventRecord* event);

// The requests a controller was given, in order.
std::vector<SInt16> PlatformControllerRequests(MovieController controller);
Rect PlatformControllerBounds(MovieController controller);
