/*
 * Returns one shared TLocaleFormats, built on the first call only.
 */
#include "widgets/ULocaleFormats.h"

const TLocaleFormats& GetLocaleFormats() {
  static const TLocaleFormats formats;
  return formats;
}
