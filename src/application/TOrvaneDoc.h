// The program's document, as far as undo uses it: its situation, the binary snapshot of its
// state and the sending of documents to the dome peers.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"
#include "utilities/TTimer.h"

class LStream;
class LString;
class TScene;
class TSituation;
class TValueList;

class TOrvaneDoc {
 public:
  // Open documents are listed for FindDocumentForSituation while they exist.
  explicit TOrvaneDoc(TSituation* situation);
  virtual ~TOrvaneDoc();
  TOrvaneDoc(const TOrvaneDoc&) = delete;
  TOrvaneDoc& operator=(const TOrvaneDoc&) = delete;

  TSituation* GetSituation() const { return fSituation; }
  // The document's timer; the time commands restart it.
  TTimer& GetTimer() { return fTimer; }
  // The document's listener part; the stand-in takes no message ('Exec' among them).
  virtual void ListenToMessage(SInt32 message, void* param) {
    (void)message;
    (void)param;
  }
  // Reads the state WriteDocumentSnapshot wrote back into the situation (its stream snapshot).
  void ReadOldBinaryForm(LStream& stream, SInt32 version);
  // Reads the situation's keys of the record (the windows read none yet).
  void ReadSituation(const TValueList& list, bool resetFirst);

 private:
  TSituation* fSituation;
  TTimer fTimer;
};

// The open document of a situation, or none.
TOrvaneDoc* FindDocumentForSituation(TSituation* situation);

// The stream version of the document being read (1 to kCurrentDocumentStreamVersion), which
// versioned records consult; the current version while no document is read.
constexpr SInt32 kCurrentDocumentStreamVersion = 33;
SInt32 GetDocumentReadVersion();
void SetDocumentReadVersion(SInt32 version);

// Writes the situation's stream snapshot (the scenes write nothing yet); 'nilP' when the
// document has no situation.
void WriteDocumentSnapshot(TOrvaneDoc* document, LStream& stream, SInt32 version);

// The dome link: what would go to the peers is kept in DomePeerLog, one line per send.
void SendDocumentToPeers(TScene* scene, const TValueList& list, bool flag);
void SendDocumentSnapshotToPeers(TOrvaneDoc* document, TScene* scene, const LString& text,
                                 SInt32 setting);
std::vector<std::string>& DomePeerLog();
