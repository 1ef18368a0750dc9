// Information atoms: one labelled datum about what the user looks at (a selected object, the
// view, the time or the observer's place), made on demand by the object that supplies the value
// and shown by the info panel, the overlay, the hover box and the ephemeris generator. Chooser
// atoms stand for an identifier in a list of data the user may switch on.
#pragma once

#include <string>

#include "framework/core/LComparator.h"
#include "framework/core/LString.h"
#include "framework/core/TArray.h"
#include "graphics/QDColour.h"
#include "platform/quicktime/MacTypes.h"

class TLocation;
class TScene;
class TSelection;

typedef SInt32 AtomTypeT;

class TInfoAtom {
 public:
  TInfoAtom(AtomTypeT atomType, SInt32 group, const LStr255& title)
      : fTitle(title), fAtomType(atomType), fGroup(group) {}
  virtual ~TInfoAtom() = default;
  TInfoAtom(const TInfoAtom&) = delete;
  TInfoAtom& operator=(const TInfoAtom&) = delete;

  virtual void GetTitle(LStr255& out) const { out = fTitle; }
  // The value text for a scene: with `formatted` false a plain number (angles in decimal
  // degrees with two decimals), else in the user's display style. The base leaves it unchanged.
  virtual void GetValueText(LStr255& out, TScene* scene, bool formatted);
  // Whether the value follows the situation and must be asked again after a change.
  virtual bool IsLive() const { return false; }
  virtual void GetHelpText(std::string& out) const;

  AtomTypeT GetAtomType() const { return fAtomType; }
  SInt32 GetGroup() const { return fGroup; }

  // The result code of the rise, transit and set computation for atoms 300, 305 and 310.
  SInt32 fStatus = 0;
  // Scratch space of the hover box: the title's pixel width.
  SInt32 fLayoutWidth = 0;

 private:
  LStr255 fTitle;
  AtomTypeT fAtomType;
  SInt32 fGroup;
};

// A datum of a selection (not owned), asked of the selection.
class TSelectionAtom : public TInfoAtom {
 public:
  TSelectionAtom(AtomTypeT atomType, SInt32 group, const LStr255& title, TSelection* selection)
      : TInfoAtom(atomType, group, title), fSelection(selection) {}
  void GetValueText(LStr255& out, TScene* scene, bool formatted) override;
  bool IsLive() const override { return true; }
  TSelection* GetSelection() const { return fSelection; }

 private:
  TSelection* fSelection;
};

// A fixed text.
class TStaticAtom : public TInfoAtom {
 public:
  TStaticAtom(AtomTypeT atomType, SInt32 group, const LStr255& title, const LStr255& text)
      : TInfoAtom(atomType, group, title), fText(text) {}
  void GetValueText(LStr255& out, TScene* scene, bool formatted) override;

 private:
  LStr255 fText;
};

// The description of a selection (not owned); the displayer fetches the text itself.
class TDescriptionAtom : public TInfoAtom {
 public:
  TDescriptionAtom(AtomTypeT atomType, SInt32 group, TSelection* selection, const LStr255& title)
      : TInfoAtom(atomType, group, title), fSelection(selection) {}
  TSelection* GetSelection() const { return fSelection; }

 private:
  TSelection* fSelection;
};

// A datum of the view or the time, asked of the scene showing the situation.
class TSceneAtom : public TInfoAtom {
 public:
  TSceneAtom(AtomTypeT atomType, SInt32 group, const LStr255& title)
      : TInfoAtom(atomType, group, title) {}
  void GetValueText(LStr255& out, TScene* scene, bool formatted) override;
  bool IsLive() const override { return true; }
};

// A datum of the observer's location (not owned).
class TLocationAtom : public TInfoAtom {
 public:
  TLocationAtom(AtomTypeT atomType, SInt32 group, const LStr255& title, TLocation* location)
      : TInfoAtom(atomType, group, title), fLocation(location) {}
  void GetValueText(LStr255& out, TScene* scene, bool formatted) override;
  bool IsLive() const override { return true; }
  TLocation* GetLocation() const { return fLocation; }

 private:
  TLocation* fLocation;
};

// An identifier in a chooser list, with the user's choice; it carries no value.
class TChooserAtom : public TInfoAtom {
 public:
  TChooserAtom(AtomTypeT atomType, SInt32 group, const LStr255& title, bool chosen, bool enabled,
               SInt16 value, const QDColour* colour = nullptr)
      : TInfoAtom(atomType, group, title), fChosen(chosen), fEnabled(enabled), fValue(value) {
    if (colour) fColour = *colour;
  }

  bool fChosen;
  bool fEnabled;
  SInt16 fValue;
  QDColour fColour;
};

// Deletes every atom of the array, then the array, and clears the pointer; nothing for null.
void DeleteAtomArray(TArray<TInfoAtom*>*& atoms);

// Orders atoms (items are TInfoAtom*) by identifier, ascending.
class TInfoAtomComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  LComparator* Duplicate() const override { return new TInfoAtomComparator; }
  static TInfoAtomComparator* GetComparator();
};

// Orders atoms by title ignoring case (C-locale upper case, unsigned bytes, shorter first).
class TInfoAtomTitleComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  LComparator* Duplicate() const override { return new TInfoAtomTitleComparator; }
  static TInfoAtomTitleComparator* GetComparator();
};
