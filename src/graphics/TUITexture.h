// An interface image held in a 32-bit device-independent bitmap section, as far as the pane
// attachments and the image helpers use it: set from a file, loaded when needed through the
// media layer's importers, drawn into a rectangle, copied to the clipboard.
#pragma once

#include <vector>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "platform/win32/WinTypes.h"
#include "utilities/FGeometry.h"
#include "utilities/QDGeometry.h"

class TUITexture {
 public:
  TUITexture() = default;
  // Takes a copy of a colour bitmap's pixels.
  explicit TUITexture(HBITMAP bitmap);
  virtual ~TUITexture();
  TUITexture(const TUITexture&) = delete;
  TUITexture& operator=(const TUITexture&) = delete;

  // Sets the image file and loads it; true on success.
  bool LoadFromFile(const LFile& file, SInt32 flags);
  // Loads the image file when needed; true when loaded. Loading is always synchronous here.
  bool Load(bool asynchronous);
  bool IsLoaded() const { return fSection != nullptr; }
  // The file of that name in the data folder's "Textures" folder, loaded.
  bool LoadNamed(const LString& name);
  // Takes pixels (0xAARRGGBB, rows from the top) as the image.
  void SetPixels(SInt32 width, SInt32 height, const std::vector<UInt32>& pixels);
  // Drops the image; the file stays.
  void Release();
  // The image's size (height, width); false when unknown.
  bool GetImageSize(QDPoint& size) const;
  // Draws the whole image into the rectangle of the facade's device context, scaled when the
  // sizes differ, at the opacity.
  void DrawAt(const FRect& destination, float opacity);
  // Draws part of the image (source in image pixels) into the rectangle.
  void DrawRect(const FRect& source, const FRect& destination, float opacity);
  // (0, 0, width, height).
  void GetBoundsF(FRect& bounds) const;
  // Puts the image on the clipboard as CF_DIB: a 40-byte header for a 32-bit image of the
  // texture's width and height, then the pixels. Nothing when the clipboard cannot be opened.
  void CopyToClipboard() const;

  const LFile& GetFile() const { return fFile; }

  // The source and destination of every draw since the image was made (for tests).
  struct SDraw {
    FRect source;
    FRect destination;
  };
  const std::vector<SDraw>& GetDraws() const { return fDraws; }
  void ForgetDraws() { fDraws.clear(); }

 private:
  LFile fFile;
  HBITMAP fSection = nullptr;
  void* fBits = nullptr;  // rows bottom-up, 4 bytes a pixel
  SInt32 fWidth = 0;
  SInt32 fHeight = 0;
  std::vector<SDraw> fDraws;
};
