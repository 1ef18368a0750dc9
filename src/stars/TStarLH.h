// The star handler and its catalogue interfaces, as far as the layer registry uses them: the
// handler collects the chunked data interfaces of the star catalogues and gives every situation
// a star layer that draws nothing yet.
#pragma once

#include <vector>

#include "layers/TChunkedDI.h"
#include "layers/TLayerHandler.h"
#include "stars/ChunkedHeader.h"

class LString;

class TStarLH : public TLayerHandler {
 public:
  static constexpr SInt32 kID = 9000;
  TStarLH();
  // Deletes its data interfaces.
  ~TStarLH() override;
  TLayer* CreateLayer(TSituation* situation) override;

  // Appends the interface (owned; none is ignored); stellar interfaces raise the faint limit.
  void AddDataInterface(TChunkedDI* dataInterface);
  // One of its meta-chunked interfaces reads a file of the stream's length (within a byte).
  bool HasFileLike(LFileStream* stream) const;
  const std::vector<TChunkedDI*>& GetDataInterfaces() const { return fDataInterfaces; }
  // The faintest maximum level of its stellar interfaces (hundredths of a magnitude).
  SInt16 GetFaintLimit() const { return fFaintLimit; }

 private:
  std::vector<TChunkedDI*> fDataInterfaces;
  SInt16 fFaintLimit = -9999;
};

// The Hubble Guide Star and Hipparcos/Tycho catalogues: meta-chunked interfaces over the file;
// no star records are decoded yet.
class THubbleStarsDI : public TMetaChunkedDI {
 public:
  THubbleStarsDI(LFileStream* file, const HubbleHeader& header) : TMetaChunkedDI(file, header) {}
};

class THTStarsDI : public TMetaChunkedDI {
 public:
  THTStarsDI(LFileStream* file, const THTHeader& header) : TMetaChunkedDI(file, header) {}
};

// The folder of per-chunk catalogue files; the stand-in finds none.
void OpenUSNOFolder(const LString& folderName);
