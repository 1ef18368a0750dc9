// A switch that fades in and out: an on flag and a level from 0 to 1 that fading agents move
// towards it.
#pragma once

class FadeState {
 public:
  FadeState() = default;

  bool IsOn() const { return fOn; }
  // On, or still fading out.
  bool IsVisible() const { return fOn || fLevel > 0; }
  double GetLevel() const { return fLevel; }
  void SetLevel(double level) { fLevel = level < 0 ? 0 : (level > 1 ? 1 : level); }
  // On or off with the level 1 or 0 at once.
  void SetOnImmediately(bool on) {
    fOn = on;
    fLevel = on ? 1 : 0;
  }

 private:
  bool fOn = false;
  double fLevel = 0;
};
