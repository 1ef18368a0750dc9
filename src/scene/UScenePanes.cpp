#include "scene/UScenePanes.h"

LPane* FindScenePaneAt(QDPoint, QDPoint&) {
  return nullptr;
}
