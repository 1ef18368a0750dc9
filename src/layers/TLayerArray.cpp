/*
 * Owns the appended layers and deletes them with the array.
 */
#include "layers/TLayerArray.h"

#include "layers/TLayer.h"

TLayerArray::~TLayerArray() {
  for (TLayer* layer : fLayers) delete layer;
}

void TLayerArray::Append(TLayer* layer) {
  if (layer) fLayers.push_back(layer);
}
