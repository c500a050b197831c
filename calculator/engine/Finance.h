// The finance formulas. r is the yearly rate as a fraction, n the term in
// years; payments and deposits are monthly.
#pragma once

namespace finance {

// The monthly payment that repays amount a.
double payment(double a, double r, double n);
// The amount that the monthly payment a repays.
double loan(double a, double r, double n);
// The sum needed now to pay a at the start of each month.
double fund(double a, double r, double n);
// a discounted by the yearly rate, compounded yearly.
double discount(double a, double r, double n);
// The value of initial amount a with monthly deposit d after n years.
double investment(double a, double r, double d, double n);

}  // namespace finance
