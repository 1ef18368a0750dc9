#include "application/UHookAnswers.h"

void InstallDrawingHookAnswers() {}
