// Broadcast messages: a number, a 32-bit parameter and the sender; subclasses carry more.
// Messages live on the sender's stack and are passed by pointer; listeners do not keep them.
#pragma once

#include "graphics/QDColour.h"
#include "platform/quicktime/MacTypes.h"

class LBroadcaster;

// Numbers the framework itself broadcasts.
enum : SInt32 {
  kMsgBroadcasterGone = 202,
  kMsgRadioTurnedOn = 203,
  kMsgThumbReleased = 204,
  kMsgScrollStep = 205,
  kMsgTableChanged = 10016,
  kMsgScrollingStarts = 10100,
  kMsgScrollingEnds = 10101,
};

class TMessage {
 public:
  explicit TMessage(SInt32 number, SInt32 param = 0, void* sender = nullptr)
      : fNumber(number), fParam(param), fSender(sender) {}
  virtual ~TMessage() = default;
  virtual SInt32 GetMessageNumber() const { return fNumber; }
  virtual SInt32 GetParam() const { return fParam; }
  virtual void* GetSender() const { return fSender; }

 protected:
  SInt32 fNumber;
  SInt32 fParam;
  void* fSender;
};

// 202: the broadcaster is being destroyed.
class TBraodcasterMessage : public TMessage {
 public:
  TBraodcasterMessage(SInt32 number, LBroadcaster* broadcaster)
      : TMessage(number), fBroadcaster(broadcaster) {}
  LBroadcaster* GetBroadcaster() const { return fBroadcaster; }

 private:
  LBroadcaster* fBroadcaster;
};

// 204, 205 from scroll bars: the value and the control as parameter and sender, then the
// control again and the part code.
class TScrollerMessage : public TMessage {
 public:
  TScrollerMessage(SInt32 number, SInt32 value, void* control, SInt32 part)
      : TMessage(number, value, control), fControl(control), fPart(part) {}
  void* GetControl() const { return fControl; }
  SInt32 GetPart() const { return fPart; }

 private:
  void* fControl;
  SInt32 fPart;
};

class TTabSlideMessage : public TMessage {
 public:
  TTabSlideMessage(SInt32 number, SInt32 param, void* sender, SInt32 value)
      : TMessage(number, param, sender), fValue(value) {}
  SInt32 GetValue() const { return fValue; }

 private:
  SInt32 fValue;
};

class TColourMessage : public TMessage {
 public:
  TColourMessage(SInt32 number, void* control, const QDColour& colour)
      : TMessage(number, 0, control), fColour(colour) {}
  const QDColour& GetColour() const { return fColour; }

 private:
  QDColour fColour;
};

// Messages that add one 32-bit value or one object pointer.
class TToolMessage : public TMessage {
 public:
  TToolMessage(SInt32 number, SInt32 value) : TMessage(number), fValue(value) {}
  SInt32 GetValue() const { return fValue; }

 private:
  SInt32 fValue;
};

template <int Kind>
class TObjectMessage : public TMessage {
 public:
  TObjectMessage(SInt32 number, void* object) : TMessage(number), fObject(object) {}
  void* GetObject() const { return fObject; }

 private:
  void* fObject;
};
using TLocationMessage = TObjectMessage<1>;
using TPlanetMessage = TObjectMessage<2>;
using TSelectionItemMessage = TObjectMessage<3>;
using TConjunctionPanMessage = TObjectMessage<4>;
using TSlideMessage = TObjectMessage<5>;

// Messages that add two object pointers.
template <int Kind>
class TPairMessage : public TMessage {
 public:
  TPairMessage(SInt32 number, void* first, void* second)
      : TMessage(number), fFirst(first), fSecond(second) {}
  void* GetFirst() const { return fFirst; }
  void* GetSecond() const { return fSecond; }

 private:
  void* fFirst;
  void* fSecond;
};
using TCityMessage = TPairMessage<1>;
using TSelectionMessage = TPairMessage<2>;
using TCalendarMessage = TPairMessage<3>;
