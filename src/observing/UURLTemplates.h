// The address templates of the observing tools: common tokens of an address filled in.
#pragma once

#include <string>

// The address with its common tokens filled in; tokens it does not know stay as they are.
std::string ExpandURLTemplate(const std::string& address);
