// The switch of anything that is shown or hidden with a fade: the target state (on or off)
// apart from the current level, so that a thing switched off is drawn until its level is 0.
#pragma once

#include "platform/quicktime/MacTypes.h"

class LListener;
class LStream;
class TSituation;

// The next identifier a new record takes (1 first).
extern SInt32 gNextFadeStateID;

class FadeState {
 public:
  // Duration 2 s, fading enabled, a new identifier, off at level 0.
  FadeState();
  // The same, on at level 1 or off at level 0.
  explicit FadeState(bool on);
  // Copies take a new identifier; the identifier names one record for the fade agents.
  FadeState(const FadeState& other);
  FadeState& operator=(const FadeState& other);

  bool IsOn() const { return fOn; }
  // On, or still fading out.
  bool IsVisible() const { return fOn || fLevel > 0.0; }
  double GetLevel() const { return fLevel; }
  // The level only (the fade agent moves it).
  void SetLevel(double level) { fLevel = level; }
  // On or off at once, with the level 1 or 0.
  void SetOnImmediately(bool on) {
    fOn = on;
    fLevel = on ? 1.0 : 0.0;
  }
  // Switches to the state; with the application's fading on, fading enabled here and a
  // situation, a fade agent moves the level and reports each step to the listener (13001).
  // Otherwise the level jumps; nothing is broadcast. The same state changes nothing.
  void SetOn(bool on, TSituation* situation, LListener* listener);
  // Takes the other's duration and fading flag, then switches to its state as SetOn does.
  void AssignFrom(const FadeState& other, TSituation* situation, LListener* listener);

  double GetDuration() const { return fDuration; }
  void SetDuration(double seconds) { fDuration = seconds; }
  bool IsFadingEnabled() const { return fFadingEnabled != 0; }
  void SetFadingEnabled(bool enabled) { fFadingEnabled = enabled; }
  SInt32 GetIdentifier() const { return fIdentifier; }

  // On (1 byte), level (double), fading enabled (1 byte), duration (double): 18 bytes.
  void WriteToStream(LStream& stream) const;
  void ReadFromStream(LStream& stream);

 private:
  double fDuration = 2.0;
  UInt8 fFadingEnabled = 1;
  SInt32 fIdentifier;
  UInt8 fOn = 0;
  double fLevel = 0.0;
};
