// The row kinds several panels share: group headings (plain, with a push button, with a pop-up
// menu), two-part status rows, separators and spacers, the value rows of the media panels'
// sliders, and the small drawing helpers of the information bubbles.
#pragma once

#include "framework/core/LString.h"
#include "widgets/TDataBrowserItem.h"

class TPopupHelper;
class TUITexture;

// A heading row that holds child rows; its title shows in one column.
class TGroupHeading : public TDataBrowserItem {
 public:
  TGroupHeading(const LString& text, FourCharCode column);

  bool CanExpand() override { return true; }
  bool AcceptsChildren() override { return true; }
  SInt32 GetCellData(FourCharCode column, LStr255& text, SInt16& fontKind, SInt32& extra,
                     const QDRect& rect, SInt16& justification) override;
  SInt16 GetRowHeight(const QDRect&) override { return 22; }
  bool DrawSelectionBackground(const QDRect& row, bool active, bool& handled) override;

  const LStr255& GetTitle() const { return fTitle; }

 protected:
  LStr255 fTitle;
  FourCharCode fColumn;
};

// A heading with a push button at its right end.
class TGroupHeadingButton : public TGroupHeading {
 public:
  TGroupHeadingButton(const LString& text, FourCharCode column, const LString& buttonText);

  void DrawCustomCell(FourCharCode column, bool selected, const QDRect& rect) override;
  SInt32 ClickCell(FourCharCode column, const QDRect& rect, QDPoint point,
                   UInt16 modifiers) override;
  virtual void OnButtonClicked() {}

  QDRect ButtonRect(const QDRect& row) const;

 protected:
  LStr255 fButtonTitle;
  SInt16 fButtonWidth;
};

// A heading whose right end opens a pop-up menu (an icon, or a labelled button).
class TGroupHeadingPopup : public TGroupHeading {
 public:
  // Owns the pop-up object. With an empty label the icon is theme texture 11.
  TGroupHeadingPopup(const LString& text, FourCharCode column, TPopupHelper* popup,
                     const LString& label);
  ~TGroupHeadingPopup() override;

  void DrawCustomCell(FourCharCode column, bool selected, const QDRect& rect) override;
  SInt32 ClickCell(FourCharCode column, const QDRect& rect, QDPoint point,
                   UInt16 modifiers) override;
  virtual void PreparePopup() {}

  QDRect HotRect(const QDRect& row) const;

 protected:
  TUITexture* fIcon = nullptr;
  SInt16 fIconHeight = 0;
  SInt16 fIconWidth = 0;
  LStr255 fLabel;
  SInt16 fLabelWidth;
  TPopupHelper* fPopup;
};

// The heading button: a textured face with a label in interface font 1. Alignment -1 puts the
// face at the rectangle's right end.
void DrawHeadingButton(const LString& text, bool pressed, SInt16 state, const QDRect& rect,
                       SInt16 alignment);

// A two-part information row: a right-justified title left of a caption or a wrapped text.
class TStatusItem : public TDataBrowserItem {
 public:
  TStatusItem(const LString& title, const LString& caption, UInt32 divisor);
  TStatusItem(const LString& title, const char* text, SInt32 length, UInt32 divisor);
  ~TStatusItem() override;

  // Ignores no bytes; throws 'asrt' when the copy cannot be allocated.
  void SetText(const char* bytes, SInt32 length);
  SInt32 GetCellData(FourCharCode, LStr255&, SInt16&, SInt32&, const QDRect&, SInt16&) override {
    return -1;
  }
  SInt16 GetRowHeight(const QDRect& frame) override;
  void DrawCustomCell(FourCharCode column, bool selected, const QDRect& rect) override;
  // Lays the two rectangles out for a row width.
  void Layout(SInt16 width);

  QDRect fTitleRect;
  QDRect fTextRect;

 protected:
  UInt32 fDivisor;
  SInt16 fRowHeight = 22;
  bool fShortText;
  char* fText = nullptr;
  SInt32 fTextLength = 0;
  LStr255 fTitle;
  LStr255 fCaption;
};

// A horizontal line across the row.
class TSeparatorItem : public TDataBrowserItem {
 public:
  TSeparatorItem(SInt16 rowHeight, SInt16 thickness);
  SInt32 GetCellData(FourCharCode, LStr255&, SInt16&, SInt32&, const QDRect&, SInt16&) override {
    return -1;
  }
  SInt16 GetRowHeight(const QDRect&) override { return fHeight; }
  void DrawCustomCell(FourCharCode column, bool selected, const QDRect& rect) override;

 protected:
  SInt16 fHeight;
  SInt16 fThickness;
};

// An empty row of a given height.
class TSpacerItem : public TDataBrowserItem {
 public:
  explicit TSpacerItem(SInt16 height) : TDataBrowserItem(true), fHeight(height) {}
  SInt32 GetCellData(FourCharCode, LStr255&, SInt16&, SInt32&, const QDRect&, SInt16&) override {
    return -1;
  }
  SInt16 GetRowHeight(const QDRect&) override { return fHeight; }

 protected:
  SInt16 fHeight;
};

// What the media rows' sliders adjust, until the movies and favourites come: brightness,
// volume and opacity of a movie, volume and opacity of a favourite medium.
struct SMovieSettings {
  double brightness = 1.0;
  double volume = 1.0;
  double opacity = 1.0;
};
struct SMediumSettings {
  double volume = 1.0;
  double opacity = 1.0;
};

// A movie row (17 pixels high) whose slider keeps one value.
class TMovieSliderItem : public TDataBrowserItem {
 public:
  TMovieSliderItem() : TDataBrowserItem(true) {}
  SInt16 GetRowHeight(const QDRect&) override { return 17; }
  virtual double GetValue() = 0;
  virtual void SetValue(double value) = 0;
  virtual void GetLabel(LStr255& label) = 0;
};

class TMovieBrightnessItem : public TMovieSliderItem {
 public:
  explicit TMovieBrightnessItem(SMovieSettings& movie) : fMovie(movie) {}
  double GetValue() override { return fMovie.brightness; }
  void SetValue(double value) override { fMovie.brightness = value; }
  void GetLabel(LStr255& label) override { label = LStr255(10211, 5); }

 private:
  SMovieSettings& fMovie;
};

class TMovieVolumeItem : public TMovieSliderItem {
 public:
  explicit TMovieVolumeItem(SMovieSettings& movie) : fMovie(movie) {}
  double GetValue() override { return fMovie.volume; }
  void SetValue(double value) override { fMovie.volume = value; }
  void GetLabel(LStr255& label) override { label = LStr255(10211, 20); }

 private:
  SMovieSettings& fMovie;
};

class TMovieOpacityItem : public TMovieSliderItem {
 public:
  explicit TMovieOpacityItem(SMovieSettings& movie) : fMovie(movie) {}
  double GetValue() override { return fMovie.opacity; }
  void SetValue(double value) override { fMovie.opacity = value; }
  void GetLabel(LStr255& label) override { label = LStr255(10211, 27); }

 private:
  SMovieSettings& fMovie;
};

class TGoMediaVolumeItem : public TMovieSliderItem {
 public:
  explicit TGoMediaVolumeItem(SMediumSettings& medium) : fMedium(medium) {}
  double GetValue() override { return fMedium.volume; }
  void SetValue(double value) override { fMedium.volume = value; }
  void GetLabel(LStr255& label) override { label = LStr255(10211, 20); }

 private:
  SMediumSettings& fMedium;
};

class TGoMediaOpacityItem : public TMovieSliderItem {
 public:
  explicit TGoMediaOpacityItem(SMediumSettings& medium) : fMedium(medium) {}
  double GetValue() override { return fMedium.opacity; }
  void SetValue(double value) override { fMedium.opacity = value; }
  void GetLabel(LStr255& label) override { label = LStr255(10211, 27); }

 private:
  SMediumSettings& fMedium;
};

// The information bubble under an anchor rectangle, and its wrapped text.
void LayoutInfoBubble(const char* text, SInt32 length, const QDRect& anchor, QDRect& bubble,
                      QDRect& textBox, SInt16& totalHeight);
SInt16 MeasureInfoTextHeight(const char* text, SInt32 length, SInt32 width);
void DrawInfoText(const char* text, SInt32 length, const QDRect& rect);
void DrawUIRoundedFrame(const QDRect& rect, bool flag, SInt16 value);
