#pragma once

// The sun's events of a place as instants, and the clock layer that writes
// them on a clock.
//
// A source of events (the station table's closed-form model,
// zones/model_days.h, or any other finder of the sun's events) gives a
// place's events day by day as OwnDays: for each of the place's own days —
// its local mean solar day, whose 06:00 and 18:00 local mean time the model
// takes its events at — and each kind of event, the UTC instants at which
// it happens that day, or why it does not (the sun above or below the
// event's depression all day). A source knows no clock.
//
// The clock layer (zones/on_clock.h) lays them on a Clock (zones/clock.h):
// JST, UTC, a fixed offset or a zone of the tz database. A clock's date
// holds the events whose moment falls on it on that clock, each on the
// clock in force at its moment, so a day whose offset changes shows each
// time on its own clock. The writers then render a time as HHMM or
// HH:MM:SS of its date, an instant as "2026-05-11T14:59Z", an offset as
// "+05:45" (zones/time_text.h).
//
// Standard library only: the page's module is built from the same code.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace minasera::zones {

// A UTC instant to the millisecond, leap seconds not counted (as POSIX
// time and the tz database count).
using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

// A calendar date of the proleptic Gregorian calendar.
using Date = std::chrono::sys_days;

enum class EventKind : std::uint8_t { kDawn, kSunrise, kSunset, kDusk };
inline constexpr std::size_t kEventKinds = 4;

// Why an event does not happen on a day.
enum class Polar : std::uint8_t {
  kNone,        // it happens; on a clock's date: it falls on a neighbouring date
  kUpAllDay,    // the sun stays above the event's depression all day ("****")
  kDownAllDay,  // it stays below all day ("----")
};

// One event's moment as its source gives it.
struct EventTime {
  Instant exact;  // the instant as computed
  // The event's UTC minute as its source rounds it. The model rounds its
  // own minutes (steps 10 and 11 of the event), and its minute is its
  // result; any other source gives exact rounded to the nearest minute,
  // halves up (FromExact). A time written to the minute on a clock whose
  // offset is whole minutes is this minute on that clock.
  Instant minute;
};

// An EventTime of a source that does not round its own minutes.
EventTime FromExact(Instant exact);

// One kind of event on one day: its moments in time order — one as a
// rule; none where it does not happen that day (polar says why); on a
// clock's date two, where the event passes that clock's midnight: on the
// night it moves past midnight one date has none, and on the night it
// comes back one has both (on a 25-hour day of a switch, at most two still).
struct EventSlot {
  static constexpr std::size_t kCapacity = 2;
  std::array<EventTime, kCapacity> times{};
  std::uint8_t count = 0;
  Polar polar = Polar::kNone;  // with count 0: why

  // Appends a later moment; throws std::length_error past kCapacity,
  // which no source of the sun's events reaches.
  void Add(const EventTime& time);
  bool empty() const { return count == 0; }
};

// One of a place's own days, from a source.
struct OwnDay {
  Date date;
  // The middle of the day: 12:00 local mean time, 12 hours less the
  // longitude's hours after 00:00 UTC of date. A day's marker goes to the
  // clock's date that holds this instant.
  Instant noon;
  // By EventKind; a kind not asked for stays empty with polar kNone.
  std::array<EventSlot, kEventKinds> events{};

  EventSlot& operator[](EventKind k) { return events[static_cast<std::size_t>(k)]; }
  const EventSlot& operator[](EventKind k) const { return events[static_cast<std::size_t>(k)]; }
};

}  // namespace minasera::zones
