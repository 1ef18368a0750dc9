/*
 * A selected solar-system body is held only by its number. Each call looks the body up again in
 * the situation it is given, and two selections are the same when their numbers match.
 */
#include "planets/TPlanetSelection.h"

#include "layers/TSituation.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TLocalizer.h"
#include "time/TLocation.h"

TPlanetSelection::TPlanetSelection(const TDynamicPlanet& body)
    : TSelection(0, 0, 0), fBodyNumber(body.GetBodyNumber()) {}

void TPlanetSelection::GetPositionVector(TSituation* situation, TCartesian& out) {
  out = TCartesian();
  // With no situation, or no body of this number in it, the result stays the zero vector set
  // above.
  TDynamicPlanet* body = situation ? situation->FindDynamicPlanet(fBodyNumber) : nullptr;
  if (!body) return;
  TCartesian observer;
  // With no location, the observer stays at the origin, so the result is the body's own held
  // position.
  if (TLocation* location = situation->GetLocation())
    location->GetPositionInFrame(kFrameJ2000, observer);
  TCartesian position;
  body->GetPosition(position, 0);
  SubtractVectors(out, position, observer);
}

bool TPlanetSelection::IsSameAs(const TSelection& other) const {
  const auto* planet = dynamic_cast<const TPlanetSelection*>(&other);
  return planet && planet->fBodyNumber == fBodyNumber;
}
