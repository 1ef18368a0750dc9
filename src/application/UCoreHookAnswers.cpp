#include "application/UHookAnswers.h"

void InstallCoreHookAnswers() {}
