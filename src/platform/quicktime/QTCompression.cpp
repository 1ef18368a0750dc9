/*
 * Recompresses a picture: the source is rendered to an image, encoded as JPEG, wrapped in a
 * temporary picture with the source's frame, and then copied into the caller's resized handle.
 */
#include "platform/quicktime/QTCompression.h"

#include <cstring>

#include "platform/quicktime/QTMemory.h"

OSErr CompressPicture(PicHandle source, PicHandle destination, CodecQ quality, CodecType codec) {
  if (!source || !destination) return paramErr;
  if (codec != kJPEGCodecType) return noCodecErr;
  QTImage image;
  if (OSErr err = QTRenderPicture(source, image)) return err;
  std::vector<uint8_t> jpeg;
  if (OSErr err = EncodeJPEG(image, JPEGQualityFromCodecQuality(quality), jpeg)) return err;
  Rect frame;
  QTGetPictureFrame(source, frame);
  PicHandle compressed = QTNewJPEGPicture(jpeg, image.width, image.height, frame);
  if (!compressed) return memFullErr;
  const SInt32 size = GetHandleSize(reinterpret_cast<Handle>(compressed));
  SetHandleSize(reinterpret_cast<Handle>(destination), size);
  // If the resize fails, the copy is skipped, but the temporary picture is still disposed before
  // the error is returned.
  OSErr err = MemError();
  if (err == noErr) {
    std::memcpy(*destination, *compressed, size_t(size));
  }
  DisposeHandle(reinterpret_cast<Handle>(compressed));
  return err;
}
