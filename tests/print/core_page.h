#pragma once

#include <string_view>

#include "printing/page/table_page.h"

namespace minasera::printing::testing {

// The page the window shows after choosing station and year, built from the
// core as the window does: month captions "January".."December", 32 x 36.
TablePage CorePage(std::string_view station, int year);

// The page after the separator "---" was chosen following station: the
// empty table, "---" as the station's name, the rest held from station.
TablePage SeparatorPageAfter(std::string_view station, int year);

}  // namespace minasera::printing::testing
