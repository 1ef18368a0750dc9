#include "observing/UURLTemplates.h"

std::string ExpandURLTemplate(const std::string& address) {
  // No common tokens are known yet.
  return address;
}
