// Broadcasters and listeners: each side keeps its links to the other, so either may go first.
#pragma once

#include "framework/core/TArray.h"
#include "framework/core/TMessage.h"

class LListener;

class LBroadcaster {
 public:
  LBroadcaster();
  // Broadcasts 202 naming itself, then unlinks every listener.
  virtual ~LBroadcaster();
  LBroadcaster(const LBroadcaster&) = delete;
  LBroadcaster& operator=(const LBroadcaster&) = delete;

  void Subscribe(LListener* listener);
  void Unsubscribe(LListener* listener);
  bool HasListener(LListener* listener) const;
  // Hands the message to every listening listener, in order of subscription. Listeners may
  // subscribe, unsubscribe or be deleted meanwhile; an exception ends the broadcast.
  void Broadcast(const TMessage& message);

  void StopBroadcasting() { fBroadcasting = false; }
  void StartBroadcasting() { fBroadcasting = true; }
  bool IsBroadcasting() const { return fBroadcasting != 0; }

 private:
  TArray<LListener*> fListeners;
  UInt8 fBroadcasting = 1;
};

class LListener {
 public:
  LListener();
  // Unsubscribes from every broadcaster it listens to.
  virtual ~LListener();
  LListener(const LListener&) = delete;
  LListener& operator=(const LListener&) = delete;

  virtual void OnMessage(const TMessage& message) = 0;

  void DisableListening() { fListening = false; }
  void EnableListening() { fListening = true; }
  bool IsListeningEnabled() const { return fListening != 0; }
  bool IsListeningTo(LBroadcaster* broadcaster) const;
  SInt32 CountBroadcasters() const { return fBroadcasters.GetCount(); }

 private:
  friend class LBroadcaster;
  // Kept by the broadcaster side only.
  void AddBroadcaster(LBroadcaster* broadcaster);
  void RemoveBroadcaster(LBroadcaster* broadcaster);

  TArray<LBroadcaster*> fBroadcasters;
  UInt8 fListening = 1;
};

// Holds a listener's listening off for a scope; it comes back on only if it was on before.
class ListeningPause {
 public:
  explicit ListeningPause(LListener* listener);
  ~ListeningPause();
  ListeningPause(const ListeningPause&) = delete;
  ListeningPause& operator=(const ListeningPause&) = delete;

 private:
  LListener* fListener;
  bool fWasListening;
};
