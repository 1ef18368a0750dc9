// The options of a layer whose objects carry name labels: a second switch for the labels (with
// its own fade), the label font and two label colours, and the label controls of the pane.
#pragma once

#include "graphics/QDColour.h"
#include "graphics/TFontFace.h"
#include "layers/TOptions.h"

class TLayerHandler;

enum : SInt32 { kMsgLabelsChanged = 21 };

// The labels command every label options object answers besides its handler's.
constexpr SInt32 kCmdLabels = 5113;
// The label keys.
constexpr SInt16 kLabelOptionsKeys = 10097;
// Undo texts of the labels command.
constexpr SInt16 kUndoLabels = 55;

// The label controls of an options pane.
enum : SInt32 {
  kLabelsCheckBox = 20060,
  kLabelsFontPopup = 20061,
  kLabelsStylePopup = 20062,
  kLabelsSizeCombo = 20063,
  kLabelsColourSwatch = 20064,
  kLabelsSecondColourSwatch = 20065,
  kLabelsControlsGroup = 20066,
};

class TLabelOptions : public TOptions {
 public:
  TLabelOptions(LStream* stream, SInt32 group);
  explicit TLabelOptions(SInt32 group = kOptionsGroupOther);
  ~TLabelOptions() override;

  virtual bool AreLabelsOn() const { return fLabels.IsOn(); }
  // On, or still fading out.
  virtual bool AreLabelsShown() const { return fLabels.IsVisible(); }
  // A change switches at once and broadcasts 21.
  virtual void SetLabelsOn(bool on);

  void ReadFromValueList(const TValueList& list) override;
  void WriteToValueList(TValueList& list) const override;
  FourCharCode GetClassID() const override { return 'LOpt'; }
  void ReadFromStream(LStream& stream, SInt32 version) override;
  void WriteToStream(LStream& stream, SInt32 version) const override;
  void LinkToPane(LPane* pane) override;
  void UpdatePane(LPane* pane) override;
  // 5113 and the labels command: enabled while the object is on, marked while labels are on.
  void GetCommandState(TSituation* situation, SInt32 command, bool& enabled, bool& usesMark,
                       UInt16& mark, unsigned char* text) override;
  bool HandleCommand(TSituation* situation, SInt32 command) override;
  SInt32 GetLabelsCommand() override;
  void Assign(TSituation* situation, const TOptions& other) override;
  void SetFactoryDefaults() override;
  void OnMessage(const TMessage& message) override;

  TFontFace* GetFont() { return fFont; }
  const TFontFace* GetFont() const { return fFont; }
  const QDColour& GetLabelColour() const { return fLabelColour; }
  const QDColour& GetSecondColour() const { return fSecondColour; }
  FadeState& GetLabelsState() { return fLabels; }
  double GetLabelFadeLevel() const { return fLabels.GetLevel(); }
  SInt32 GetLabelsPaneID() const { return fLabelsPaneID; }
  void SetLabelsPaneID(SInt32 id) { fLabelsPaneID = id; }

 private:
  // Font kind as read under key 3 or from a chunk: 1 the default face, 0 the alternate face,
  // anything else the default face unless a name was read.
  void ApplyReadKind(SInt32 kind, bool nameRead);
  // The sub-view of the label controls inside the pane, or the pane.
  LPane* FindLabelsPane(LPane* pane) const;

  SInt32 fLabelsPaneID = -1;
  QDColour fLabelColour = {0, 0, 0};
  QDColour fSecondColour = {0, 0, 0};
  TFontFace* fFont;
  FadeState fLabels;
  TLayerHandler* fLabelsHandler = nullptr;
  bool fLabelsHandlerLooked = false;
};
