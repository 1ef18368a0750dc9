// The Go menu of favourites, and the movies cache of the render editions.
#pragma once

class TGoMenu {
 public:
  TGoMenu();
  ~TGoMenu();
  void BuildGoMenu();
  bool IsBuilt() const { return fBuilt; }

 private:
  bool fBuilt = false;
};
extern TGoMenu* gGoMenu;

// Makes and loads the movies cache; the run function deletes it when one was made.
void CreateMoviesCache();
void DeleteMoviesCache();
bool MoviesCacheExists();
