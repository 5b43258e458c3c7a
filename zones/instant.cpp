#include "zones/instant.h"

#include <stdexcept>

namespace minasera::zones {

EventTime FromExact(Instant exact) {
  using std::chrono::minutes;
  // Halves up: 30 s after a minute goes to the next one.
  return {exact, std::chrono::floor<minutes>(exact + std::chrono::seconds(30))};
}

void EventSlot::Add(const EventTime& time) {
  if (count >= kCapacity) {
    throw std::length_error("more than two events of a kind on one day");
  }
  times[count++] = time;
}

}  // namespace minasera::zones
