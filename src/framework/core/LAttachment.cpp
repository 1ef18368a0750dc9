/*
 * Keeps a host's ordered list of attachments and asks each attachment, in list order, whether the
 * host should go on handling a message. The links run both ways: the host's array holds the
 * attachment, and the attachment's fLists records every host that holds it. fHost is set only for
 * the host that owns the attachment and deletes it. Deleting either side undoes the links on the
 * other, so either may go first. An attachment read from a stream attaches itself to the default
 * attachable, and each newly built attachable becomes that default.
 */
#include "framework/core/LAttachment.h"

#include <algorithm>

#include "framework/core/LStream.h"

namespace {
LAttachable* sDefaultAttachable = nullptr;
}

LAttachable* GetDefaultAttachable() {
  return sDefaultAttachable;
}
void SetDefaultAttachable(LAttachable* attachable) {
  sDefaultAttachable = attachable;
}

LAttachable::LAttachable() {
  // Each new attachable replaces the previous default. The destructor clears the default only if
  // it still points here.
  sDefaultAttachable = this;
}

LAttachable::~LAttachable() {
  DetachAll();
  if (sDefaultAttachable == this) sDefaultAttachable = nullptr;
}

void LAttachable::Attach(LAttachment* attachment, LAttachment* before, bool takeOwnership) {
  if (!attachment) return;
  if (!fAttachments) fAttachments = new TArray<LAttachment*>;
  // A null 'before' gives 0. So does one that is absent, since index 0 is read as "not found", as
  // HasAttachment also reads it. Both cases append.
  const SInt32 at = before ? fAttachments->IndexOf(before) : 0;
  if (at > 0)
    fAttachments->InsertItemsAt(1, at, attachment);
  else
    fAttachments->Append(attachment);
  attachment->fLists.push_back(this);
  if (takeOwnership) attachment->SetHost(this);
}

void LAttachable::Detach(LAttachment* attachment) {
  if (!attachment) return;
  if (fAttachments && fAttachments->Remove(attachment)) {
    auto& lists = attachment->fLists;
    auto it = std::find(lists.begin(), lists.end(), this);
    if (it != lists.end()) lists.erase(it);
  }
  // Runs even when the attachment was not in this list, so a host that never listed it still gives
  // up ownership.
  if (attachment->GetHost() == this) attachment->SetHost(nullptr);
}

void LAttachable::DetachAll() {
  if (!fAttachments) return;
  LAttachment* attachment;
  TArrayIterator<LAttachment*> it(*fAttachments);
  while (it.Next(attachment)) {
    if (attachment->GetHost() == this)
      delete attachment;  // its destructor takes it out of the list
    else
      Detach(attachment);
  }
  delete fAttachments;
  fAttachments = nullptr;
}

bool LAttachable::RunAttachments(SInt32 message, void* param) {
  bool hostGoesOn = true;
  if (!fAttachments) return hostGoesOn;
  LAttachment* attachment;
  TArrayIterator<LAttachment*> it(*fAttachments);
  while (it.Next(attachment)) {
    // Handle is called before the &&, so every attachment runs even after an earlier one has
    // answered false.
    const bool answer = attachment->Handle(message, param);
    hostGoesOn = hostGoesOn && answer;
  }
  return hostGoesOn;
}

bool LAttachable::HasAttachment(LAttachment* attachment) const {
  return fAttachments && fAttachments->IndexOf(attachment) != 0;
}

LAttachment::LAttachment(SInt32 triggerMessage, bool hostRunsToo)
    : fTrigger(triggerMessage), fHostRunsToo(hostRunsToo ? 1 : 0) {}

LAttachment::LAttachment(LStream* stream) {
  fTrigger = stream->ReadInt32();
  fHostRunsToo = stream->ReadUInt8() != 0 ? 1 : 0;
  const bool owned = stream->ReadUInt8() != 0;
  if (LAttachable* host = GetDefaultAttachable()) host->Attach(this, nullptr, owned);
}

LAttachment::~LAttachment() {
  // A free attachment may sit in lists of attachables that do not own it: leave them all.
  while (!fLists.empty()) {
    // Detach removes an entry only if this attachment is in that host's array. If the size did not
    // change, the stale entry is popped, so the loop always ends.
    const size_t before = fLists.size();
    fLists.back()->Detach(this);
    if (fLists.size() == before) fLists.pop_back();
  }
  if (fHost) fHost->Detach(this);
}

bool LAttachment::Handle(SInt32 message, void* param) {
  // For example, with trigger 812 and message 811, the result is true and OnTrigger is not called.
  if (message != fTrigger && fTrigger != kAttachAnyMessage) return true;
  OnTrigger(message, param);
  return fHostRunsToo != 0;
}

void LAttachment::OnTrigger(SInt32, void*) {}
