/*
 * Converts lengths with a unit to points and points back to text.
 */
#include "outside/excelhost/Length.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

double Points(const std::string& length) {
    char* unit = nullptr;
    const double value = std::strtod(length.c_str(), &unit);
    static const struct {
        const char* unit;
        double points;
    } units[] = {{"pt", 1}, {"in", 72}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4}, {"pc", 12}, {"px", 0.75}};
    for (const auto& u : units) {
        // The whole rest must match: "2.54cm" gives 72, but "1 in", with its space, gives 1.
        if (std::strcmp(unit, u.unit) == 0) return value * u.points;
    }
    return value;
}

bool PointsText(double points, std::string& length) {
    if (!std::isfinite(points)) return false;
    // Fixed notation, the shortest that reads back the same.
    char text[400];
    // Minus zero is turned into plain zero, so that no "-0pt" is written. On failure the caller's
    // string stays untouched.
    const auto end = std::to_chars(text, text + sizeof text, points == 0 ? 0.0 : points, std::chars_format::fixed);
    if (end.ec != std::errc()) return false;
    length.assign(text, end.ptr);
    length += "pt";
    return true;
}
