/*
 * A single flag records whether the star-display tables exist: creation sets it, deletion clears
 * it, and the list's contents are not read.
 */
#include "stars/UConverter.h"

UConverter* gCatalogueConverter = nullptr;

namespace {
bool sTablesExist = false;
}

UConverter::UConverter() : LCommander(nullptr) {}

void CreateStarDisplayTables(const TValueList&) {
  sTablesExist = true;
}

void DeleteStarDisplayTables() {
  sTablesExist = false;
}

bool StarDisplayTablesExist() {
  return sTablesExist;
}
