// A listener that records the numbers and parameters of the messages it hears, in order.
#pragma once

#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/core/TMessage.h"

namespace OrvaneTest {

class MessageLog : public LListener {
 public:
  void OnMessage(const TMessage& message) override {
    numbers.push_back(message.GetMessageNumber());
    params.push_back(message.GetParam());
  }
  int Count(SInt32 number) const {
    int n = 0;
    for (SInt32 each : numbers) n += each == number;
    return n;
  }
  void Clear() {
    numbers.clear();
    params.clear();
  }
  std::vector<SInt32> numbers;
  std::vector<SInt32> params;
};

}  // namespace OrvaneTest
