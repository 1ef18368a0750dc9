// Pictures written to image files through the media layer's exporters, with or without the
// export dialog, conversions between image files, and the clipboard's picture saved or a file
// copied to the clipboard. Functions that take a picture by reference consume it. Failures are
// told to the user in an alert of string list 10150 chosen by the step that failed.
#pragma once

#include "platform/quicktime/QTFiles.h"
#include "platform/quicktime/QTPictures.h"

class LFile;

// The codec quality of the exports the program makes (0 to 1024).
inline constexpr SInt32 kNormalExportQuality = 768;

// File types are four-character codes ('PICT', 'JPEG', 'PNGf' ...). True when the file exists
// afterwards.
bool ExportPictureToFile(LFile& file, PicHandle& picture, SInt32 quality, OSType fileType);
bool ExportPictureToSpec(const SFileSpec& spec, PicHandle& picture, SInt32 quality,
                         OSType fileType);
bool ExportGWorldToFile(LFile& file, GWorldPtr world, SInt32 quality, OSType fileType);
// The modal export dialog, in which the user picks the file and its format.
void ExportPictureWithDialog(PicHandle& picture);
// Reads the source image and writes it as the file type; a GIF is recompressed as JPEG first.
bool ConvertImageFile(const LFile& source, LFile& destination, SInt32 quality, OSType fileType);
// The clipboard's picture, through the dialog (the answer is then false) or as a 'PICT' file.
bool SaveClipboardPicture(LFile& file, bool withDialog);
// The image file's pixels put on the clipboard as a 32-bit device-independent bitmap.
void CopyImageFileToClipboard(const LFile& file);
