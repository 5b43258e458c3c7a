#include "web/csv_file_name.h"

namespace minasera::web {

namespace {

// What Windows refuses in a file name (macOS and Linux refuse less): the
// controls and \ / : * ? " < > |. The bytes of UTF-8 beyond ASCII (the
// catalogue's names) are kept.
bool Unsafe(unsigned char c) {
  constexpr std::string_view kUnsafe = "\\/:*?\"<>|";
  return c < 0x20 || c == 0x7F || kUnsafe.find(static_cast<char>(c)) != std::string_view::npos;
}

void AppendSafe(std::string& name, std::string_view text) {
  for (const char c : text) {
    name += Unsafe(static_cast<unsigned char>(c)) ? '_' : c;
  }
}

std::string Without(std::string_view text, char gone) {
  std::string kept;
  for (const char c : text) {
    if (c != gone) {
      kept += c;
    }
  }
  return kept;
}

}  // namespace

std::string CsvFileName(std::string_view what, int year, std::string_view clock) {
  std::string name;
  AppendSafe(name, what);
  name += '-' + std::to_string(year);
  if (!clock.empty() && clock != "JST") {
    name += '-';
    AppendSafe(name, Without(clock, ':'));
  }
  return name + ".csv";
}

std::string PlaceFileWord(std::string_view latText, std::string_view lonText) {
  return Without(latText, ' ') + "_" + Without(lonText, ' ');
}

}  // namespace minasera::web
