// A bounded stack of vectors (the curve subdivider's work list).
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"

class TCartesianStack {
 public:
  TCartesianStack() = default;
  ~TCartesianStack() { Free(); }
  TCartesianStack(const TCartesianStack&) = delete;
  TCartesianStack& operator=(const TCartesianStack&) = delete;

  // Replaces the storage with room for capacity vectors; false (and no storage) when the request
  // cannot be met.
  bool Allocate(SInt32 capacity);
  void Free();
  // Ignored when full.
  void Push(const TCartesian& v);
  // Nothing happens (and false is returned) when empty.
  bool Pop(TCartesian& out);
  void Clear() { count = 0; }

  SInt32 Capacity() const { return capacity; }
  SInt32 Count() const { return count; }

 private:
  SInt32 capacity = 0;
  SInt32 count = 0;
  TCartesian* items = nullptr;
};
