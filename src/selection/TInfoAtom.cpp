#include "selection/TInfoAtom.h"

void TInfoAtom::GetValueText(LStr255&, TScene*, bool) {}

void TSceneAtom::GetValueText(LStr255&, TScene*, bool) {}
