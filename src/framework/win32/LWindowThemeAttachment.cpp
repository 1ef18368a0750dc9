/*
 * Gives a pane the current theme's background. The base attachment waits for creation-complete,
 * then either hands the pane its background colour kinds or stays on to erase the pane on each
 * draw. The texture subclass draws a theme picture instead, and reloads it whenever the current
 * theme index differs from the one it was loaded under. Draws answer the host-runs-too flag;
 * messages neither class acts on answer true.
 */
#include "framework/win32/LWindowThemeAttachment.h"

#include <algorithm>

#include "framework/core/LStream.h"
#include "framework/win32/LPane.h"
#include "framework/win32/LView.h"
#include "framework/win32/UWindowHooks.h"

namespace {

// A window is the root of its own pane tree.
bool IsWindow(LPane* pane) {
  // A pane counts as a window when its owner window is the pane itself.
  return pane && static_cast<LPane*>(pane->GetOwnerWindow()) == pane;
}

SInt16 Clamp16(float value) {
  // Clamps to the 16-bit range before converting, so 40000.0 becomes 32767 instead of wrapping.
  return SInt16(std::clamp(value, -32768.0f, 32767.0f));
}

}  // namespace

LWindowThemeAttachment::LWindowThemeAttachment(LPane* pane, UInt16 activeKind, UInt16 inactiveKind)
    : LAttachment(kAttachAnyMessage, true),
      fPane(pane),
      fActiveKind(activeKind),
      fInactiveKind(inactiveKind) {
  SetTriggerMessage(kAttachCreationDone);
}

// The reads must stay in this order, since it is the stream's layout.
LWindowThemeAttachment::LWindowThemeAttachment(LStream* stream) : LAttachment(stream) {
  fActiveKind = stream->ReadUInt16();
  fInactiveKind = stream->ReadUInt16();
  fReserved1 = stream->ReadUInt16();
  fReserved2 = stream->ReadUInt16();
  SetTriggerMessage(kAttachCreationDone);
}

bool LWindowThemeAttachment::Handle(SInt32 message, void* param) {
  if (message == kAttachDraw) {
    if (fPane && param) fPane->EraseRect(*static_cast<QDRect*>(param));
    return GetHostRunsToo();
  }
  if (message != kAttachCreationDone) return true;
  // The pane comes from the creation message and replaces any pane given to the constructor.
  fPane = static_cast<LPane*>(param);
  // Read before any self-deletion below, because no member may be touched once the object is
  // deleted.
  const bool hostRunsToo = GetHostRunsToo();
  bool done = false;
  if (!WindowHooks().ThemeHasBackdrop()) {
    if (fPane) fPane->SetBackgroundKinds(SInt16(fActiveKind), SInt16(fInactiveKind));
    done = IsWindow(fPane);
  } else {
    done = IsWindow(fPane) && !WindowHooks().DrawsWithOpenGL();
  }
  // Nothing after this line may use a member; only the local copy of the flag is returned.
  if (done) delete this;  // its work on the window is over
  return hostRunsToo;
}

TPaneThemeAttachmentTexture::TPaneThemeAttachmentTexture(LPane* pane, const LString& pictureName)
    : LWindowThemeAttachment(pane, 51, 51) {
  LoadPicture(pictureName);
}

bool TPaneThemeAttachmentTexture::LoadPicture(const LString& name) {
  // An empty name keeps the picture and the name already held.
  if (name.GetLength() == 0) return fPicture.IsLoaded();
  fPictureName = name;
  // Remembers the theme the picture belongs to, so that Handle can notice a theme change.
  fThemeIndex = SInt16(WindowHooks().GetCurrentThemeIndex());
  LFile file;
  WindowHooks().MakeThemeFile(name, file);
  fPicture.Unload();
  fPicture.LoadFromFile(file, false);
  return fPicture.IsLoaded();
}

bool TPaneThemeAttachmentTexture::Handle(SInt32 message, void* param) {
  if (message != kAttachDraw || !fPane || !param) return true;
  // A theme change reloads the same name from the new theme's folder.
  if (fThemeIndex != WindowHooks().GetCurrentThemeIndex()) LoadPicture(fPictureName);
  if (!fPicture.IsLoaded()) fPicture.Load(false);
  const FRect frame(*static_cast<QDRect*>(param));
  // The float frame is narrowed to 16-bit coordinates for erasing and for the destination
  // rectangle.
  const QDRect clamped(Clamp16(frame.left), Clamp16(frame.top), Clamp16(frame.right),
                       Clamp16(frame.bottom));
  // The picture's top-left at the frame's top-left, at its own size when known. What it
  // leaves uncovered (all of the frame without a picture) is erased: the pane paints its whole
  // area, so nothing drawn there before shows through.
  VRect destination(clamped);
  VPoint size;
  if (fPicture.IsLoaded() && fPicture.GetImageSize(size)) {
    destination.bottom = destination.top + size.v;
    destination.right = destination.left + size.h;
  }
  // Covers only when the picture reaches both the right and the bottom edge. For a frame of
  // 0,0,200,100 and a 150 by 120 picture, the right edge is 150, which is less than 200, so the
  // frame is erased first.
  const bool covers = fPicture.IsLoaded() && destination.bottom >= clamped.bottom &&
                      destination.right >= clamped.right;
  if (!covers) fPane->EraseRect(clamped);
  if (fPicture.IsLoaded()) fPicture.DrawAt(destination, 1.0f);
  return GetHostRunsToo();
}
