// The view-wide settings of a situation, as far as they are built: the span text of the
// flowing-time limit.
#pragma once

#include <string>

// A span in days as a number in fixed notation with seven decimals and a unit character chosen
// by its absolute value: 'y' above 731 days, 'd' above 1, 'h' above 1/24, 'm' above 1/1440,
// else 's'. The sign is kept, so a negative span reads back as written.
std::string SpanToText(double days);
// Reads a span text into days: the last character is the unit ('*' sidereal days, 'd', 'h',
// 'm', 's', 'y'; any other is days). A text shorter than two characters or a number that is
// not a number leaves days unchanged.
void SpanFromText(const std::string& text, double& days);
