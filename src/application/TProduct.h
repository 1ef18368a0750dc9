// The edition object: the program's name, version and features as one edition offers them.
#pragma once

#include <string>

#include "framework/core/LString.h"
#include "graphics/QDColour.h"

class LMenuBar;

// A role-menu id that names no menu.
constexpr SInt16 kNoRoleMenu = 32767;

// The menus of the edition's bar that options put their items into, by role: a toggle menu per
// group (2000, 3000, 4000, 5000, others), an editor menu per group (2000, 3000, 4000, others)
// and the labels menu. Ids count the bar's pop-ups depth-first from 0.
struct SRoleMenus {
  SInt16 fToggleSolarSystem = kNoRoleMenu;
  SInt16 fToggleStars = kNoRoleMenu;
  SInt16 fToggleDeepSpace = kNoRoleMenu;
  SInt16 fToggleConstellations = kNoRoleMenu;
  SInt16 fToggleOther = kNoRoleMenu;
  SInt16 fEditorSolarSystem = kNoRoleMenu;
  SInt16 fEditorStars = kNoRoleMenu;
  SInt16 fEditorDeepSpace = kNoRoleMenu;
  SInt16 fEditorOther = kNoRoleMenu;
  SInt16 fLabels = kNoRoleMenu;

  SInt16 ToggleMenu(SInt32 group) const;
  SInt16 EditorMenu(SInt32 group) const;
};

class TProduct {
 public:
  // The edition; with create set it is made on first use, else null until then.
  static TProduct* GetProduct(bool create);

  // The edition's product text followed by its version code.
  void GetVersionText(LStr255& out) const;
  // The version code; full adds the revision.
  void BuildVersionCode(LStr255& out, bool full) const;
  // Replaces the first "@QX" by the product name and the first "@V" by the version text.
  void ExpandPlaceholders(LString& text) const;

  // Dome editions: larger GL textures and the dome projection.
  bool IsDomeEdition() const { return fDomeEdition; }
  bool UsesDomeProjection() const { return fDomeEdition; }
  // Rendering-server editions: every GL view uses one context, never deleted.
  bool IsRenderEdition() const { return fRenderEdition; }
  // The edition's sub-folder of the user's folder; empty for the base edition.
  std::string GetPreferencesFolderName() const { return ""; }
  // Which features the running edition has; the base edition has neither.
  void SetEditionFeatures(bool dome, bool render) {
    fDomeEdition = dome;
    fRenderEdition = render;
  }

  // The allowed dates as Julian days; the time is clamped to them.
  double GetEarliestJulianDay() const { return fEarliestJulianDay; }
  double GetLatestJulianDay() const { return fLatestJulianDay; }
  void SetDateLimits(double earliest, double latest) {
    fEarliestJulianDay = earliest;
    fLatestJulianDay = latest;
  }

  // The edition's data folder beside the program (item 4 of its string list).
  LStr255 GetDataFolderName() const;
  // The edition's product name (item 5 of its string list).
  void GetProductName(LStr255& out) const;
  // Content the edition offers: all-sky images and continent outlines from description files,
  // custom data files not marked as always loaded, and the field-of-view indicator layer.
  // The stand-in's editions offer them all; the setters switch them.
  bool HasAllSkyImages() const { return fAllSkyImages; }
  bool HasContinentOutlines() const { return fContinentOutlines; }
  bool OpensCustomDataFiles() const { return fCustomDataFiles; }
  bool ShowsSelectionMenuItemsB() const { return fIndicators; }
  void SetContentFeatures(bool allSkyImages, bool continentOutlines, bool customDataFiles,
                          bool indicators) {
    fAllSkyImages = allSkyImages;
    fContinentOutlines = continentOutlines;
    fCustomDataFiles = customDataFiles;
    fIndicators = indicators;
  }

  // Whether undo steps of options and documents also go to the dome peers, and the setting
  // sent along with a document.
  bool IsDomeLinkActive() const { return fDomeLinkActive; }
  void SetDomeLinkActive(bool active) { fDomeLinkActive = active; }
  SInt32 GetDomeLinkSetting() const { return 0; }

  // The edition's letter; it names the single-instance name. The editions of the stand-in: 'p'
  // (the reference edition, bar 130), 'l' (bar 132), 'd' (bar 129) and 's' (renders without a
  // user, bar 130).
  char GetEditionLetter() const { return fEditionLetter; }
  // Chooses the edition by its letter before the program starts; false for a letter the
  // stand-in does not know.
  bool SelectEdition(char letter);
  // The edition's menu bar and accelerator table id, and the bar made from it.
  SInt16 GetMenuBarId() const;
  LMenuBar* MakeMenuBar() const;
  // The window template ids of the sky windows; the first one makes a window without owner.
  void GetSkyWindowIDs(SInt16& first, SInt16& second) const {
    first = kSkyWindowTemplate;
    second = kSkyWindowTemplate + 1;
  }
  // Whether Escape sends 'Exec' to the front document (no edition of the stand-in does).
  bool OpensDocumentsInFrontWindow() const { return false; }
  // Whether the advanced features, the window toolbar among them, are offered (on).
  bool HasAdvancedInfo() const { return fAdvancedInfo; }
  void SetAdvancedInfo(bool on) { fAdvancedInfo = on; }
  // The title colour of the selected side-pane tab (black).
  void GetTabTextColour(QDColour& colour) const { colour = QDColour(0, 0, 0); }

  // The template of the stand-in's document window.
  static constexpr SInt16 kSkyWindowTemplate = 1000;

  // Set while a menu is open and during mouse-down handling; while set, timer ticks reach only
  // periodicals that run while suspended.
  bool GetSuspendFlag() const { return fSuspended != 0; }
  void SetSuspendFlag(bool suspended) { fSuspended = suspended ? 1 : 0; }

  // The role menus of the edition's bar. No bar of the stand-in holds those menus yet, so
  // every id is kNoRoleMenu until set (the bar set-up or a test sets them).
  const SRoleMenus& GetRoleMenus() const { return fRoleMenus; }
  void SetRoleMenus(const SRoleMenus& menus) { fRoleMenus = menus; }

 private:
  TProduct() = default;
  bool fDomeEdition = false;
  bool fRenderEdition = false;
  bool fDomeLinkActive = false;
  bool fAdvancedInfo = true;
  bool fAllSkyImages = true;
  bool fContinentOutlines = true;
  bool fCustomDataFiles = true;
  bool fIndicators = true;
  double fEarliestJulianDay = 0.0;      // 4713 BC January 1, noon
  double fLatestJulianDay = 5373484.5;  // AD 10000 January 1
  UInt8 fSuspended = 0;
  char fEditionLetter = 'p';
  SRoleMenus fRoleMenus;
};

// Ends the program with the exit code.
[[noreturn]] void ExitProgram(int code);
