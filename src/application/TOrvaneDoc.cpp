#include "application/TOrvaneDoc.h"

#include <algorithm>

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "layers/TSituation.h"
#include "time/TPlanetLocation.h"
#include "utilities/TValueList.h"

namespace {
std::vector<TOrvaneDoc*>& OpenDocuments() {
  static std::vector<TOrvaneDoc*> documents;
  return documents;
}
SInt32 sDocumentReadVersion = kCurrentDocumentStreamVersion;
}  // namespace

TOrvaneDoc::TOrvaneDoc(TSituation* situation) : fSituation(situation) {
  OpenDocuments().push_back(this);
}

TOrvaneDoc::~TOrvaneDoc() {
  std::vector<TOrvaneDoc*>& documents = OpenDocuments();
  documents.erase(std::remove(documents.begin(), documents.end(), this), documents.end());
}

SInt32 GetDocumentReadVersion() {
  return sDocumentReadVersion;
}

void SetDocumentReadVersion(SInt32 version) {
  sDocumentReadVersion = version;
}

void WriteDocumentSnapshot(TOrvaneDoc* document, LStream& stream, SInt32) {
  TSituation* situation = document ? document->GetSituation() : nullptr;
  if (!situation || !situation->FindScene()) RaiseError('nilP');
  stream.WriteDouble(situation->GetTime()->GetJulianDate());
  const auto* location = dynamic_cast<const TPlanetLocation*>(situation->GetLocation());
  TCartesian surface;
  if (location) location->GetSurfaceCoordinates(surface);
  stream.WriteDouble(location ? surface.x : 0);
  stream.WriteDouble(location ? surface.y : 0);
  stream.WriteDouble(location ? location->GetElevation() : 0);
  stream.WriteInt32(SInt32(situation->LayerOptions().size()));
  for (const auto& [key, value] : situation->LayerOptions()) {
    stream.WriteInt32(key);
    stream.WriteInt32(value);
  }
}

void TOrvaneDoc::ReadOldBinaryForm(LStream& stream, SInt32) {
  if (!fSituation) RaiseError('nilP');
  const double julianDate = stream.ReadDouble();
  const double longitude = stream.ReadDouble();
  const double latitude = stream.ReadDouble();
  const double elevation = stream.ReadDouble();
  const SInt32 count = stream.ReadInt32();
  if (count < 0 || count > stream.BytesLeft() / 8) RaiseError(-19);
  std::map<SInt32, SInt32> options;
  for (SInt32 i = 0; i < count; ++i) {
    const SInt32 key = stream.ReadInt32();
    options[key] = stream.ReadInt32();
  }
  fSituation->GetTime()->SetJulianDate(julianDate);
  auto* location = new TPlanetLocation(4);
  location->SetLongitude(longitude, false, false, false);
  location->SetLatitude(latitude, false, false);
  location->StoreElevation(elevation, false);
  fSituation->SetLocation(location, false, false);
  fSituation->LayerOptions() = std::move(options);
  fSituation->BroadcastChanged(true);
}

std::vector<std::string>& DomePeerLog() {
  static std::vector<std::string> log;
  return log;
}

void SendDocumentToPeers(TScene*, const TValueList& list, bool) {
  DomePeerLog().push_back("list of " + std::to_string(list.GetCount()));
}

void SendDocumentSnapshotToPeers(TOrvaneDoc*, TScene*, const LString&, SInt32 setting) {
  DomePeerLog().push_back("document with setting " + std::to_string(setting));
}

TOrvaneDoc* FindDocumentForSituation(TSituation* situation) {
  if (!situation) return nullptr;
  for (TOrvaneDoc* document : OpenDocuments())
    if (document->GetSituation() == situation) return document;
  return nullptr;
}
