// minasera-table's argument handling, called as the program calls it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "tools/table/table_tool.h"

namespace tools = minasera::tools;

namespace {

// A command line can hold any bytes but NUL, so NUL separates the arguments.
// More than a handful adds nothing the first few do not reach.
constexpr std::size_t kMaxArgs = 8;

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size == 0) {
    return args;
  }
  args.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) {
      args.back() += static_cast<char>(data[i]);
    } else if (args.size() == kMaxArgs) {
      break;
    } else {
      args.emplace_back();
    }
  }
  return args;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) {
    s += "[" + a + "]";
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = Arguments(data, size);
  std::ostringstream out, err;
  const int status = tools::RunTableTool(args, out, err);
  const std::string o = out.str();
  const std::string e = err.str();
  const std::string call = Joined(args) + " -> " + std::to_string(status) + ", err: " + e;

  // Writing to a string cannot fail and the fuzzer makes no PDF (without a
  // page maker --pdf is refused before any file is touched), so status 1
  // would be an internal error.
  FUZZ_CHECK(status == tools::kExitOk || status == tools::kExitUsage, call);
  if (status == tools::kExitOk) {
    FUZZ_CHECK(e.empty() && !o.empty(), call);
    return 0;
  }
  FUZZ_CHECK(o.empty(), call);
  FUZZ_CHECK(e.size() > 1 && e.find('\n') == e.size() - 1, call);
  FUZZ_CHECK(e.rfind("minasera-table: ", 0) == 0, call);
  // An echoed argument is cut and escaped: the line stays short and holds no
  // control a terminal could act on, C1 (U+0080..U+009F) included.
  FUZZ_CHECK(e.size() < 1024, call);
  for (std::size_t i = 0; i + 1 < e.size(); ++i) {
    const auto c = static_cast<unsigned char>(e[i]);
    const auto next = static_cast<unsigned char>(e[i + 1]);
    FUZZ_CHECK(c >= 0x20 && c != 0x7f && !(c == 0xc2 && next >= 0x80 && next <= 0x9f), call);
  }
  return 0;
}
