// longcalc's interpreter fed random text as a script: it must never crash,
// hang or leak, whatever the bytes, and every error it reports must be one
// line "longcalc: LINE:COLUMN: what" inside the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "calculator.hpp"

namespace {

[[noreturn]] void fault(const std::string& what, std::string_view input) {
  std::fprintf(stderr, "%s\ninput: %.*s\n", what.c_str(), static_cast<int>(input.size()), input.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::ostringstream out, err;
  longcalc::Calculator calc(out, err);
  // Printing is linear in the scale: keep each value short enough to print.
  calc.set_max_scale(300);
  calc.begin("");
  int lines = 0;
  std::size_t start = 0;
  while (start <= text.size() && !calc.quitting()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    calc.line(text.substr(start, end - start));
    ++lines;
    if (end == text.size()) break;
    start = end + 1;
  }
  calc.end();

  std::istringstream reports(err.str());
  std::string report;
  bool any = false;
  while (std::getline(reports, report)) {
    any = true;
    int line = 0, column = 0, consumed = 0;
    if (std::sscanf(report.c_str(), "longcalc: %d:%d: %n", &line, &column, &consumed) != 2 || consumed == 0 ||
        line < 1 || line > lines || column < 1 || static_cast<std::size_t>(consumed) == report.size())
      fault("bad report: " + report, text);
  }
  if (any != calc.failed()) fault("failed() disagrees with the reports", text);
  return 0;
}
