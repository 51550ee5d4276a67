// longcalc as its users run it: scripts through standard input, texts with
// -e, files; what it prints, the messages on standard error and the exit
// status. Each case runs the real program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Declared here so that posix_spawn can hand the test's own environment to the child.
extern char** environ;

namespace {

// What one run of the program gave: its standard output and standard error as raw text, and its
// exit status.
struct Outcome {
  std::string out, err;
  int status;
};

// Reads the whole file in binary mode, so carriage returns and bytes that are not text reach the
// comparison unchanged; a file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs longcalc with `args` and `input` on standard input.
Outcome longcalc(const std::vector<std::string>& args, const std::string& input = "") {
  // The directory name carries the process id, so test processes running side by side do not share
  // files; runs within one process reuse it one after another, and it is removed after each run.
  const auto dir = std::filesystem::temp_directory_path() / ("longcalc_test." + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string in = dir / "in", out = dir / "out", err = dir / "err";
  // The temporary stream is flushed and closed at the end of this statement, so the whole input is
  // on disk before the child starts.
  std::ofstream(in, std::ios::binary) << input;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The child's descriptors 0, 1 and 2 are files rather than pipes, so the parent can simply wait
  // for the child and read its output afterwards.
  posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // argv[0] is the program path itself; the const_cast is there only because posix_spawn takes
  // non-const argument pointers.
  std::vector<char*> argv{const_cast<char*>(LONGCALC)};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // posix_spawn needs a null pointer to end the argument list.
  argv.push_back(nullptr);
  pid_t pid;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  EXPECT_EQ(posix_spawn(&pid, LONGCALC, &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal";
  // WEXITSTATUS is meaningful only when the child exited normally, which the check above reports.
  Outcome r{slurp(out), slurp(err), WEXITSTATUS(status)};
  std::filesystem::remove_all(dir);
  return r;
}

// One script fed through standard input, with the exact standard output, standard error and exit
// status it must give.
struct Case {
  const char* name;
  std::string script, out, err;
  int status;
};

// gtest calls this to print a failing parameter, so a failure shows the case's name instead of a
// dump of its strings.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Scripts : public ::testing::TestWithParam<Case> {};

// Each case runs in a fresh process, so variables and settings never carry over from one case to
// the next.
TEST_P(Scripts, PrintWhatTheyShould) {
  const Case& c = GetParam();
  const Outcome r = longcalc({}, c.script);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
}

// Error lines read "longcalc: line:column: message". A failed statement does not stop the lines
// after it, and the status is 1 once any statement has failed.
const Case scripts[] = {
    {"Precedence", "1 + 2 * 3\n(1 + 2) * 3\n2 ^ 3 ^ 2\n-2 ^ 2\n2 ^ -2\n0 ^ 0\n(-1/2) ^ 3\n-3 - -3\n+5\n",
     "7\n9\n512\n-4\n1/4\n1\n-1/8\n0\n5\n", "", 0},
    {"DivisionAndRemainder", "7 / 2\n6 / 4\n-7 // 2\n-7 % 2\n7 % -2\n7 // -2\n1/3 + 1/6\n(2/3) / (4/9)\n",
     "7/2\n3/2\n-3\n-1\n1\n-3\n1/2\n3/2\n", "", 0},
    {"Comparisons", "3 < 4; 4 <= 3; 2 == 4/2; 1 != 1; 5 > 5; 5 >= 5\n-1/3 < -1/4\n(1 < 2) < 3\n",
     "1\n0\n1\n0\n0\n1\n1\n1\n", "", 0},
    {"Functions",
     "abs(-3/4)\ngcd(12, -18)\ngcd(0, 0)\nlcm(-4, 6)\nisqrt(99)\nnum(6/4)\nden(-6/4)\n"
     "floor(-7/2); ceil(-7/2); trunc(-7/2); floor(7/2); ceil(7/2); trunc(7/2); floor(5)\n",
     "3/4\n6\n0\n12\n9\n3\n2\n-4\n-3\n-3\n3\n4\n3\n5\n", "", 0},
    {"Literals", "16#ff + 1\n2#1011\n256#1:0:255\n1.25\n16#0.8\n0.1 + 0.2 == 0.3\n007\n",
     "256\n11\n65791\n5/4\n1/2\n1\n7\n", "", 0},
    {"InputBase", "ibase = 16\n0ff\nff = 3\nff\n10\n10#10\nibase = 10\n10\nibase\n",
     "255\n3\n16\n10\n10\n10\n", "", 0},
    {"OutputBaseAndScale",
     "obase = 16; 255; -255\nobase = 100; 12345\nobase = 2; 5/3\nobase = 10; scale = "
     "5\n1/3\n-2/3\n-1/300000\n7\n"
     "22/7\nscale\n",
     "ff\n-ff\n1:23:45\n101/11\n0.33333\n-0.66666\n0.00000\n7\n3.14285\n5\n", "", 0},
    {"LongOutputHasNoLimit", "obase = 2; 2^255\n", "1" + std::string(255, '0') + "\n", "", 0},
    {"VariablesAndAssignment", "a = 5\na * a\na = a + 1; a\n_x9 = 2; _x9\n", "25\n6\n2\n", "", 0},
    {"WorkingRadix", "x = 1/3\ny = 7^255\nradix = 7\nx\ny == 7^255\nradix\nradix = 2\nradix\nx\n",
     "1/3\n1\n7\n7\n1/3\n", "longcalc: 7:7: radix 2: 'y' does not fit in 256 digits there\n", 1},
    {"LimitCountsInTheWorkingRadix", "radix = 2\n2^255\n2^256\n",
     "57896044618658097711785492504343953926634992332820282019728792003956564819968\n",
     "longcalc: 3:2: the result needs more than 256 digits\n", 1},
    {"CutValuesAreMarked",
     "big = 1/7^200 + 1/3\nt = big * big\nscale = 10\nt\nt - t\nnum(t) > 0\nbig\nu = t * 0; u\n",
     "~0.1111111111\n~0\n~1\n0.3333333333\n~0\n", "", 0},
    {"Steps", "steps = 1\n2 + 3\n123 * 45\nx = 10^40\nsteps = 0\n1 + 1\n",
     "5\nsteps: additions 0, multiplications 0\n5535\nsteps: additions 6, multiplications 16\n2\n", "", 0},
    {"LayoutAndComments",
     "(1 + # a comment\n 2)\r\n3; 4 # done\r\n\n;;\n  # only a comment\ngcd(\n12,\n18\n)\n", "3\n3\n4\n6\n",
     "", 0},
    {"QuitEndsWithTheStatusSoFar", "1\nquit\n2\n", "1\n", "", 0},
    {"QuitAfterAnError", "1/0; quit; 2\n", "", "longcalc: 1:2: division by zero\n", 1},

    // Errors: the message, where it points, and the statements around it stand.
    {"BadCharacter", "1 $ 2\n3\n", "3\n", "longcalc: 1:3: unexpected character '$'\n", 1},
    {"UpperCase", "X\n", "", "longcalc: 1:1: unexpected character 'X' (names are lower case)\n", 1},
    {"UnknownName", "x + 1\n", "", "longcalc: 1:1: unknown name 'x'\n", 1},
    {"DivisionByZero", "1/0\n5 // 0\n5 % 0\n0^-1\n(1/2) / 0\n", "",
     "longcalc: 1:2: division by zero\nlongcalc: 2:3: division by zero\nlongcalc: 3:3: division by zero\n"
     "longcalc: 4:2: division by zero\nlongcalc: 5:7: division by zero\n",
     1},
    {"TooLong", "2^1000\n10^255 * 10\n10^255\n", "1" + std::string(255, '0') + "\n",
     "longcalc: 1:2: the result needs more than 256 digits\nlongcalc: 2:8: the result needs more than 256 "
     "digits\n",
     1},
    {"IntegerOperatorsOnFractions", "1/2 // 1\n3 % (1/2)\ngcd(1/2, 1)\nisqrt(1/2)\n2 ^ (1/2)\n", "",
     "longcalc: 1:5: '//' needs integers\nlongcalc: 2:3: '%' needs integers\nlongcalc: 3:1: gcd needs "
     "integers\n"
     "longcalc: 4:1: isqrt needs an integer\nlongcalc: 5:3: '^' needs an integer exponent\n",
     1},
    {"SettingsOutOfRange", "ibase = 1\nobase = 257\nradix = 3/2\nscale = -1\nsteps = 2\n300#1\n1#0\nibase\n",
     "10\n",
     "longcalc: 1:7: ibase must be an integer from 2 to 256\nlongcalc: 2:7: obase must be an integer from 2 "
     "to 256\n"
     "longcalc: 3:7: radix must be an integer from 2 to 256\nlongcalc: 4:7: scale must be an integer from 0 "
     "to 1000000\n"
     "longcalc: 5:7: steps must be an integer from 0 to 1\nlongcalc: 6:1: radix 300 is outside 2 to 256\n"
     "longcalc: 7:1: radix 1 is outside 2 to 256\n",
     1},
    {"BadLiterals", "12a\n16#\n2#102\n256#1:256\n1.2.3\n", "",
     "longcalc: 1:3: bad number: invalid character 'a' for radix 10\nlongcalc: 2:4: missing digits after "
     "'16#'\n"
     "longcalc: 3:5: bad number: invalid character '2' for radix 2\n"
     "longcalc: 4:7: bad number: digit 256 is not below the radix 256\n"
     "longcalc: 5:4: bad number: invalid character '.' for radix 10\n",
     1},
    {"Syntax", "1 2\n1 +\n1 < 2 < 3\n)\n(1 + 2\n\n3\n", "",
     "longcalc: 1:3: expected an operator or the end of the statement, found '2'\n"
     "longcalc: 2:4: expected a number, a name or '(', found the end of the line\n"
     "longcalc: 3:7: comparisons do not chain: use parentheses\n"
     "longcalc: 4:1: expected a number, a name or '(', found ')'\n"
     "longcalc: 7:1: expected ')', found '3'\n",
     1},
    {"Functions misused", "gcd(1)\nfoo(1)\nabs = 2\nabs\nquit = 1\nx = 1; x(2)\nisqrt(-4)\n", "",
     "longcalc: 1:1: gcd takes two arguments\nlongcalc: 2:1: unknown function 'foo'\n"
     "longcalc: 3:1: 'abs' is a function\nlongcalc: 4:1: 'abs' is a function: write abs(...)\n"
     "longcalc: 5:1: 'quit' ends the program and cannot be assigned\nlongcalc: 6:8: 'x' is not a function\n"
     "longcalc: 7:1: isqrt of a negative number\n",
     1},
    {"FirstErrorInReadingOrder", "y + $\n$ + y\n1/0 + $\n(1/2) // y\ngcd(1/2, y)\n(1/0\n", "",
     "longcalc: 1:1: unknown name 'y'\n"
     "longcalc: 2:1: unexpected character '$'\n"
     "longcalc: 3:2: division by zero\n"
     "longcalc: 4:7: '//' needs integers\n"
     "longcalc: 5:1: gcd needs integers\n"
     "longcalc: 6:3: division by zero\n",
     1},
    {"FailedStatementHasNoEffect",
     "x = 1; x = 1/0; x\nscale = 2 $\nscale\nx = 2 2\nx\nscale = -1 $\nradix = 2 $\nradix\n", "1\n0\n1\n10\n",
     "longcalc: 1:13: division by zero\nlongcalc: 2:11: unexpected character '$'\n"
     "longcalc: 4:7: expected an operator or the end of the statement, found '2'\n"
     "longcalc: 6:7: scale must be an integer from 0 to 1000000\nlongcalc: 7:11: unexpected character '$'\n",
     1},
    {"ColumnsCountCharacters", "é; 1/0\n", "",
     "longcalc: 1:1: unexpected character 'é'\nlongcalc: 1:5: division by zero\n", 1},
    {"BytesThatAreNotText", "1 + \xff\n2 # \x01\n3\n", "3\n",
     "longcalc: 1:5: bytes that are not text (0xff)\nlongcalc: 2:5: bytes that are not text (0x01)\n", 1},
};

// gtest parameter names may hold only letters, digits and underscores, so spaces are dropped:
// "Functions misused" becomes "Functionsmisused".
std::string case_name(const ::testing::TestParamInfo<Case>& c) {
  std::string n = c.param.name;
  std::erase(n, ' ');
  return n;
}

INSTANTIATE_TEST_SUITE_P(Longcalc, Scripts, ::testing::ValuesIn(scripts), case_name);

// Nesting is checked while parsing, never by running out of stack: 1,000
// levels of parentheses, signs, powers or calls are fine, one more is an
// error at the token that opens it.
TEST(Limits, NestingDeeperThan1000IsAnError) {
  // n opening parentheses, the literal 1, and n closing ones: parens(1001) puts its 1001st '(' at
  // column 1001, where the error is expected.
  const auto parens = [](int n) { return std::string(n, '(') + "1" + std::string(n, ')') + "\n"; };
  std::string powers = "2";
  // '^' groups to the right, so each "^1" opens one more level. In "2^1^1...", the k-th '^' sits
  // at column 2k, so the 1001st is at column 2002.
  for (int i = 0; i < 1001; ++i) powers += "^1";
  std::string calls;
  for (int i = 0; i < 1001; ++i) calls += "abs(";
  calls += '1';
  calls.append(1001, ')');
  calls += '\n';
  const Outcome r = longcalc({}, parens(1000) + parens(1001) + std::string(1000, '-') + "1\n" +
                                     std::string(1001, '-') + "1\n" + powers + "\n" + calls);
  EXPECT_EQ(r.out, "1\n1\n");
  EXPECT_EQ(r.err,
            "longcalc: 2:1001: nesting deeper than 1000 levels\n"
            "longcalc: 4:1001: nesting deeper than 1000 levels\n"
            "longcalc: 5:2002: nesting deeper than 1000 levels\n"
            "longcalc: 6:4004: nesting deeper than 1000 levels\n");
  EXPECT_EQ(r.status, 1);
}

// A line of more than 1 MiB is reported and skipped, with the statement it
// belongs to; the lines after it run. A line of exactly 1 MiB is read.
TEST(Limits, LineLongerThan1MiB) {
  // Exactly 2^20 bytes starting with '#', so the line is read in full as a comment and prints
  // nothing; over is one byte longer.
  std::string full(1 << 20, 'x');
  full[0] = '#';
  const std::string over = full + "x";
  const Outcome r = longcalc({}, "1\n" + full + "\n" + over + "\n(2 +\n" + over + "\n3)\n4\n" + over);
  EXPECT_EQ(r.out, "1\n4\n");
  EXPECT_EQ(r.err,
            "longcalc: 3:1: line longer than 1 MiB\nlongcalc: 5:1: line longer than 1 MiB\n"
            "longcalc: 6:2: expected an operator or the end of the statement, found ')'\n"
            "longcalc: 8:1: line longer than 1 MiB\n");
  EXPECT_EQ(r.status, 1);
}

// Its directory prefix differs from the one longcalc() uses, so removing either directory leaves
// the other in place.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("longcalc_files." + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Writes text to a file in the fixture's directory and returns its path, ready to pass as an
  // argument.
  std::string file(const std::string& name, const std::string& text) {
    const std::string path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(Files, RunInOrderWithTextsAndShareVariables) {
  const std::string a = file("a.lc", "x = 6\nx * 7\n"), b = file("b.lc", "y = x + 1\n\n  y / 0\n");
  // Arguments run in order and share variables: a sets x = 6 and prints 42; the text makes x 7; b
  // sets y = 8 and fails at 3:5, reported with the file name; the next text prints 1 and fails at
  // 2:3 with no name; the last prints 8.
  const Outcome r = longcalc({a, "-e", "x = x + 1; x", b, "-e", "1\n2 $", "-e", "y"});
  EXPECT_EQ(r.out, "42\n7\n1\n8\n");
  EXPECT_EQ(r.err, "longcalc: " + b + ":3:5: division by zero\nlongcalc: 2:3: unexpected character '$'\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(Files, QuitInAFileEndsTheRun) {
  const std::string a = file("a.lc", "1\nquit\n2\n");
  // quit inside a file also skips the later arguments, and the status stays 0 because no statement
  // failed.
  const Outcome r = longcalc({"-e", "0", a, "-e", "3"});
  EXPECT_EQ(r.out, "0\n1\n");
  EXPECT_EQ(r.status, 0);
}

TEST_F(Files, AFileThatCannotBeReadRunsNothing) {
  const std::string a = file("a.lc", "1\n");
  const std::string missing = (dir_ / "missing.lc").string();
  // Nothing runs, not even the readable file named first, and the status is 2, which sets a
  // failure to read apart from a failing statement (1).
  Outcome r = longcalc({a, missing});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "longcalc: " + missing + ": cannot read: No such file or directory\n");
  EXPECT_EQ(r.status, 2);
  // A directory as the argument fails the same way, with the system's message for it.
  r = longcalc({dir_.string()});
  EXPECT_EQ(r.err, "longcalc: " + dir_.string() + ": cannot read: Is a directory\n");
  EXPECT_EQ(r.status, 2);
}

TEST(CommandLine, UsageVersionAndBadOptions) {
  // Help goes to standard output with status 0, while a bad option, or -e with no text after it,
  // prints the usage on standard error with status 2.
  Outcome r = longcalc({"--help"});
  EXPECT_EQ(r.out.rfind("Usage: longcalc", 0), 0u) << r.out;
  EXPECT_EQ(r.status, 0);
  r = longcalc({"--version"});
  EXPECT_EQ(r.out, "longcalc 1.0.0\n");
  EXPECT_EQ(r.status, 0);
  for (const auto& args : {std::vector<std::string>{"-x"}, {"-e"}, {"--bad", "-e", "1"}}) {
    r = longcalc(args);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Usage: longcalc"), std::string::npos);
    EXPECT_EQ(r.status, 2);
  }
  // "-" is standard input, "--" ends the options.
  r = longcalc({"-e", "1", "-", "--", "-e"}, "2\n");
  EXPECT_EQ(r.err, "longcalc: -e: cannot read: No such file or directory\n");
  EXPECT_EQ(r.status, 2);
  // "-" reads standard input at its place among the arguments, so 2 is printed after the text's 1.
  r = longcalc({"-e", "1", "-"}, "2\n");
  EXPECT_EQ(r.out, "1\n2\n");
}

}  // namespace
