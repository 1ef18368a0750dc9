#include "application/UHookAnswers.h"

void InstallWindowHookAnswers() {}
