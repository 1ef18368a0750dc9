#include "layers/TSituationOptions.h"

#include <cmath>
#include <cstdio>

#include "framework/core/LString.h"

std::string SpanToText(double days) {
  const double span = std::fabs(days);
  double value = days;
  char unit;
  if (span > 731) {
    value = days / 365;
    unit = 'y';
  } else if (span > 1) {
    unit = 'd';
  } else if (span > 1.0 / 24) {
    value = days * 24;
    unit = 'h';
  } else if (span > 1.0 / 1440) {
    value = days * 1440;
    unit = 'm';
  } else {
    value = days * 86400;
    unit = 's';
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.7f%c", value, unit);
  return text;
}

void SpanFromText(const std::string& text, double& days) {
  if (text.size() < 2) return;
  const char unit = text.back();
  const double value = LStr255(text.substr(0, text.size() - 1).c_str()).ToDouble();
  if (std::isnan(value)) return;
  switch (unit) {
    case '*':
      days = value * 0.9972695601851852;
      break;
    case 'h':
      days = value / 24;
      break;
    case 'm':
      days = value / 1440;
      break;
    case 's':
      days = value / 86400;
      break;
    case 'y':
      days = value * 365;
      break;
    default:
      days = value;
      break;
  }
}
