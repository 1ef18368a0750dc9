/*
 * Implements the star handler: it owns the interfaces added to it, deletes them when destroyed and
 * creates a star layer for each situation it is asked for.
 */
#include "stars/TStarLH.h"

#include "stars/TStarLayer.h"

TStarLH::TStarLH() : TLayerHandler(kID, kID) {}

TStarLH::~TStarLH() {
  for (TChunkedDI* dataInterface : fDataInterfaces) delete dataInterface;
}

void TStarLH::AddDataInterface(TChunkedDI* dataInterface) {
  if (!dataInterface) return;
  fDataInterfaces.push_back(dataInterface);
  // Only the two stellar kinds count. The limit becomes the largest maximum level seen, and the
  // starting -9999 lets the first one set it.
  if (dynamic_cast<THubbleStarsDI*>(dataInterface) || dynamic_cast<THTStarsDI*>(dataInterface))
    if (dataInterface->GetMaximumLevel() > fFaintLimit)
      fFaintLimit = dataInterface->GetMaximumLevel();
}

bool TStarLH::HasFileLike(LFileStream* stream) const {
  for (TChunkedDI* dataInterface : fDataInterfaces)
    if (auto* meta = dynamic_cast<TMetaChunkedDI*>(dataInterface))
      if (meta->HasSameFileLength(stream)) return true;
  return false;
}

void OpenUSNOFolder(const LString&) {}

TLayer* TStarLH::CreateLayer(TSituation* situation) {
  return new TStarLayer(situation, this);
}
