// The program's shared locale conventions.
#pragma once

#include "utilities/TLocaleFormats.h"

// Made on first use and kept for the program's life.
const TLocaleFormats& GetLocaleFormats();
