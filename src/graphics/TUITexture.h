// An interface image held in a 32-bit device-independent bitmap section, as far as the pane
// attachments and the image helpers use it: set from a file, loaded when needed through the
// media layer's importers, drawn into a rectangle, copied to the clipboard.
#pragma once

#include "framework/core/LFile.h"
#include "platform/win32/WinTypes.h"
#include "utilities/FGeometry.h"
#include "utilities/QDGeometry.h"

class TUITexture {
 public:
  TUITexture() = default;
  virtual ~TUITexture();
  TUITexture(const TUITexture&) = delete;
  TUITexture& operator=(const TUITexture&) = delete;

  // Sets the image file and loads it; true on success.
  bool LoadFromFile(const LFile& file, SInt32 flags);
  // Loads the image file when needed; true when loaded. Loading is always synchronous here.
  bool Load(bool asynchronous);
  bool IsLoaded() const { return fSection != nullptr; }
  // Drops the image; the file stays.
  void Release();
  // The image's size (height, width); false when unknown.
  bool GetImageSize(QDPoint& size) const;
  // Draws the whole image into the rectangle of the facade's device context, scaled when the
  // sizes differ, at the opacity.
  void DrawAt(const FRect& destination, float opacity);
  // Puts the image on the clipboard as CF_DIB: a 40-byte header for a 32-bit image of the
  // texture's width and height, then the pixels. Nothing when the clipboard cannot be opened.
  void CopyToClipboard() const;

  const LFile& GetFile() const { return fFile; }

 private:
  LFile fFile;
  HBITMAP fSection = nullptr;
  void* fBits = nullptr;  // rows bottom-up, 4 bytes a pixel
  SInt32 fWidth = 0;
  SInt32 fHeight = 0;
};
