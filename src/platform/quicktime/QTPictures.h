// Pictures and colour icons. A picture is a relocatable block of picture data in the extended
// (version 2) layout: a 16-bit size word, the frame (top, left, bottom, right), then opcodes,
// all big-endian. Pictures made here hold direct-pixel images (32-bit pixels, rows packed by
// components) and JPEG-compressed images; drawing understands those and the opcodes that only
// set state, and stops at any other. A picture file is 512 bytes of header, then the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/quicktime/QTImageCodecs.h"
#include "platform/quicktime/QTQuickDraw.h"

// The in-memory header of a picture; its fields are stored big-endian (read the frame with
// QTGetPictureFrame).
struct Picture {
  SInt16 picSize;
  Rect picFrame;
};
typedef Picture* PicPtr;
typedef PicPtr* PicHandle;

struct CIcon;
typedef CIcon** CIconHandle;

enum : SInt32 { kPictureFileHeaderSize = 512 };

// The 'PICT' resource with that id, or null.
PicHandle GetPicture(SInt16 id);
// Draws the picture scaled from its frame into the rectangle of the current port.
void DrawPicture(PicHandle picture, const Rect* rect);
// Disposes of a picture made by OpenPicture or the picture calls; resources are left to the
// resource layer.
void KillPicture(PicHandle picture);

// Starts recording a picture of that frame on the current port; ClosePicture ends it.
// Recording again on the same port ends the earlier recording first (its picture stays empty).
PicHandle OpenPicture(const Rect* frame);
void ClosePicture();

// The picture's frame; false for a null or malformed picture.
bool QTGetPictureFrame(PicHandle picture, Rect& frame);
// The pixels the picture shows on a white background, at the size of its frame.
OSErr QTRenderPicture(PicHandle picture, QTImage& image);
// A new picture showing the image in a frame of its size at the origin.
PicHandle QTNewPictureFromImage(const QTImage& image);
// A new picture holding a JPEG image of that size, drawn into the whole frame.
PicHandle QTNewJPEGPicture(const std::vector<uint8_t>& jpeg, SInt32 width, SInt32 height,
                           const Rect& frame);
// The JPEG data of a picture that is one JPEG image over its whole frame; false otherwise.
bool QTGetPictureJPEGData(PicHandle picture, std::vector<uint8_t>& jpeg);
// A picture from picture-file bytes (with or without the 512-byte header); null when malformed.
PicHandle QTPictureFromFileBytes(const uint8_t* data, size_t size);

// For the port layer: whether the port records a picture, and pixels copied into it
// (0xAARRGGBB rows, width x height) drawn to the destination rectangle with the mode.
bool QTIsRecordingPicture(GrafPtr port);
void QTRecordPicturePixels(GrafPtr port, const uint32_t* pixels, SInt32 width, SInt32 height,
                           const Rect& destination, SInt16 mode);

// The 'cicn' resource with that id, or null (also for a malformed one); QTColorIcons.h has
// its record.
CIconHandle GetCIcon(SInt16 id);
void PlotCIcon(const Rect* rect, CIconHandle icon);
void DisposeCIcon(CIconHandle icon);
