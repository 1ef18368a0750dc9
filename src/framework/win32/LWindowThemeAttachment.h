// Attachments that give a pane or a window the current theme's background: background colour
// kinds, or a theme picture drawn behind the pane.
#pragma once

#include "framework/core/LAttachment.h"
#include "framework/core/LString.h"
#include "graphics/TUITexture.h"

class LPane;

class LWindowThemeAttachment : public LAttachment {
 public:
  enum : FourCharCode { kClassID = 'wtha' };

  LWindowThemeAttachment(LPane* pane, UInt16 activeKind, UInt16 inactiveKind);
  // The attachment record, then the active and inactive kinds and two reserved values
  // (16-bit each, big-endian).
  explicit LWindowThemeAttachment(LStream* stream);

  // 817 (creation complete): without a theme backdrop the pane gets the kinds, and on a window
  // the attachment then deletes itself. With a backdrop it stays to erase the pane on every
  // draw (811), except on a window while OpenGL is off, where it deletes itself.
  bool Handle(SInt32 message, void* param) override;

  LPane* GetPane() const { return fPane; }
  UInt16 GetActiveKind() const { return fActiveKind; }
  UInt16 GetInactiveKind() const { return fInactiveKind; }

 protected:
  LPane* fPane = nullptr;
  UInt16 fActiveKind = 0;
  UInt16 fInactiveKind = 0;
  UInt16 fReserved1 = 0;
  UInt16 fReserved2 = 0;
};

class TPaneThemeAttachmentTexture : public LWindowThemeAttachment {
 public:
  // Background kinds 51 (the button face), then the picture of that name in the current
  // theme's folder.
  TPaneThemeAttachmentTexture(LPane* pane, const LString& pictureName);

  // Loads the picture for the current theme; an empty name only answers whether one is
  // loaded.
  bool LoadPicture(const LString& name);
  SInt16 GetThemeIndex() const { return fThemeIndex; }
  void SetThemeIndex(SInt16 index) { fThemeIndex = index; }
  const TUITexture& GetPicture() const { return fPicture; }

  // 811: reloads the picture when the theme changed since, and draws it at the frame's
  // top-left. Every other message lets the host go on.
  bool Handle(SInt32 message, void* param) override;

 private:
  TUITexture fPicture;
  LStr255 fPictureName;
  SInt16 fThemeIndex = -1;
};
