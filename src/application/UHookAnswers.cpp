/*
 * Installs the core, window and drawing answers, in that order.
 */
#include "application/UHookAnswers.h"

void InstallHookAnswers() {
  InstallCoreHookAnswers();
  InstallWindowHookAnswers();
  InstallDrawingHookAnswers();
}
