// A view that shows a picture. The user constant says where it comes from: 200 a PNG file of
// the data folder, 101 a picture resource, 2 a bitmap resource of the executable shown
// bottom-aligned, anything else a bitmap resource shown top-aligned.
#pragma once

#include "framework/win32/LView.h"
#include "platform/quicktime/QTPictures.h"

class LPicture : public LView {
 public:
  enum : SInt32 {
    kFromPNGFile = 200,
    kFromPictureResource = 101,
    kBitmapBottomAligned = 2,
  };

  // The view record followed by the picture id (16-bit).
  explicit LPicture(LStream* stream);
  LPicture(const SPaneRecord& pane, const SViewRecord& view, SInt16 pictureID);
  ~LPicture() override;

  SInt16 GetPictureID() const { return fPictureID; }
  // Sets the id and sizes the image to the picture.
  virtual void SetPictureID(SInt16 id);
  // The image takes the size of the picture resource, when there is one.
  virtual void AdjustToPicture();
  // A missing PNG file turns the pane to the picture resource for good. A PNG file is read
  // once and its picture kept for the redraws, until the id changes.
  void OnDraw() override;

 private:
  void DrawBitmap();
  void ForgetFilePicture();

  SInt16 fPictureID = 0;
  PicHandle fFilePicture = nullptr;
};
