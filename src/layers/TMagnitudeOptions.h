// The label options of layers shown down to a limiting magnitude: an offset to the view's
// limit, an optional cap on the faintest magnitude and the low value kept with it, and the
// limits per scene, cached until the scene changes. Magnitudes in hundredths.
#pragma once

#include "layers/TLabelOptions.h"

class TValueList;

// The magnitude keys and the undo texts of the cap switch.
constexpr SInt16 kMagnitudeOptionsKeys = 10135;
constexpr SInt16 kUndoMagnitudeCap = 62;
// The first chunk version that holds the magnitude data.
constexpr SInt32 kFirstMagnitudeChunkVersion = 21;

class TMagnitudeOptions : public TLabelOptions {
 public:
  TMagnitudeOptions(LStream* stream, SInt32 group);
  explicit TMagnitudeOptions(SInt32 group = kOptionsGroupOther);

  // Offset 0, cap off, low value -200, cap 600.
  virtual void SetMagnitudeDefaults();

  void ReadFromValueList(const TValueList& list) override;
  void WriteToValueList(TValueList& list) const override;
  void ReadFromStream(LStream& stream, SInt32 version) override;
  void WriteToStream(LStream& stream, SInt32 version) const override;
  void LinkToPane(LPane* pane) override;
  void UpdatePane(LPane* pane) override;
  void Assign(TSituation* situation, const TOptions& other) override;
  void OnMessage(const TMessage& message) override;

  // The limit for a view whose limiting magnitude is viewLimit, with the base and lower limit
  // in the out values; answered from the cache while the change count is the cached one.
  SInt16 GetMagnitudeLimits(SInt32 changeCount, SInt16 viewLimit, SInt16& base, SInt16& lower);

  SInt32 GetOffset() const { return fOffset; }
  void SetOffset(SInt32 offset) { fOffset = offset; }
  bool IsCapOn() const { return fCapOn; }
  void SetCapOn(bool on) { fCapOn = on; }
  SInt32 GetLowValue() const { return fLowValue; }
  SInt32 GetCap() const { return fCap; }
  void SetCap(SInt32 cap) { fCap = cap; }
  void SetControlIDs(SInt32 cap, SInt32 range, SInt32 offset) {
    fCapControlID = cap;
    fRangeSliderID = range;
    fOffsetSliderID = offset;
  }

 private:
  SInt32 fCapControlID = -1;
  SInt32 fRangeSliderID = -1;
  SInt32 fOffsetSliderID = -1;
  SInt32 fOffset = 0;
  bool fCapOn = false;
  SInt32 fLowValue = -200;
  SInt32 fCap = 600;
  SInt16 fCachedLimit = 0;
  SInt16 fCachedBase = 0;
  SInt16 fCachedLower = 0;
  SInt32 fCachedChangeCount = -1;
};

// The options-browser row that switches the cap; only its value-list command so far (the row
// itself comes with the option rows).
class TMagnitudeCutItem {
 public:
  TMagnitudeCutItem(TMagnitudeOptions* options, TSituation* situation)
      : fOptions(options), fSituation(situation) {}
  bool GetCheckValue() const { return fOptions && fOptions->IsCapOn(); }
  // An undoable change of the cap switch (texts of index 62).
  void SetCheckValue(bool on);

 private:
  TMagnitudeOptions* fOptions;
  TSituation* fSituation;
};
