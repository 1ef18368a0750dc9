#include "graphics/TTextureMemoryBudget.h"

TTextureMemoryBudget gTextureMemoryBudget;
