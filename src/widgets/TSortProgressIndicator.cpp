/*
 * Defines the global sort progress indicator, null until set.
 */
#include "widgets/TSortProgressIndicator.h"

TSortProgressIndicator* gSortProgressIndicator = nullptr;
