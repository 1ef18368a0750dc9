#include "utilities/UPictureFrame.h"

#include "platform/quicktime/QTMemory.h"

namespace {
SInt16 BigEndian16(const unsigned char* p) {
  return static_cast<SInt16>((p[0] << 8) | p[1]);
}
}  // namespace

bool GetPICTFrame(Handle picture, QDRect& frame) {
  frame = QDRect();
  if (picture == nullptr || *picture == nullptr || GetHandleSize(picture) < 10) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(*picture) + 2;
  frame.top = BigEndian16(bytes);
  frame.left = BigEndian16(bytes + 2);
  frame.bottom = BigEndian16(bytes + 4);
  frame.right = BigEndian16(bytes + 6);
  return true;
}
