#include "tools/table/page_request.h"

#include "places/place.h"
#include "places/rejection.h"
#include "stations/annual_table.h"
#include "stations/catalogue.h"
#include "zones/tz_clock.h"

namespace minasera::tools {

namespace {

constexpr std::string_view kUtc = "--utc";
constexpr std::string_view kAt = "--at";
constexpr std::string_view kZone = "--zone";

std::optional<int> FourDigitYear(std::string_view text) {
  if (text.size() != 4) {
    return std::nullopt;
  }
  int year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    year = year * 10 + (c - '0');
  }
  if (year < stations::kFirstYear || year > stations::kLastYear) {
    return std::nullopt;
  }
  return year;
}

bool IsPlace(const std::string& text) {
  try {
    ParsePlace(text);
    return true;
  } catch (const Rejection&) {
    return false;
  }
}

}  // namespace

std::vector<std::string> HelperArguments(const PageRequest& request) {
  std::vector<std::string> args;
  if (request.utc) {
    args.emplace_back(kUtc);
  }
  if (!request.zone.empty()) {
    args.emplace_back(kZone);
    args.push_back(request.zone);
  }
  if (request.station.empty()) {
    args.emplace_back(kAt);
    args.push_back(request.at);
  } else {
    args.push_back(request.station);
  }
  args.push_back(std::to_string(request.year));
  return args;
}

std::optional<PageRequest> ReadHelperArguments(const std::vector<std::string>& args) {
  PageRequest request;
  std::size_t i = 0;
  if (i < args.size() && args[i] == kUtc) {
    request.utc = true;
    ++i;
  } else if (i < args.size() && args[i] == kZone) {
    if (i + 1 >= args.size() || args[i + 1].empty() || !zones::FindClock(args[i + 1]).clock) {
      return std::nullopt;
    }
    request.zone = args[i + 1];
    i += 2;
  }
  if (i < args.size() && args[i] == kAt) {
    if (i + 1 >= args.size() || !IsPlace(args[i + 1])) {
      return std::nullopt;
    }
    request.at = args[i + 1];
    i += 2;
  } else if (i < args.size() && stations::FindStation(args[i]) != nullptr) {
    request.station = args[i];
    ++i;
  } else {
    return std::nullopt;
  }
  if (i + 1 != args.size()) {
    return std::nullopt;
  }
  const std::optional<int> year = FourDigitYear(args[i]);
  if (!year) {
    return std::nullopt;
  }
  request.year = *year;
  return request;
}

}  // namespace minasera::tools
