// Linked into the test programs of the floors above the framework: they run with the
// application's answers to the lower floors' hooks, as the program does.
#include "application/UHookAnswers.h"

namespace {
const bool kInstalled = (InstallHookAnswers(), true);
}
