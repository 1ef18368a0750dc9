// An interface image of a theme, as far as the pane attachments use it: set from a file,
// loaded when needed, drawn into a rectangle. Until image files are decoded nothing loads, so
// nothing is drawn.
#pragma once

#include "framework/core/LFile.h"
#include "utilities/FGeometry.h"
#include "utilities/QDGeometry.h"

class TUITexture {
 public:
  TUITexture() = default;
  virtual ~TUITexture() = default;
  TUITexture(const TUITexture&) = delete;
  TUITexture& operator=(const TUITexture&) = delete;

  // Sets the image file and loads it; true on success.
  bool LoadFromFile(const LFile& file, SInt32 flags);
  // Loads the image file when needed; true when loaded.
  bool Load(bool asynchronous);
  bool IsLoaded() const { return fLoaded; }
  // Drops the image; the file stays.
  void Release() { fLoaded = false; }
  // The image's size (height, width); false when unknown.
  bool GetImageSize(QDPoint& size) const;
  // Draws the whole image into the rectangle, scaled when the sizes differ.
  void DrawAt(const FRect& destination, float opacity);

  const LFile& GetFile() const { return fFile; }

 private:
  LFile fFile;
  bool fLoaded = false;
};
