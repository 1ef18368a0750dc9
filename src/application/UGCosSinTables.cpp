/*
 * Fills four fixed-point cosine and sine tables in 5-degree steps and publishes pointers to them
 * in gCosSinTables, whose pointers stay null until MakeGCosAndSinTables has run.
 */
#include "application/UGCosSinTables.h"

#include <cmath>

SCosSinTables gCosSinTables = {nullptr, nullptr, nullptr, nullptr};

namespace {

double sCos360[73], sSin360[73], sSin180[37], sCos180[37];

double Fixed(double value) {
  // For example, cos 60° = 0.5 gives 1073741823.5, which truncates to 1073741823.
  return std::trunc(value * 2147483647.0);
}

}  // namespace

void MakeGCosAndSinTables() {
  const double step = M_PI / 36.0;  // 5 degrees
  // Index i stands for i times 5 degrees, so index 72 is 360 degrees.
  for (int i = 0; i <= 72; ++i) {
    sCos360[i] = Fixed(std::cos(i * step));
    sSin360[i] = Fixed(std::sin(i * step));
  }
  for (int i = 0; i <= 36; ++i) {
    sSin180[i] = Fixed(std::sin(i * step));
    sCos180[i] = Fixed(std::cos(i * step));
  }
  gCosSinTables = {sCos360, sSin360, sSin180, sCos180};
}
