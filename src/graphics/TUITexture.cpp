#include "graphics/TUITexture.h"

bool TUITexture::LoadFromFile(const LFile& file, SInt32 flags) {
  fFile = file;
  return Load((flags & 1) != 0);
}

bool TUITexture::Load(bool) {
  return fLoaded;  // no image decoder yet
}

void TUITexture::DrawAt(const FRect&, float) {}

bool TUITexture::GetImageSize(QDPoint&) const {
  return false;
}
