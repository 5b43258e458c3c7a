#include "stations/messages.h"

namespace minasera::stations {

std::string YearOutOfRangeText(std::string_view yearText) {
  return std::string(yearText) + "年の日の出・日の入りは計算できません。";
}

std::string NothingChosenText() {
  return "局も地点も選ばれていないので、印刷するものがありません。";
}

std::string StationNotFoundText(const StationLookup& lookup, std::string_view echo) {
  const std::string quoted = "「" + std::string(echo) + "」";
  std::string names;
  for (const StationRecord* r : lookup.stations) {
    names += names.empty() ? "" : "、";
    names += r->Name;
    if (lookup.outcome == StationLookup::Outcome::kUnknown && !r->Indicator.empty()) {
      names += " (" + std::string(r->Indicator) + ")";
    }
  }
  switch (lookup.outcome) {
    case StationLookup::Outcome::kFound:
      return {};
    case StationLookup::Outcome::kSharedIndicator:
      return quoted + "は" + names + "の位置指示符です。局名で指定してください。";
    case StationLookup::Outcome::kUnknown:
      break;
  }
  const std::string none = quoted + "という局はありません。";
  return names.empty() ? none : none + "もしかして: " + names;
}

}  // namespace minasera::stations
