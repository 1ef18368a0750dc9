#include "scene/TScene.h"

TScene* gCurrentScene = nullptr;
