#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken property must stop the fuzzer with a crash report even in builds
// with NDEBUG, so the targets do not use assert().
#define FUZZ_CHECK(condition, detail)                                                           \
  do {                                                                                          \
    if (!(condition)) {                                                                         \
      std::fprintf(stderr, "%s:%d: property broken: %s (%s)\n", __FILE__, __LINE__, #condition, \
                   std::string(detail).c_str());                                                \
      std::abort();                                                                             \
    }                                                                                           \
  } while (false)

namespace minasera::fuzz {

// Input bytes as UTF-16 code units, two bytes each (low byte first); an odd
// last byte is dropped.
inline std::u16string PairedUnits(const unsigned char* data, std::size_t size) {
  std::u16string text;
  text.reserve(size / 2);
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  return text;
}

}  // namespace minasera::fuzz
