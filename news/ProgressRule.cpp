#include "news/ProgressRule.h"

#include <cmath>

bool NextProgressValue(long p, long m, double maximum, double current, double& next) {
    if (m <= 0) return false;
    // The default rounding mode takes halves to the even neighbour.
    const double value = std::nearbyint(static_cast<double>(p) / m * maximum);
    if (!(value > current && value < maximum)) return false;
    next = value;
    return true;
}
