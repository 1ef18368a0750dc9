/*
 * Equipment readers that start-up calls, each for one kind of equipment.
 */
#include "observing/TEquipment.h"

void TEquipment::ReadEquipment(SInt16) {}

void TEquipment::ReadEquipmentDB(SInt16) {}
