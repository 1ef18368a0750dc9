#include "stars/UConverter.h"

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
