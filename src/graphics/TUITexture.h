// An interface texture: a texture whose pixels live in a 32-bit bottom-up DIB section, drawn into
// the 2-D facade's device context with AlphaBlend when the image has alpha, else with BitBlt or
// StretchBlt. Colour is premultiplied by alpha at load. Interface textures keep their size.
#pragma once

#include <vector>

#include "graphics/TTexture.h"
#include "platform/win32/WinTypes.h"

class TUITexture : public TTexture {
 public:
  TUITexture();
  // Takes over the bitmap (a file's shell icon) as its section and copies its bits.
  explicit TUITexture(HBITMAP bitmap);
  ~TUITexture() override;

  const char* GetClassName() const override { return "TUITexture"; }
  bool IsLoaded() const override;
  void Unload() override;
  void Reset() override;
  SInt16 LoadImage(bool async) override;
  void PostProcessImage() override;

  // Draws the source rectangle (image pixels) into the destination at the opacity (0..1).
  void DrawRect(const FRect& destination, const FRect& source, float opacity);
  // The whole image into the destination.
  void DrawAt(const VRect& destination, float opacity);
  // Puts the pixels on the clipboard as CF_DIB; beeps when the clipboard is busy.
  void CopyToClipboard() const;

  // Takes pixels (0xAARRGGBB, rows from the top, not premultiplied) as a decoded image; used by
  // tests and by images made in memory.
  void SetPixels(SInt32 width, SInt32 height, const std::vector<UInt32>& pixels);

  // Every draw since the image was made, as the device saw it (for tests).
  enum EDrawKind : UInt8 { kAlphaBlendDraw, kBitBltDraw, kStretchBltDraw };
  struct SDraw {
    FRect source;
    FRect destination;
    EDrawKind kind;
    UInt8 constantAlpha;
  };
  const std::vector<SDraw>& GetDraws() const { return fDraws; }
  void ForgetDraws() { fDraws.clear(); }

 protected:
  bool KeepsNaturalSize() const override { return true; }

 private:
  HBITMAP fSection = nullptr;
  bool fOwnsBuffer = false;  // a copy made from a bitmap, released by Unload
  std::vector<SDraw> fDraws;
};
