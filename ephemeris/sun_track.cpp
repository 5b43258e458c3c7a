#include "ephemeris/sun_track.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace minasera::ephemeris {

SunTrack::SunTrack(UtcSeconds from, UtcSeconds to, const DeltaTModel& deltaT)
    : from_(from), to_(to) {
  if (!(from <= to) || !std::isfinite(from) || !std::isfinite(to)) {
    throw std::domain_error("SunTrack: the span must run forward between two instants");
  }
  const double firstDay = std::floor(from / kSecondsPerDay) - 1;
  const double lastDay = std::floor(to / kSecondsPerDay) + 2;
  firstNode_ = firstDay * kSecondsPerDay;
  // A span past the model's years is refused before a node is computed.
  deltaT(firstNode_);
  deltaT(lastDay * kSecondsPerDay);
  nodes_.reserve(static_cast<std::size_t>(lastDay - firstDay) + 1);
  for (double day = firstDay; day <= lastDay; ++day) {
    nodes_.push_back(ApparentGeocentricSun(day * kSecondsPerDay, deltaT));
  }
}

GeocentricSun SunTrack::At(UtcSeconds t) const {
  if (!(t >= from_ && t <= to_)) {
    throw std::out_of_range("SunTrack: the instant lies outside the track's span");
  }
  const double offset = (t - firstNode_) / kSecondsPerDay;
  // The nodes k-1..k+2 around t; t on the last day's end still takes the
  // four nodes that end two days after it.
  const double whole = std::floor(offset);
  const std::size_t k = static_cast<std::size_t>(whole);
  const double u = offset - whole;
  // Lagrange weights of the nodes at -1, 0, 1, 2 for the point u in [0, 1).
  const double w[4] = {
      -u * (u - 1) * (u - 2) / 6,
      (u + 1) * (u - 1) * (u - 2) / 2,
      -(u + 1) * u * (u - 2) / 2,
      (u + 1) * u * (u - 1) / 6,
  };
  GeocentricSun sun{};
  for (std::size_t j = 0; j < 4; ++j) {
    const GeocentricSun& n = nodes_[k - 1 + j];
    for (std::size_t i = 0; i < 3; ++i) {
      sun.position[i] += w[j] * n.position[i];
    }
    sun.equationOfOrigins += w[j] * n.equationOfOrigins;
  }
  return sun;
}

}  // namespace minasera::ephemeris
