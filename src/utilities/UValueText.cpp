#include "utilities/UValueText.h"

#include <cstdio>

namespace {
// The field from position (1-based) to the next comma or the end, trimmed of spaces; position
// moves past the comma (to length + 2 at the end).
std::string NextCommaText(const std::string& line, size_t& position) {
  size_t start = position - 1;
  size_t comma = line.find(',', start);
  size_t end = comma == std::string::npos ? line.size() : comma;
  std::string field = line.substr(start, end - start);
  size_t first = field.find_first_not_of(' ');
  size_t last = field.find_last_not_of(' ');
  field = first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
  position = end + 2;
  return field;
}

template <typename T>
bool ReadFields(const std::string& text, T* const* fields, int count, const char* format) {
  if (text.empty()) return false;
  size_t position = 1;
  for (int i = 0; i < count; ++i) {
    if (position > text.size() + 1) return false;
    std::string field = NextCommaText(text, position);
    T value = 0;
    if (std::sscanf(field.c_str(), format, &value) != 1) value = 0;
    *fields[i] = value;
  }
  return true;
}
}  // namespace

std::string JoinReals(std::initializer_list<double> values, int decimals) {
  std::string text;
  char buffer[64];
  for (double value : values) {
    std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
    if (!text.empty()) text += ", ";
    text += buffer;
  }
  return text;
}

bool ReadRealFields(const std::string& text, double* const* fields, int count) {
  return ReadFields(text, fields, count, "%lf");
}

bool ReadIntegerFields(const std::string& text, SInt32* const* fields, int count) {
  return ReadFields(text, fields, count, "%d");
}
