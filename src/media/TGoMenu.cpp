/*
 * Building the Go menu only sets its flag, and the movies-cache functions only set, clear and
 * report one file-local flag.
 */
#include "media/TGoMenu.h"

TGoMenu* gGoMenu = nullptr;

namespace {
bool sMoviesCache = false;
}

TGoMenu::TGoMenu() = default;

TGoMenu::~TGoMenu() {
  if (gGoMenu == this) gGoMenu = nullptr;
}

void TGoMenu::BuildGoMenu() {
  fBuilt = true;
}

void CreateMoviesCache() {
  sMoviesCache = true;
}

void DeleteMoviesCache() {
  sMoviesCache = false;
}

bool MoviesCacheExists() {
  return sMoviesCache;
}
