/*
 * Builds the pane from its stream record and draws its texture, loading it by name on the first
 * draw. The texture either fills the frame or is drawn at the image's own size.
 */
#include "graphics/TTexturePane.h"

#include "framework/core/LStream.h"

TTexturePane::TTexturePane(LStream* stream) : LPane(stream) {
  stream->ReadPString(fTextureName);
  fStretch = stream->ReadBool();
}

void TTexturePane::OnDraw() {
  PrepareDrawing(this);
  if (!fTexture.IsLoaded()) fTexture.LoadNamed(fTextureName);
  QDRect frame;
  CalcLocalFrameRect(frame);
  VRect to(frame);
  if (!fStretch) {
    VPoint size;
    fTexture.GetImageSize(size);
    to.right = to.left + size.h;
    to.bottom = to.top + size.v;
  }
  fTexture.DrawAt(to, 1.0f);
}
