#include "application/TPreferences.h"

TPreferences& CurrentPreferences() {
  static TPreferences preferences;
  return preferences;
}
