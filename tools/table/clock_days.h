#pragma once

#include <memory>
#include <string>
#include <vector>

#include "solar/coef.h"
#include "zones/clock.h"
#include "zones/model_days.h"

namespace minasera::tools {

// The one line a JST run of a place whose times do not all fall on their
// own JST dates is refused with.
inline constexpr const char* kOutsideJstDay =
    "the times of this place fall outside the JST day; give --zone (e.g. --zone Europe/London) "
    "or --utc";

// The dates a run shows: a whole year, or one date of it.
struct Span {
  zones::Date first;
  zones::Date last;
  int year = 0;
};
Span YearSpan(int year);
Span DateSpan(int year, int month, int day);

// The place's own days from the model (zones::ModelDays), the span and
// zones::kDaysAround days on either side.
std::vector<zones::OwnDay> OwnDaysAround(const solar::Coef& coef, float latitude, float longitude,
                                         const zones::Depressions& depressions, const Span& span);

// Whether every event of the own days within span falls on its own date in
// JST: then the JST table of the place is the model's texts, each on its
// date, as for every station of the catalogue.
bool FitsJstDay(const std::vector<zones::OwnDay>& around, const Span& span);

// The clock --zone names (zones::FindClock). Throws Rejection with one line
// for a name that is none: an unknown zone (naming the zone that differs in
// case only, where there is one) or a fixed offset out of range.
std::unique_ptr<zones::Clock> ClockNamed(const std::string& name);

}  // namespace minasera::tools
