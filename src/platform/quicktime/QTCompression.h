// Picture compression of the media layer: a picture recompressed by a codec into a new
// picture. The codec quality runs from 0 to 1024; 768 is the normal quality.
#pragma once

#include "platform/quicktime/QTPictures.h"

typedef SInt32 CodecQ;
typedef OSType CodecType;

enum : CodecQ {
  codecMinQuality = 0,
  codecNormalQuality = 768,
  codecMaxQuality = 1023,
  codecLosslessQuality = 1024,
};
enum : CodecType { kJPEGCodecType = 'jpeg' };

// Fills destination (an existing handle, resized) with a picture of the source's frame whose
// image is the source compressed by the codec; only 'jpeg' is offered (noCodecErr otherwise).
// The source is left as it was.
OSErr CompressPicture(PicHandle source, PicHandle destination, CodecQ quality, CodecType codec);
