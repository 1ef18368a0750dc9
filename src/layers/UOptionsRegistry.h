// Whether start-up has made the options registry, and the registry's answer about commands
// while no situation exists (no option registers commands of its own yet).
#pragma once

#include "platform/quicktime/MacTypes.h"

bool OptionsRegistryExists();
void SetOptionsRegistryExists(bool exists);
// Sets nothing: no option enables a command without a situation yet.
void GetOptionsRegistryCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                    unsigned char* text);
