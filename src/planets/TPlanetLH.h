// The planet handler and its data interface, as far as the layer registry uses them: the
// interface keeps the solar-system database files the scan finds; no bodies are read yet.
#pragma once

#include <vector>

#include "layers/TLayerHandler.h"

class TPlanetDI {
 public:
  TPlanetDI() = default;
  // Closes the kept files.
  ~TPlanetDI();
  TPlanetDI(const TPlanetDI&) = delete;
  TPlanetDI& operator=(const TPlanetDI&) = delete;

  // Keeps an open solar-system database file (owned).
  void AddDatabaseStream(LFileStream* stream);
  SInt32 GetStreamCount() const { return static_cast<SInt32>(fStreams.size()); }
  // Reads the database from the kept files; the stand-in only notes the call.
  void LoadSolarSystem() { ++fLoadCount; }
  SInt32 GetLoadCount() const { return fLoadCount; }

 private:
  std::vector<LFileStream*> fStreams;
  SInt32 fLoadCount = 0;
};

class TPlanetLH : public TLayerHandler {
 public:
  static constexpr SInt32 kID = 10000;
  TPlanetLH() : TLayerHandler(kID, kID) {}
  // No planet layer yet.
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
  TPlanetDI* GetDataInterface() { return &fDataInterface; }

 private:
  TPlanetDI fDataInterface;
};
