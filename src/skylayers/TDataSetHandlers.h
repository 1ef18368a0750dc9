// The handlers of image sets, custom data sets and three-dimensional data, as far as the
// layer registry makes them: ids, order keys, their dynamic commands and the files they keep.
// None makes a layer or reads its objects yet.
#pragma once

#include "framework/core/LFile.h"
#include "layers/TLayerHandler.h"
#include "stars/ChunkedHeader.h"

class LFileStream;
class TValueList;

// An image set: from an image data file (type byte 6, kept) or from a description.
class TImageLH : public TLayerHandler {
 public:
  static constexpr SInt32 kDefaultID = 12345678;
  static constexpr SInt32 kOrder = 7600;
  explicit TImageLH(LFileStream* stream);
  TImageLH(const TValueList& description, const LFile& file);
  ~TImageLH() override;
  TLayer* CreateLayer(TSituation*) override { return nullptr; }

  // The id of the image set recorded as the main one, 0 while there is none.
  static SInt32 GetMainImageSetID();
  static void SetMainImageSetID(SInt32 id);

 private:
  LFileStream* fStream = nullptr;
  LFile fDescriptionFile;
};

// The default image set (the embedded list of deep-sky objects); none yet.
TImageLH* BuildDefaultImageSet();

// The header of a custom data file: the meta-chunked header, then (the stand-in's layout,
// big-endian) byte 104 the always-loaded flag, byte 105 a pad, bytes 106-109 the handler id and
// 110-113 the handler's order key.
struct CustomHeader : MetaChunkedHeader {
  CustomHeader() = default;
  explicit CustomHeader(LStream& stream);
  void Write(LStream& stream) const override;

  static constexpr SInt32 kSize = 114;
  bool fAlwaysLoaded = false;
  SInt32 fHandlerID = 0;
  SInt32 fHandlerOrder = 0;
};

class TCustomLH : public TLayerHandler {
 public:
  // Keeps the stream (owned).
  TCustomLH(LFileStream* stream, const CustomHeader& header);
  ~TCustomLH() override;
  TLayer* CreateLayer(TSituation*) override { return nullptr; }

 private:
  LFileStream* fStream;
};

// Three-dimensional data: from a data file (type byte 12; the file is closed), or from its
// description (no stream; id 2500). The newest one is the application's.
class T3dLayerHandler : public TLayerHandler {
 public:
  static constexpr SInt32 kFirstOrder = 7300;
  explicit T3dLayerHandler(LFileStream* stream);
  ~T3dLayerHandler() override;
  TLayer* CreateLayer(TSituation*) override { return nullptr; }

  // Keeps the description file's stream (owned).
  void KeepDescription(LFileStream* stream) { fDescription = stream; }

  static T3dLayerHandler* GetApplicationHandler();
  // The order key the next one takes.
  static SInt32 GetNextOrder();
  static void SetNextOrder(SInt32 order);

 private:
  LFileStream* fDescription = nullptr;
};

// A handler from a description file of the three-dimensional data's own name (10131, 1); none
// when one exists already or the name differs. The handler keeps the stream.
T3dLayerHandler* Make3dHandlerFromDescription(LFileStream* stream, TSplashScreen* splash);
