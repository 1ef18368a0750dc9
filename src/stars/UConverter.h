// The catalogue converter, the commander that start-up places above the application, and the
// two star-display tables start-up makes.
#pragma once

#include "framework/core/LCommander.h"

class TValueList;

class UConverter : public LCommander {
 public:
  // A top commander: no superior.
  UConverter();
};
// The converter start-up made last; it lives to the end of the process.
extern UConverter* gCatalogueConverter;

// The first table with its defaults, the second from the star settings of the list at scale 1.
void CreateStarDisplayTables(const TValueList& preferences);
void DeleteStarDisplayTables();
bool StarDisplayTablesExist();
