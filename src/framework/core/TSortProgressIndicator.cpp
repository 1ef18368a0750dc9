/*
 * Defines the sort indicator pointer; it starts null, so no sort runs.
 */
#include "framework/core/TSortProgressIndicator.h"

TSortProgressIndicator* gSortProgressIndicator = nullptr;
