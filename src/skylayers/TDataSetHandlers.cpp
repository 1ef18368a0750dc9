/*
 * Image, custom and three-dimensional handlers each take their dynamic commands on construction
 * and create no layer. The image and custom handlers delete any stream they hold when destroyed.
 * The three-dimensional handler deletes a data-file stream at once and keeps a description stream
 * only through KeepDescription. File-scope state holds the main image set's id, the newest
 * three-dimensional handler and the next order key.
 */
#include "skylayers/TDataSetHandlers.h"

#include "framework/core/LException.h"
#include "framework/core/LFileStream.h"
#include "framework/core/LString.h"

namespace {
SInt32 sMainImageSetID = 0;
T3dLayerHandler* s3dHandler = nullptr;
SInt32 s3dNextOrder = T3dLayerHandler::kFirstOrder;
// Data-file handlers start with the unset id and description handlers take 2500, as the
// constructor's stream argument decides.
constexpr SInt32 kUnset3dID = -99999, kDescribed3dID = 2500;
constexpr SInt16 k3dNames = 10131;
}  // namespace

TImageLH::TImageLH(LFileStream* stream) : TLayerHandler(kDefaultID, kOrder), fStream(stream) {
  TakeDynamicCommands();
}

TImageLH::TImageLH(const TValueList&, const LFile& file)
    : TLayerHandler(kDefaultID, kOrder), fDescriptionFile(file) {
  TakeDynamicCommands();
}

TImageLH::~TImageLH() {
  delete fStream;
}

SInt32 TImageLH::GetMainImageSetID() {
  return sMainImageSetID;
}

void TImageLH::SetMainImageSetID(SInt32 id) {
  sMainImageSetID = id;
}

TImageLH* BuildDefaultImageSet() {
  return nullptr;
}

CustomHeader::CustomHeader(LStream& stream) : MetaChunkedHeader(stream) {
  // The 10 custom bytes (114 - 104) must remain after the meta header, or the end-of-file error
  // -39 is raised before any read.
  if (stream.GetLength() - stream.GetMarker() < kSize - MetaChunkedHeader::kSize) RaiseError(-39);
  fAlwaysLoaded = stream.ReadUInt8() != 0;
  stream.ReadUInt8();
  fHandlerID = stream.ReadInt32();
  fHandlerOrder = stream.ReadInt32();
}

void CustomHeader::Write(LStream& stream) const {
  MetaChunkedHeader::Write(stream);
  stream.WriteUInt8(fAlwaysLoaded ? 1 : 0);
  stream.WriteUInt8(0);
  stream.WriteInt32(fHandlerID);
  stream.WriteInt32(fHandlerOrder);
}

TCustomLH::TCustomLH(LFileStream* stream, const CustomHeader& header)
    : TLayerHandler(header.fHandlerID, header.fHandlerOrder), fStream(stream) {
  TakeDynamicCommands();
}

TCustomLH::~TCustomLH() {
  delete fStream;
}

// Each new handler takes the current order key and advances it: the first gets 7300, the next
// 7301, unless SetNextOrder moved it.
T3dLayerHandler::T3dLayerHandler(LFileStream* stream)
    : TLayerHandler(stream ? kUnset3dID : kDescribed3dID, s3dNextOrder++) {
  // The data file is read whole and closed; its objects are not decoded yet.
  delete stream;
  TakeDynamicCommands();
  // The newest handler replaces the previous one as the application's; the destructor clears it
  // only while it still points at itself.
  s3dHandler = this;
}

T3dLayerHandler::~T3dLayerHandler() {
  delete fDescription;
  if (s3dHandler == this) s3dHandler = nullptr;
}

T3dLayerHandler* T3dLayerHandler::GetApplicationHandler() {
  return s3dHandler;
}

SInt32 T3dLayerHandler::GetNextOrder() {
  return s3dNextOrder;
}

void T3dLayerHandler::SetNextOrder(SInt32 order) {
  s3dNextOrder = order;
}

T3dLayerHandler* Make3dHandlerFromDescription(LFileStream* stream, TSplashScreen*) {
  // On refusal the stream is not taken and stays the caller's.
  if (!stream || s3dHandler) return nullptr;
  const LStr255 ownName(k3dNames, 1);
  LStr255 name;
  stream->GetNamePString(name, false);
  if (ownName.GetLength() == 0 || !(name == ownName)) return nullptr;
  auto* handler = new T3dLayerHandler(nullptr);
  handler->KeepDescription(stream);
  return handler;
}
