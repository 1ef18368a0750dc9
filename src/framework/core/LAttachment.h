// Attachments: behaviour added to an object without subclassing it. The host offers a message
// and a parameter to its attachments before it acts; each says whether the host still acts.
#pragma once

#include <vector>

#include "framework/core/TArray.h"

class LAttachment;
class LStream;

// Attachment messages besides command numbers.
enum : SInt32 {
  kAttachAnyMessage = -2,
  kAttachDraw = 811,
  kAttachClick = 812,
  kAttachCursor = 813,
  kAttachKey = 814,
  kAttachCommandState = 815,
  kAttachAction = 816,
  kAttachCreationDone = 817,
};

class LAttachable {
 public:
  // Becomes the default attachable.
  LAttachable();
  // Deletes the attachments it owns; drops the others.
  virtual ~LAttachable();
  LAttachable(const LAttachable&) = delete;
  LAttachable& operator=(const LAttachable&) = delete;

  // Inserts before 'before' when that is in the list, else at the end.
  virtual void Attach(LAttachment* attachment, LAttachment* before = nullptr,
                      bool takeOwnership = true);
  virtual void Detach(LAttachment* attachment);
  virtual void DetachAll();
  // Asks every attachment, in order; true when all let the host go on.
  virtual bool RunAttachments(SInt32 message, void* param);

  bool HasAttachment(LAttachment* attachment) const;

 private:
  TArray<LAttachment*>* fAttachments = nullptr;
};

// The most recently constructed attachable (the layout reader points it at the object whose
// attachments follow in the stream).
LAttachable* GetDefaultAttachable();
void SetDefaultAttachable(LAttachable* attachable);

class LAttachment {
 public:
  explicit LAttachment(SInt32 triggerMessage = kAttachAnyMessage, bool hostRunsToo = true);
  // Reads its record (trigger 32-bit, host runs too, owned by the host: a byte each, all
  // big-endian) and attaches itself to the default attachable when there is one.
  explicit LAttachment(LStream* stream);
  // Leaves every list it is in.
  virtual ~LAttachment();
  LAttachment(const LAttachment&) = delete;
  LAttachment& operator=(const LAttachment&) = delete;

  virtual void SetTriggerMessage(SInt32 message) { fTrigger = message; }
  virtual void SetHostRunsToo(bool runs) { fHostRunsToo = runs; }
  virtual void SetHost(LAttachable* host) { fHost = host; }
  // Runs OnTrigger for the trigger message (or any, with -2) and answers host-runs-too;
  // other messages answer true untouched.
  virtual bool Handle(SInt32 message, void* param);
  virtual void OnTrigger(SInt32 message, void* param);

  LAttachable* GetHost() const { return fHost; }
  SInt32 GetTriggerMessage() const { return fTrigger; }
  bool GetHostRunsToo() const { return fHostRunsToo != 0; }

 protected:
  LAttachable* fHost = nullptr;
  SInt32 fTrigger;
  UInt8 fHostRunsToo;

 private:
  friend class LAttachable;
  std::vector<LAttachable*> fLists;  // the attachables whose lists hold it
};
