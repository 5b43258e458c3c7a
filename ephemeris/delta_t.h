#pragma once

#include "ephemeris/instant.h"

namespace minasera::ephemeris {

// Delta T = TT - UT1, in seconds, by the polynomial expressions of F. Espenak
// and J. Meeus, "Five Millennium Canon of Solar Eclipses: -1999 to +3000"
// (NASA/TP-2006-214141), as published on NASA's eclipse web site
// ("Polynomial Expressions for Delta T"). decimalYear is the year with the
// elapsed fraction of it (2026.5 is the middle of 2026). The expressions
// used are those of 1900 to 2150; outside [1900, 2150) this throws
// std::domain_error. From 1900 to 2005 they follow the observed values to
// about a second; after that they are a forecast (2026: 75.1 s, where the
// Earth's rotation gave about 69 s), and the forecast's uncertainty grows
// to tens of seconds by 2099 (2050: 93 s, 2099: 200 s).
//
// An event found in UT1 moves by little with Delta T: only the sun's place
// among the stars depends on TT, and it moves 0.04" a second of TT, so a
// second of Delta T moves a sunrise by 3 to 4 ms.
double DeltaTSeconds(double decimalYear);

// The decimal year of an instant: its UTC year plus the fraction of that
// year (of 365 or 366 days) elapsed. Espenak and Meeus take the middle of
// each month instead, within half a month of it: 0.03 s of Delta T at most.
double DecimalYear(UtcSeconds t);

// Delta T at an instant: DeltaTSeconds(DecimalYear(t)).
double DeltaTAt(UtcSeconds t);

}  // namespace minasera::ephemeris
