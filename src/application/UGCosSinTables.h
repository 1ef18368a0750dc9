// Cosine and sine tables in steps of 5 degrees as 31-bit fixed-point fractions (the value times
// 2147483647, truncated towards zero, held as doubles), which the coordinate guides read.
#pragma once

struct SCosSinTables {
  const double* cos360;  // 73 entries, 0 to 360 degrees
  const double* sin360;
  const double* sin180;  // 37 entries, 0 to 180 degrees
  const double* cos180;
};

extern SCosSinTables gCosSinTables;

// Fills the four tables and the record.
void MakeGCosAndSinTables();
