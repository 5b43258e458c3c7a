#include "stations/year_names.h"

#include "stations/program_name.h"

namespace minasera::stations {

namespace {

// "東京(羽田) 2026年": how both names begin.
std::string NameAndYear(std::string_view name, std::string_view year) {
  std::string s(name);
  s += " ";
  s += year;
  s += "年";
  return s;
}

}  // namespace

std::string PlaceName(std::string_view latText, std::string_view lonText) {
  std::string s(latText);
  s += " ";
  s += lonText;
  return s;
}

std::string TableCaption(std::string_view name, std::string_view year) {
  return NameAndYear(name, year) + " 日出・日没";
}

std::string DocumentTitle(std::string_view name, std::string_view year) {
  return NameAndYear(name, year) + " — " + kProgramName;
}

}  // namespace minasera::stations
