#include "application/TOrvaneDoc.h"

#include <algorithm>

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "layers/TSituation.h"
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

void WriteDocumentSnapshot(TOrvaneDoc* document, LStream& stream, SInt32 version) {
  TSituation* situation = document ? document->GetSituation() : nullptr;
  if (!situation) RaiseError('nilP');
  situation->WriteSituationToStream(stream, version);
}

void TOrvaneDoc::ReadOldBinaryForm(LStream& stream, SInt32 version) {
  if (!fSituation) RaiseError('nilP');
  fSituation->ReadSituationFromStream(stream, version);
  fSituation->BroadcastChanged(true);
}

void TOrvaneDoc::ReadSituation(const TValueList& list, bool resetFirst) {
  if (!fSituation) return;
  if (resetFirst) fSituation->ResetToDefaults(0);
  fSituation->ReadFromValueList(list, resetFirst);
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
