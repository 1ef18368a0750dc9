// Information atoms: one labelled datum about what the user looks at, made on demand by the
// object that supplies the value and shown by the info panel and the overlay. Only the base and
// the scene's atom so far.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

class TScene;

typedef SInt32 AtomTypeT;

class TInfoAtom {
 public:
  TInfoAtom(AtomTypeT atomType, SInt32 group, const LStr255& title)
      : fTitle(title), fAtomType(atomType), fGroup(group) {}
  virtual ~TInfoAtom() = default;
  TInfoAtom(const TInfoAtom&) = delete;
  TInfoAtom& operator=(const TInfoAtom&) = delete;

  virtual void GetTitle(LStr255& out) const { out = fTitle; }
  // The value text for a scene; the base leaves the text unchanged.
  virtual void GetValueText(LStr255& out, TScene* scene, bool formatted);
  // Whether the value follows the situation and must be asked again after a change.
  virtual bool IsLive() const { return false; }

  AtomTypeT GetAtomType() const { return fAtomType; }
  SInt32 GetGroup() const { return fGroup; }

  SInt32 fStatus = 0;

 private:
  LStr255 fTitle;
  AtomTypeT fAtomType;
  SInt32 fGroup;
};

// A datum of the view or the time whose value the scene showing the situation gives.
class TSceneAtom : public TInfoAtom {
 public:
  TSceneAtom(AtomTypeT atomType, SInt32 group, const LStr255& title)
      : TInfoAtom(atomType, group, title) {}
  // The scene's atom texts come with the scene; the text stays unchanged.
  void GetValueText(LStr255& out, TScene* scene, bool formatted) override;
  bool IsLive() const override { return true; }
};
