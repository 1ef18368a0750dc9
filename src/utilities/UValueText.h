// The comma-separated number texts that vectors and matrices store as value-list entries.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/quicktime/MacTypes.h"

// Each value in exponent notation with the given decimals, joined by ", ".
std::string JoinReals(std::initializer_list<double> values, int decimals);
// Fills the fields in order from comma-separated numbers, read as LString::ToDouble and
// LString::ToInteger read them.
// False when the text is empty or runs out before the last field; fields read so far stay set.
bool ReadRealFields(const std::string& text, double* const* fields, int count);
bool ReadIntegerFields(const std::string& text, SInt32* const* fields, int count);
