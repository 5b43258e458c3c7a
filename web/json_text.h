#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace minasera::web {

// The few JSON forms the binding hands to the page. Texts are UTF-8 and go
// through as they are, except '"', '\\' and the C0 controls, which are
// escaped; the caller writes the commas, brackets and braces.
class JsonText {
 public:
  JsonText& Raw(std::string_view s) {
    out_ += s;
    return *this;
  }
  JsonText& String(std::string_view s);
  JsonText& String(std::u16string_view s);  // UTF-16 as window texts hold it
  JsonText& Number(long long n);
  JsonText& Bool(bool b) { return Raw(b ? "true" : "false"); }
  // "name": with its quotes and colon.
  JsonText& Key(std::string_view name) { return String(name).Raw(":"); }

  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

}  // namespace minasera::web
