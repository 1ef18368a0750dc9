/*
 * Draws the view's picture from the source picked by the user constant, and sizes the image to a
 * picture resource. For the PNG case the file is looked for as "<id>.png" in the data folder named
 * by item 1 of the folder-name list. The decoded picture is kept in fFilePicture for later draws
 * and freed by ForgetFilePicture when the id changes or the view is destroyed. Any other constant
 * reads a picture resource or loads a bitmap resource on every draw.
 */
#include "framework/win32/LPicture.h"

#include "framework/core/LFile.h"
#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "framework/win32/UWindowHooks.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinImages.h"
#include "platform/win32/WinInput.h"
#include "utilities/UPictureFrame.h"
#include "utilities/UPictureImport.h"

namespace {

// String list of data sub-folder names; item 1 holds the pictures.
constexpr SInt16 kFolderNamesList = 10040;

}  // namespace

LPicture::LPicture(LStream* stream) : LView(stream) {
  fPictureID = stream->ReadInt16();
}

LPicture::LPicture(const SPaneRecord& pane, const SViewRecord& view, SInt16 pictureID)
    : LView(pane, view), fPictureID(pictureID) {}

LPicture::~LPicture() {
  ForgetFilePicture();
}

// Clearing the handle makes the next PNG draw read and decode the file again.
void LPicture::ForgetFilePicture() {
  KillPicture(fFilePicture);
  fFilePicture = nullptr;
}

void LPicture::SetPictureID(SInt16 id) {
  // Only a different id drops the kept PNG picture; the same id keeps it, but the image is still
  // resized.
  if (id != fPictureID) ForgetFilePicture();
  fPictureID = id;
  AdjustToPicture();
}

// If there is no picture for the id, or its frame can't be read, the image size stays as it is. A
// frame of (10,20)-(110,70) gives an image of 100 x 50, resized without a redraw.
void LPicture::AdjustToPicture() {
  PicHandle picture = GetPicture(fPictureID);
  if (!picture) return;
  QDRect frame;
  if (GetPICTFrame(reinterpret_cast<Handle>(picture), frame))
    ResizeImageTo(frame.right - frame.left, frame.bottom - frame.top, false);
}

void LPicture::OnDraw() {
  const FRect target(0, 0, fWidth, fHeight);
  if (GetUserData() == kFromPNGFile) {
    if (fFilePicture) {
      gGDI.DrawPicture(reinterpret_cast<Handle>(fFilePicture), target);
      return;
    }
    LFile file;
    // Id 42 looks for the file "42.png".
    LStr255 name(static_cast<SInt32>(fPictureID));
    name += LStr255(".png");
    if (WindowHooks().FindDataFile(LStr255(kFolderNamesList, 1), name, file)) {
      // Decoded once: a redraw draws the kept picture.
      fFilePicture = PictureFromFile(file);
      // If the file is found but decoding yields null, nothing is drawn and the next draw tries
      // the file again.
      if (fFilePicture) gGDI.DrawPicture(reinterpret_cast<Handle>(fFilePicture), target);
      return;
    }
    // The switch to the picture resource is permanent: later draws skip the file lookup entirely.
    SetUserData(kFromPictureResource);
  }
  if (GetUserData() == kFromPictureResource) {
    gGDI.DrawPictureResource(fPictureID, target);
    return;
  }
  DrawBitmap();
}

// Does nothing when there is no drawing context or the bitmap can't be loaded. The loaded bitmap
// is deleted at the end of each draw.
void LPicture::DrawBitmap() {
  HDC dc = gGDI.GetHDC();
  if (!dc) return;
  auto bitmap =
      static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCEA(UInt16(fPictureID)), IMAGE_BITMAP,
                                      0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
  if (!bitmap) return;
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The frame's place in the drawing context, and its size in the context's logical units.
  QDRect local;
  GetLocalFrameRect(local);
  RECT at;
  gGDI.ToDCRect(local, at);
  POINT size[2] = {{0, 0}, {fWidth, fHeight}};
  // Converting both corners and taking their difference gives the pane size in the context's
  // logical units.
  DPtoLP(dc, size, 2);
  const int width = size[1].x - size[0].x, height = size[1].y - size[0].y;
  // Bottom-aligned drawing starts this many rows down in the bitmap so that its last rows show: a
  // bitmap 100 tall in a pane 40 tall copies rows 60 to 99.
  const int sourceTop = GetUserData() == kBitmapBottomAligned ? info.bmHeight - fHeight : 0;
  BitBlt(dc, at.left, at.top, width, height, memory, 0, sourceTop, SRCCOPY);
  // The memory context's original object is put back before the context and the bitmap are
  // deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}
