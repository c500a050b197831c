#include "engine/Finance.h"

#include <cmath>

namespace finance {

namespace {

constexpr double MonthsPerYear = 12.0;

}  // namespace

// A rate of 0 makes payment, loan, fund and investment divide 0 by 0; the
// caller's floating-point watch reports that as a failure.

double payment(double a, double r, double n)
{
    double m = r / MonthsPerYear;
    return (a * m) / (1.0 - std::pow(m + 1.0, -(MonthsPerYear * n)));
}

double loan(double a, double r, double n)
{
    return a / payment(1.0, r, n);
}

double fund(double a, double r, double n)
{
    return loan(a, r, n) * (r / MonthsPerYear + 1.0);
}

double discount(double a, double r, double n)
{
    return a / std::pow(1.0 + r, n);
}

double investment(double a, double r, double d, double n)
{
    double e = r / MonthsPerYear + 1.0;
    double g = std::pow(e, n * MonthsPerYear);
    return (1.0 - g) * d / (1.0 - e) + g * a;
}

}  // namespace finance
