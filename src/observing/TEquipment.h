// The user's equipment lists and the equipment catalogues, as start-up reads them.
#pragma once

#include "platform/quicktime/MacTypes.h"

class TEquipment {
 public:
  // Kinds 1 to 9 (telescopes first).
  static void ReadEquipment(SInt16 kind);
  static void ReadEquipmentDB(SInt16 kind);
};
