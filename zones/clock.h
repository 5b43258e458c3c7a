#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "zones/instant.h"

namespace minasera::zones {

// A clock the times are written on: its name and its offset from UTC at
// any instant (local time = UTC + offset).
class Clock {
 public:
  virtual ~Clock() = default;
  // "JST", "UTC", "UTC+05:30", "Europe/London".
  virtual std::string_view Name() const = 0;
  virtual std::chrono::seconds OffsetAt(Instant at) const = 0;
};

// A clock of one offset all year.
class FixedClock final : public Clock {
 public:
  FixedClock(std::string name, std::chrono::seconds offset)
      : name_(std::move(name)), offset_(offset) {}
  std::string_view Name() const override { return name_; }
  std::chrono::seconds OffsetAt(Instant) const override { return offset_; }

 private:
  std::string name_;
  std::chrono::seconds offset_;
};

// Japan Standard Time, UTC + 9 h, named "JST"; UTC, named "UTC".
const Clock& JstClock();
const Clock& UtcClock();

// The fixed offsets civil time uses, from UTC-12:00 to UTC+14:00.
inline constexpr std::chrono::minutes kLowestOffset{-12 * 60};
inline constexpr std::chrono::minutes kHighestOffset{14 * 60};

// A fixed offset as a user writes it: "UTC", or "UTC" with a sign, one or
// two digits of hours and optionally ":" and two of minutes below 60
// ("UTC+05:30", "UTC-10", "UTC+9"). The clock is named in the full form
// ("UTC+05:30", "UTC-10:00"; "UTC" for zero written without an offset).
struct FixedOffsetText {
  bool shaped = false;              // the text has that form
  bool inRange = false;             // and its offset lies in kLowestOffset..kHighestOffset
  std::optional<FixedClock> clock;  // when both
};
FixedOffsetText ReadFixedOffset(std::string_view text);

}  // namespace minasera::zones
