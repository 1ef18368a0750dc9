/*
 * Applying and reverting both toggle the state; reverting also signals the program.
 */
#include "framework/core/TToggler.h"

#include "framework/core/UApplicationHooks.h"

void TToggler::ApplySelf() {
  Toggle();
}

void TToggler::RevertSelf() {
  Toggle();
  ApplicationHooks().actionReverted();
}
