#pragma once

// The bar's next value for a ProgressChange of progress p out of maximum m,
// given the bar's maximum and current value: p / m of the maximum, rounded
// to the nearest whole number with halves to the even neighbour. False when
// the bar stays: m not positive, or the value would not move forward or
// would reach the maximum. (p = -1 is the caller's: it finishes the bar.)
bool NextProgressValue(long p, long m, double maximum, double current, double& next);
