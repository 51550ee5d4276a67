// The run-time checks: what they accept, and the report and exit status with
// which a violation ends the program; the console's number fields.
#include "platform/runtime.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "support.hpp"

namespace {

struct Violation {
  const char* probe;
  int status;
};

class RuntimeErrorReport : public ::testing::TestWithParam<Violation> {};

TEST_P(RuntimeErrorReport, EndsTheProgramWithTheReportOnStandardOutput) {
  auto [probe, status] = GetParam();
  test::Process p = test::run(std::string(RUNTIME_PROBE) + " " + probe + " 2>/dev/null");
  EXPECT_EQ(p.status, status);
  // The first line names the error and the failing address, back-trace lines
  // follow, and an empty line ends the report.
  std::regex report("Runtime error " + std::to_string(status) +
                    " at \\$[0-9A-F]{8}\n(  \\$[0-9A-F]{8}\n)+\n");
  EXPECT_TRUE(std::regex_match(p.output, report)) << p.output;
}

INSTANTIATE_TEST_SUITE_P(Checks, RuntimeErrorReport,
                         ::testing::Values(Violation{"digit", 201}, Violation{"index", 201},
                                           Violation{"radix", 201}, Violation{"hossz", 201},
                                           Violation{"overflow", 215}),
                         [](const auto& param_info) { return std::string(param_info.param.probe); });

TEST(RuntimeErrorReport, TheFailingAddressLiesInTheProgramAndIsTheFirstTraceLine) {
  test::Process p = test::run(std::string(RUNTIME_PROBE) + " digit");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(p.output, m, std::regex("at \\$([0-9A-F]{8})\n  \\$([0-9A-F]{8})")));
  EXPECT_EQ(m[1], m[2]);
  EXPECT_NE(m[1], "00000000");
}

// The reported address must name the code whose check failed (the probe's
// main, where the checks are inlined), not the reporting routine, for every
// kind of check.
TEST(RuntimeErrorReport, TheFailingAddressNamesTheCodeThatFailed) {
  for (const char* probe : {"digit", "index", "radix", "hossz", "overflow"}) {
    SCOPED_TRACE(probe);
    test::Process p = test::run(std::string(RUNTIME_PROBE) + " " + probe + " 2>/dev/null");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(p.output, m, std::regex("at \\$([0-9A-F]{8})")));
    // One name line and one place line per function, innermost first, inlined
    // callers included; "main.cold" is main's code for unlikely paths.
    test::Process where =
        test::run("addr2line -f -C -i -e " + std::string(RUNTIME_PROBE) + " 0x" + m[1].str());
    if (where.status != 0) GTEST_SKIP() << "no addr2line here";
    std::istringstream lines(where.output);
    std::vector<std::string> names;
    for (std::string name, place; std::getline(lines, name) && std::getline(lines, place);)
      names.push_back(name);
    auto names_main = [](const std::string& n) { return n == "main" || n == "main.cold"; };
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), names_main)) << where.output;
    for (const std::string& n : names) EXPECT_EQ(n.find("run_time_error"), std::string::npos) << where.output;
  }
}

TEST(RuntimeChecks, NoViolationRunsOn) {
  test::Process p = test::run(std::string(RUNTIME_PROBE) + " none");
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.output, "no error\n");
}

TEST(RuntimeChecks, ZeroFilledStorageIsAcceptedAndValuesInRangePass) {
  aritunit::EGESZSZAM x{};  // radix field 0, outside 2..256, but never assigned
  EXPECT_EQ(x.SZAMRENDSZER, 0);
  x.SZAMRENDSZER = 256;
  x.SZAMRENDSZER = 2;
  x.HOSSZ = 256;
  x.JEGY[256] = 255;
  EXPECT_EQ(x.JEGY[256], 255);
  platform::int16 n = -32768;
  n = 32767;
  EXPECT_EQ(n, 32767);
}

TEST(RuntimeChecks, CountersSaturateInsteadOfOverflowing) {
  platform::int16 c = 32000;
  platform::saturating_add(c, 10000);
  EXPECT_EQ(c, 32767);
  c = 5;
  platform::saturating_add(c, 7);
  EXPECT_EQ(c, 12);
}

// A number right-aligned in its field, as printf's "%*ld" puts it, the field
// at most 40 wide; a longer number takes the room it needs.
TEST(Console, NumbersAreRightAlignedInTheirField) {
  for (long value : {0L, 7L, -7L, 12345L, -100000L, LONG_MIN, LONG_MAX}) {
    for (int width : {-3, 0, 1, 4, 6, 21, 40, 55}) {
      char want[64];
      std::snprintf(want, sizeof want, "%*ld", std::clamp(width, 0, 40), value);
      EXPECT_EQ(test::console_output([&] { platform::console::write_int(value, width); }), want)
          << value << " in " << width;
    }
  }
}

}  // namespace
