#pragma once

#include <string>

// Lengths of the file ("2.54cm", "1in", "72pt") and the host's points.
// A length that is none reads as its number alone.
double Points(const std::string& length);
// Points as a length of the file: as many digits as it takes to read back
// the very same number, and never an exponent, which the format does not
// allow. False for a number that is no length (infinite, not a number).
bool PointsText(double points, std::string& length);
