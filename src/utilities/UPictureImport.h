// Conversions between the program's picture forms: pictures of the media layer, offscreen
// worlds and Win32 bitmaps; pictures read from image files and from the clipboard's bitmap.
// Functions that take a picture by reference consume it: they dispose of it and clear the
// reference, whatever the outcome.
#pragma once

#include "platform/quicktime/QTPictures.h"
#include "platform/win32/WinTypes.h"
#include "utilities/QDGeometry.h"

class LFile;

// The string list of the conversion alerts.
inline constexpr SInt16 kImageAlertStrings = 10150;

// The bounds of the world's pixel map; (0, 0, 0, 0) for no world.
void GetGWorldBounds(GWorldPtr world, QDRect& bounds);
// Swaps rows i and height - 1 - i of the world's pixels.
void FlipGWorldRows(GWorldPtr world);
// A new picture of the whole world; null for no world.
PicHandle PictureFromGWorld(GWorldPtr world);
// A new picture of the image file, read by the importer its contents call for; null when the
// file cannot be read as an image.
PicHandle PictureFromFile(const LFile& file);
// A new block holding the picture's file form: 512 zero bytes, then the picture; null on
// failure.
Handle PictureToFileData(PicHandle& picture);
// A bitmap compatible with the screen showing the picture; null on failure.
HBITMAP BitmapFromPicture(PicHandle* holder);
// A new picture of a packed device-independent bitmap in a global block; null, after an alert,
// for a block that holds no bitmap this layer reads.
PicHandle PictureFromDIB(HGLOBAL block);
// The clipboard's bitmap as a new picture; null when the clipboard holds none or cannot be
// opened.
PicHandle PictureFromClipboard();
