#include "solar/coef.h"

namespace minasera::solar {

namespace {

// amplitude (deg), phase (deg), rate (deg per Julian year); each element is
// the double nearest to the decimal written here.
constexpr double kTerms[18][3] = {
    {0.0003, 241.2, -44.43}, {0.0003, 349.6, 1079.97}, {0.0004, 18.1, 720.02},
    {0.0004, 233.8, 229.3},  {0.0004, 264.8, 315.56},  {0.0005, 99.1, -22.81},
    {0.0005, 10.1, -1.5},    {0.0006, 239.1, 337.18},  {0.0007, 12.1, -30.35},
    {0.0007, 53.5, 90.38},   {0.0008, 208, 659.29},    {0.0013, 211.1, 225.18},
    {0.0015, 242.4, 450.37}, {0.0018, 293.7, -0.2},    {0.0018, 334.2, -4452.67},
    {0.002, 285, 329.64},    {0.0048, 68.64, -19.341}, {0.02, 353.06, 719.981},
};

}  // namespace

Coef Coef::Load() {
  Coef c;
  for (int n = 1; n <= 18; ++n) {
    const int i = 3 * n - 2;
    c(i) = kTerms[n - 1][0];
    c(i + 1) = kTerms[n - 1][1];
    c(i + 2) = kTerms[n - 1][2];
  }
  return c;
}

}  // namespace minasera::solar
