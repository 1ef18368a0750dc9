// The layers of one situation in draw order (ascending order key of their handlers); the
// array owns them and deletes them with itself.
#pragma once

#include <vector>

class TLayer;

class TLayerArray {
 public:
  TLayerArray() = default;
  ~TLayerArray();
  TLayerArray(const TLayerArray&) = delete;
  TLayerArray& operator=(const TLayerArray&) = delete;

  // Takes the layer; none is ignored.
  void Append(TLayer* layer);
  const std::vector<TLayer*>& Get() const { return fLayers; }

 private:
  std::vector<TLayer*> fLayers;
};
