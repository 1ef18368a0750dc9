/*
 * Keeps one installed builder in a function-local static; building delegates to it.
 */
#include "framework/layout/UPaneBuilder.h"

#include <utility>

#include "framework/core/LException.h"

namespace {
PaneBuilderFunc& Builder() {
  static PaneBuilderFunc builder;
  return builder;
}
}  // namespace

LPane* BuildPaneFromPPob(SInt16 layoutId, LView* superView, LCommander* superCommander) {
  // With no builder installed, this throws resNotFound instead of calling.
  if (!Builder()) RaiseError(resNotFound);
  return Builder()(layoutId, superView, superCommander);
}

PaneBuilderFunc SetPaneBuilder(PaneBuilderFunc builder) {
  return std::exchange(Builder(), std::move(builder));
}
