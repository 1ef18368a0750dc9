/*
 * Links broadcasters to listeners in both directions. Each broadcaster holds its listeners in
 * subscription order, and each listener holds the broadcasters it hears. Only the broadcaster side
 * calls AddBroadcaster and RemoveBroadcaster, so Subscribe and Unsubscribe keep both lists in
 * step. Each destructor unlinks the other side, and ListeningPause turns a listener off for one
 * scope.
 */
#include "framework/core/LBroadcaster.h"

LBroadcaster::LBroadcaster() = default;

LBroadcaster::~LBroadcaster() {
  // The broadcast goes out while the listeners are still linked, so each of them hears that this
  // broadcaster is going.
  Broadcast(TBraodcasterMessage(kMsgBroadcasterGone, this));
  LListener* listener;
  TArrayIterator<LListener*> it(fListeners);
  while (it.Next(listener)) listener->RemoveBroadcaster(this);
}

void LBroadcaster::Subscribe(LListener* listener) {
  // A listener that is already subscribed is ignored, so it never receives a message twice.
  if (!listener || HasListener(listener)) return;
  fListeners.Append(listener);
  listener->AddBroadcaster(this);
}

void LBroadcaster::Unsubscribe(LListener* listener) {
  fListeners.Remove(listener);
  if (listener) listener->RemoveBroadcaster(this);
}

bool LBroadcaster::HasListener(LListener* listener) const {
  return fListeners.IndexOf(listener) != 0;
}

void LBroadcaster::Broadcast(const TMessage& message) {
  // While broadcasting is stopped, messages are dropped and are not queued.
  if (!fBroadcasting) return;
  LListener* listener;
  TArrayIterator<LListener*> it(fListeners);
  while (it.Next(listener))
    if (listener->IsListeningEnabled()) listener->OnMessage(message);
}

LListener::LListener() = default;

LListener::~LListener() {
  LBroadcaster* broadcaster;
  TArrayIterator<LBroadcaster*> it(fBroadcasters);
  while (it.Next(broadcaster)) broadcaster->Unsubscribe(this);
}

bool LListener::IsListeningTo(LBroadcaster* broadcaster) const {
  return fBroadcasters.IndexOf(broadcaster) != 0;
}

void LListener::AddBroadcaster(LBroadcaster* broadcaster) {
  if (!IsListeningTo(broadcaster)) fBroadcasters.Append(broadcaster);
}

void LListener::RemoveBroadcaster(LBroadcaster* broadcaster) {
  fBroadcasters.Remove(broadcaster);
}

ListeningPause::ListeningPause(LListener* listener)
    : fListener(listener), fWasListening(listener && listener->IsListeningEnabled()) {
  if (fListener) fListener->DisableListening();
}

ListeningPause::~ListeningPause() {
  if (fListener && fWasListening) fListener->EnableListening();
}
