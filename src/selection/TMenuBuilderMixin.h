// The mix-in whose operation builds an object's context menu; empty until the context menu
// is built.
#pragma once

class TMenuBuilderMixin {
 public:
  virtual ~TMenuBuilderMixin() = default;
};
