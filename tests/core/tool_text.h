#pragma once

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Reading the tool's output in its tests, independently of the tool: its
// lines, minutes of an HHMM time, and the UTC instant of a JST date and time
// through the standard calendar.
namespace minasera::testing {

inline std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    lines.push_back(l);
  }
  return lines;
}

inline int Minutes(std::string_view hhmm) {
  return std::stoi(std::string(hhmm.substr(0, 2))) * 60 + std::stoi(std::string(hhmm.substr(2)));
}

// "2013-01-01", "0650" -> "2012-12-31T21:50Z".
inline std::string UtcOf(const std::string& date, std::string_view hhmm) {
  using namespace std::chrono;
  const year_month_day jst{year{std::stoi(date.substr(0, 4))},
                           month{static_cast<unsigned>(std::stoi(date.substr(5, 2)))},
                           day{static_cast<unsigned>(std::stoi(date.substr(8, 2)))}};
  const sys_time<minutes> t = sys_days{jst} + minutes{Minutes(hhmm)} - hours{9};
  const year_month_day d{floor<days>(t)};
  const minutes m = t - floor<days>(t);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02dZ", int(d.year()), unsigned(d.month()),
                unsigned(d.day()), int(m.count() / 60), int(m.count() % 60));
  return buf;
}

}  // namespace minasera::testing
