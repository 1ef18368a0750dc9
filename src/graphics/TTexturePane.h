// A pane showing one interface texture found by name in the textures folder, stretched over its
// frame or drawn at its own size from the frame's top-left corner ('TTpa').
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LPane.h"
#include "graphics/TUITexture.h"

class TTexturePane : public LPane {
 public:
  // The pane record, the texture name, the stretch flag (byte).
  explicit TTexturePane(LStream* stream);
  void OnDraw() override;

  TUITexture& GetTexture() { return fTexture; }

 private:
  TUITexture fTexture;
  LStr255 fTextureName;
  bool fStretch = false;
};
