/*
 * Passes a location set on the view to the view itself and to each direct sub-pane that follows
 * locations. Registration lets layouts build the view under its class ID.
 */
#include "time/TViewWithLocation.h"

#include "framework/core/TArray.h"
#include "framework/core/URegistrar.h"

TViewWithLocation::TViewWithLocation(LStream* stream) : LView(stream) {}

void TViewWithLocation::SetLocation(TLocation* location) {
  TLocationAssociationMixin::SetLocation(location);
  TArrayIterator<LPane*> it(GetSubpanes());
  LPane* pane = nullptr;
  while (it.Next(pane))
    if (auto* follower = dynamic_cast<TLocationAssociationMixin*>(pane))
      follower->SetLocation(location);
}

void RegisterViewWithLocationClass() {
  RegisterClass<TViewWithLocation>(TViewWithLocation::kClassID);
}
