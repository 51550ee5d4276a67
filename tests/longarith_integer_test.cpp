// Integer values against GMP: text in every radix, the operators on random
// values of every length and sign, conversion between radices, the errors and
// what they leave, and the modules' state around a value operation.
#include <sstream>
#include <stdexcept>
#include <vector>

#include "aritunit_private.hpp"
#include "values_support.hpp"

namespace {

using longarith::Integer;
using test::Error;
using test::from_mpz;
using test::integer;
using test::power;
using test::random_value;
using test::value;

// The text of v in `radix` built with GMP: mpz_get_str up to radix 36, the
// digits as decimal numbers joined by ':' above it.
std::string gmp_text(const mpz_class& v, int radix) {
  // Radices up to 36 use GMP's own digit characters, lowercase, with a leading '-' for negatives.
  // Above 36 each digit is written as a decimal number. For example, 300 in radix 256 splits into
  // 44 and 1 and is written "1:44".
  if (radix <= 36) return v.get_str(radix);
  std::vector<std::string> digits;  // least significant first
  mpz_class m = abs(v);
  // A do-while so that zero still produces one digit, "0", instead of empty text.
  do {
    mpz_class d = m % radix;
    digits.push_back(d.get_str());
    m /= radix;
  } while (m != 0);
  // Only a negative value gets a sign. Zero is never written with '-', and no '+' is ever written.
  std::string text = v < 0 ? "-" : "";
  for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
    if (d != digits.rbegin()) text += ':';
    text += *d;
  }
  return text;
}

// Each radix from 2 to 256 checks writing, parsing back, keeping the radix, and that the parsed
// record is exactly the one the value was built with.
TEST(IntegerText, RoundTripsInEveryRadix) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix = 2; radix <= 256; ++radix) {
    for (int round = 0; round < 20; ++round) {
      const mpz_class v = random_value(rnd, radix);
      const Integer x = integer(v, radix);
      const std::string text = x.to_string();
      ASSERT_EQ(text, gmp_text(v, radix)) << "radix " << radix;
      const Integer back = Integer::parse(text, radix);
      ASSERT_EQ(value(back), v) << text << " in radix " << radix;
      ASSERT_EQ(back.radix(), radix);
      // Comparing records, not only values, shows that parsing and construction reach one normal
      // form.
      ASSERT_TRUE(test::same_record(back.record(), x.record())) << text;  // the same normal form
    }
    // The largest value, R^256 - 1.
    const mpz_class top = power(radix, 256) - 1;
    // R^256 - 1 is written with exactly 256 digits, all R-1, and must still be accepted.
    ASSERT_EQ(value(Integer::parse(gmp_text(top, radix), radix)), top) << "radix " << radix;
  }
}

TEST(IntegerText, ReadsWhatGmpReads) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  // Index d is the lowercase form of digit d, and d + 26 its uppercase form. For example, d = 10
  // gives 'a' at index 10 and 'A' at index 36.
  static const char letters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int radix = 2; radix <= 36; ++radix) {
    for (int round = 0; round < 30; ++round) {
      // Digits of either case, leading zeros now and then, an optional sign.
      std::string digits(rnd.uniform(0, 3) == 0 ? rnd.uniform(0, 20) : 0, '0');
      // At least one digit follows, so the text is never only a sign.
      for (int n = rnd.uniform(1, 256); n > 0; --n) {
        int d = rnd.uniform(0, radix - 1);
        // Only digits 10 and above have a letter, and each one is uppercased on a coin flip.
        digits += d >= 10 && rnd.uniform(0, 1) ? letters[d + 26] : letters[d];
      }
      const char* signs[] = {"", "-", "+"};
      const std::string sign = signs[rnd.uniform(0, 2)];
      mpz_class expected;
      // The sign is kept out of the text given to GMP and applied to the expected value
      // afterwards. A return of 0 means GMP accepted the digits.
      ASSERT_EQ(expected.set_str(digits, radix), 0);
      if (sign == "-") expected = -expected;
      const Integer x = Integer::parse(sign + digits, radix);
      ASSERT_EQ(value(x), expected) << sign + digits << " in radix " << radix;
      // Writing back must give GMP's form: lowercase, without the leading zeros or a '+'.
      ASSERT_EQ(x.to_string(), expected.get_str(radix));
    }
  }
}

TEST(IntegerText, NormalForms) {
  struct Case {
    const char* text;
    int radix;
    const char* written;
  };
  // Above radix 36 a digit is a decimal number even when it is one group, such as "99" in radix
  // 100 or "36" in radix 37. Zero digits before the first nonzero one vanish, as do zeros written
  // inside a group, such as "000".
  const Case cases[] = {
      {"0", 10, "0"},          {"-0", 10, "0"},           {"+0", 10, "0"},   {"000123", 10, "123"},
      {"-007", 8, "-7"},       {"+FF", 16, "ff"},         {"Zz", 36, "zz"},  {"255:255", 256, "255:255"},
      {"0:0:1:0", 256, "1:0"}, {"-000:5", 100, "-5"},     {"99", 100, "99"}, {"36", 37, "36"},
      {"1:0", 37, "1:0"},      {"-1:2:3", 200, "-1:2:3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Integer::parse(c.text, c.radix).to_string(), c.written) << c.text;
  // 65535 in radix 256; leading zeros do not count against the 256 digits.
  EXPECT_EQ(value(Integer::parse("255:255", 256)), 65535);
  // A thousand leading zeros parse, since only digits from the first nonzero one count toward the
  // limit.
  EXPECT_EQ(value(Integer::parse(std::string(1000, '0') + "1", 10)), 1);
  std::ostringstream out;
  // Streaming writes to_string(): 300 = 1·256 + 44 gives "1:44".
  out << Integer(-255, 16) << ' ' << Integer(300, 256);
  EXPECT_EQ(out.str(), "-ff 1:44");
}

TEST(IntegerText, BadTextSaysWhatAndWhere) {
  struct Case {
    std::string text;
    int radix;
    // Matched as a substring of the thrown message, so the cases pin the wording of what and where
    // but not the whole message.
    std::string message;  // a part of the message
  };
  // Positions are 0-based character offsets into the whole text, the sign included. A digit group
  // is reported at its first character, as 256 is at offset 3 in "-1:256". A too-large group is
  // quoted as written, leading zeros and all.
  const Case cases[] = {
      {"", 10, "empty number at position 0"},
      {"-", 10, "empty number at position 1"},
      {"+", 37, "empty number at position 1"},
      {"12x4", 10, "invalid character 'x' at position 2 for radix 10"},
      {"19", 9, "invalid character '9' at position 1 for radix 9"},
      {" 1", 10, "invalid character ' ' at position 0"},
      {"1 ", 10, "invalid character ' ' at position 1"},
      {"--1", 10, "invalid character '-' at position 1"},
      {"0x10", 16, "invalid character 'x' at position 1"},
      {"1_000", 10, "invalid character '_' at position 1"},
      {"1.5", 10, "invalid character '.' at position 1"},
      {std::string("1\0", 2), 10, "invalid character '\\x00' at position 1"},
      {"\xc3\xa9", 10, "invalid character '\\xc3' at position 0"},
      {"1:2", 36, "invalid character ':' at position 1"},
      {"a", 100, "invalid character 'a' at position 0"},
      {"1::2", 100, "invalid character ':' at position 2"},
      {":1", 100, "invalid character ':' at position 0"},
      {"1:", 100, "missing digit at the end, position 2"},
      {"-1:256", 256, "digit 256 at position 3 is not below the radix 256"},
      {"1:00040", 40, "digit 00040 at position 2 is not below the radix 40"},
      {"99999999999999999999", 37, "digit 99 at position 0 is not below the radix 37"},
      {"1 :2", 100, "invalid character ' ' at position 1"},
  };
  for (const Case& c : cases) test::expect_bad_text<Integer>(c.text, c.radix, c.message);
  // Radices outside 2 to 256 are refused alike by parsing, by construction and by conversion.
  for (int radix : {0, 1, 257, -10}) {
    EXPECT_THROW(Integer::parse("1", radix), std::invalid_argument) << radix;
    EXPECT_THROW(Integer(1, radix), std::invalid_argument) << radix;
    EXPECT_THROW(Integer(1).in_radix(radix), std::invalid_argument) << radix;
  }
  // 257 digits are too many; bad text after them is still reported as such.
  EXPECT_THROW(Integer::parse("1" + std::string(256, '0'), 10), std::overflow_error);
  // The bad character after an overlong run must still be reported as invalid text. The whole text
  // is therefore checked before its length can raise the overflow.
  EXPECT_THROW(Integer::parse("1" + std::string(256, '0') + "x", 10), std::invalid_argument);
  // Exactly 256 digits, the largest radix-10 value, still fit.
  EXPECT_NO_THROW(Integer::parse(std::string(256, '9'), 10));
}

TEST(IntegerValues, FromMachineIntegersAndRecords) {
  EXPECT_EQ(Integer().to_string(), "0");
  EXPECT_EQ(Integer().radix(), 10);
  // LLONG_MIN has no positive counterpart in long long, so this checks that its magnitude survives
  // construction.
  EXPECT_EQ(value(Integer(LLONG_MIN, 2)), mpz_class("-9223372036854775808"));
  EXPECT_EQ(value(Integer(LLONG_MAX, 256)), mpz_class("9223372036854775807"));
  EXPECT_EQ(Integer(-1, 3).to_string(), "-1");

  // A record is brought to normal form: leading zeros, junk above HOSSZ, a
  // negative zero.
  aritunit::EGESZSZAM r = test::make(10, {0, 0, 4, 2}, aritunit::NEG, 7);
  const Integer x(r);
  EXPECT_EQ(x.to_string(), "-42");
  EXPECT_EQ(x.record().HOSSZ, 1);
  EXPECT_EQ(x.record().JEGY[2], 0);
  // A zero with the negative sign becomes POZ, so zero has only one record.
  EXPECT_EQ(Integer(test::make(16, {0, 0}, aritunit::NEG)).record().ELOJEL, aritunit::POZ);

  // What the modules would not take as an operand.
  aritunit::EGESZSZAM digit_too_big = test::make(10, {1, 0});
  digit_too_big.JEGY[0] = 10;
  aritunit::EGESZSZAM too_long = test::make(2, {1});
  too_long.HOSSZ = 256;
  for (const aritunit::EGESZSZAM& bad : {aritunit::EGESZSZAM{}, digit_too_big, too_long})
    EXPECT_THROW(Integer{bad}, std::invalid_argument);
}

// Each instance runs with one radix. limit is R^256, the first magnitude a value of that radix
// cannot hold.
class IntegerOperators : public ::testing::TestWithParam<int> {
 protected:
  test::Random rnd;
  const int radix = GetParam();
  // Computed from GetParam() again rather than from radix, so it does not rely on member order.
  const mpz_class limit = power(GetParam(), 256);
};

// Every operator on random values against GMP; a result of R^256 or more
// throws std::overflow_error and changes neither operand.
TEST_P(IntegerOperators, AgreeWithGmp) {
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int round = 0; round < 400; ++round) {
    const mpz_class u = random_value(rnd, radix), v = random_value(rnd, radix);
    const Integer a = integer(u, radix), b = integer(v, radix);
    // Snapshots taken before any operator runs, compared at the end to show that no operator,
    // thrown or not, changed an operand.
    const aritunit::EGESZSZAM a0 = a.record(), b0 = b.record();
    struct Row {
      char op;
      Integer (*ours)(const Integer&, const Integer&);
      mpz_class exact;
    };
    const Row rows[] = {
        {'+', [](const Integer& x, const Integer& y) { return x + y; }, u + v},
        {'-', [](const Integer& x, const Integer& y) { return x - y; }, u - v},
        {'*', [](const Integer& x, const Integer& y) { return x * y; }, u * v},
    };
    for (const Row& row : rows) {
      // A result below R^256 in magnitude must match GMP and keep the operands' radix. Any larger
      // result must throw instead.
      if (abs(row.exact) < limit) {
        const Integer r = row.ours(a, b);
        ASSERT_TRUE(test::holds(r.record(), row.exact)) << u << ' ' << row.op << ' ' << v;
        ASSERT_EQ(r.radix(), radix);
      } else {
        ASSERT_THROW(row.ours(a, b), std::overflow_error) << u << ' ' << row.op << ' ' << v;
      }
    }
    if (v != 0) {
      mpz_class q, r;
      // mpz_tdiv_qr truncates the quotient toward zero, and the remainder takes the dividend's
      // sign, which is the rule the division operators are held to.
      mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      ASSERT_TRUE(test::holds((a / b).record(), q)) << u << " / " << v;
      ASSERT_TRUE(test::holds((a % b).record(), r)) << u << " % " << v;
    }
    ASSERT_TRUE(test::holds((-a).record(), -u));
    ASSERT_EQ(a == b, u == v);
    ASSERT_EQ((a <=> b) < 0, u < v) << u << " <=> " << v;
    ASSERT_EQ((a <=> b) > 0, u > v) << u << " <=> " << v;
    // A freshly built Integer of the same value and radix must compare equal.
    ASSERT_TRUE(a == integer(u, radix));
    ASSERT_TRUE(test::same_record(a.record(), a0) && test::same_record(b.record(), b0));
  }
}

// The chain gives 1000 + 24 - 4 = 1020, then · -3 = -3060. Dividing by 7 truncates to -437, and %
// 100 leaves -37, the dividend's sign.
TEST_P(IntegerOperators, CompoundAssignment) {
  Integer x(1000, radix);
  x += Integer(24, radix);
  x -= Integer(4, radix);
  x *= Integer(-3, radix);
  x /= Integer(7, radix);
  EXPECT_EQ(value(x), -3060 / 7);
  x %= Integer(100, radix);
  EXPECT_EQ(value(x), -(3060 / 7) % 100);
}

// The instances cover the smallest radix, small and common ones, and the two largest.
INSTANTIATE_TEST_SUITE_P(Radices, IntegerOperators, ::testing::Values(2, 3, 10, 16, 255, 256));

TEST(IntegerDivision, TruncatesTowardZero) {
  struct Case {
    long long a, b, q, r;
  };
  // In every case the quotient truncates toward zero and the remainder carries the dividend's
  // sign. For example, -7 / 2 gives -3 remainder -1, and 7 / -2 gives -3 remainder 1.
  for (const Case& c : {Case{7, 2, 3, 1}, Case{-7, 2, -3, -1}, Case{7, -2, -3, 1}, Case{-7, -2, 3, -1},
                        Case{-6, 2, -3, 0}, Case{4, 5, 0, 4}, Case{0, -5, 0, 0}}) {
    EXPECT_EQ((Integer(c.a) / Integer(c.b)).to_string(), std::to_string(c.q)) << c.a << " / " << c.b;
    EXPECT_EQ((Integer(c.a) % Integer(c.b)).to_string(), std::to_string(c.r)) << c.a << " % " << c.b;
  }
  EXPECT_EQ((-Integer(0)).to_string(), "0");
  EXPECT_EQ(Integer(5) - Integer(5), Integer(0));
}

TEST(IntegerErrors, ThrowAndLeaveTheOperands) {
  // top is 10^256 - 1, the largest radix-10 value, so adding 1 or doubling it cannot fit.
  const Integer top = integer(power(10, 256) - 1, 10), one(1), zero(0), hex(12, 16);
  struct Case {
    const char* what;
    Integer (*run)(const Integer&, const Integer&);
    // References to the locals above, which outlive the case table.
    const Integer& a;
    const Integer& b;
    Error error;
  };
  const Case cases[] = {
      {"sum past 256 digits", [](const Integer& x, const Integer& y) { return x + y; }, top, one,
       Error::overflow},
      {"difference past 256 digits", [](const Integer& x, const Integer& y) { return -x - y; }, top, one,
       Error::overflow},
      {"product past 256 digits", [](const Integer& x, const Integer& y) { return x * (y + y); }, top, one,
       Error::overflow},
      {"quotient by zero", [](const Integer& x, const Integer& y) { return x / y; }, top, zero,
       Error::domain},
      {"remainder by zero", [](const Integer& x, const Integer& y) { return x % y; }, one, zero,
       Error::domain},
      {"zero by zero", [](const Integer& x, const Integer& y) { return x / y; }, zero, zero, Error::domain},
      {"sum of radices 10 and 16", [](const Integer& x, const Integer& y) { return x + y; }, one, hex,
       Error::invalid},
      {"difference of radices 16 and 10", [](const Integer& x, const Integer& y) { return x - y; }, hex, one,
       Error::invalid},
      {"product of radices 10 and 16", [](const Integer& x, const Integer& y) { return x * y; }, one, hex,
       Error::invalid},
      {"quotient of radices 10 and 16", [](const Integer& x, const Integer& y) { return x / y; }, one, hex,
       Error::invalid},
      {"remainder of radices 16 and 10", [](const Integer& x, const Integer& y) { return x % y; }, hex, one,
       Error::invalid},
  };
  for (const Case& c : cases) {
    const aritunit::EGESZSZAM a0 = c.a.record(), b0 = c.b.record();
    test::expect_error(
        c.error, [&] { (void)c.run(c.a, c.b); }, c.what);
    // The snapshots show that a failed operation leaves both operands as they were.
    EXPECT_TRUE(test::same_record(c.a.record(), a0) && test::same_record(c.b.record(), b0)) << c.what;
  }
}

TEST(IntegerRadix, ConvertsBetweenRandomRadices) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int round = 0; round < 600; ++round) {
    const int from = rnd.uniform(2, 256), to = rnd.uniform(2, 256);
    const mpz_class v = random_value(rnd, from);
    const Integer x = integer(v, from);
    // A value converts only if its magnitude is below to^256, otherwise conversion must throw.
    if (abs(v) < power(to, 256)) {
      const Integer y = x.in_radix(to);
      ASSERT_EQ(y.radix(), to);
      ASSERT_TRUE(test::holds(y.record(), v)) << v << " from " << from << " to " << to;
      // The converted value must still compare equal to the original across the two radices.
      ASSERT_TRUE(y == x);
    } else {
      ASSERT_THROW(x.in_radix(to), std::overflow_error) << v << " from " << from << " to " << to;
    }
  }
  // The edges: R^256 - 1 of radix 16 is 2^1024 - 1, 1024 binary digits.
  EXPECT_THROW(integer(power(16, 256) - 1, 16).in_radix(2), std::overflow_error);
  // 2^256 - 1 fills 256 binary digits and needs only 64 hexadecimal ones.
  EXPECT_EQ(value(integer(power(2, 256) - 1, 2).in_radix(16)), power(2, 256) - 1);
  EXPECT_EQ(Integer(0, 7).in_radix(256).to_string(), "0");
}

// Text in a radix other than the value's: any number of digits, an overflow
// only when the value needs more than 256 digits in its own radix.
TEST(IntegerRadix, TextInAnotherRadixReadsAndWritesWithoutALengthLimit) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int round = 0; round < 600; ++round) {
    // One round in four writes in binary, the radix that gives the longest text.
    const int radix = rnd.uniform(2, 256), shown = rnd.uniform(0, 3) == 0 ? 2 : rnd.uniform(2, 256);
    const mpz_class v = random_value(rnd, radix);
    const Integer x = integer(v, radix);
    const std::string text = x.to_string(shown);
    ASSERT_EQ(text, gmp_text(v, shown)) << "radix " << radix << " shown in " << shown;
    // The text's radix is given first, then the radix the value is stored in.
    const Integer back = Integer::parse(text, shown, radix);
    ASSERT_EQ(back.radix(), radix);
    ASSERT_TRUE(test::same_record(back.record(), x.record())) << text << " in radix " << shown;
  }
  // The largest radix-256 value is 617 decimal digits; one more is too long.
  const mpz_class top = power(256, 256) - 1;
  EXPECT_EQ(integer(top, 256).to_string(10), top.get_str());
  EXPECT_EQ(value(Integer::parse(top.get_str(), 10, 256)), top);
  EXPECT_EQ(value(Integer::parse("-" + std::string(700, '0') + top.get_str(), 10, 256)), -top);
  // 256^256 needs 257 digits in radix 256.
  EXPECT_THROW(Integer::parse(mpz_class(top + 1).get_str(), 10, 256), std::overflow_error);
  // 5000 binary ones is 2^5000 - 1, far past 2^2048.
  EXPECT_THROW(Integer::parse(std::string(5000, '1'), 2, 256), std::overflow_error);
  // The text is long enough to overflow, but its bad character must be reported first.
  EXPECT_THROW(Integer::parse(std::string(3000, 'z') + "!", 36, 256),
               std::invalid_argument);  // bad text first
  EXPECT_THROW(Integer::parse("1", 10, 257), std::invalid_argument);
  EXPECT_THROW(Integer(5).to_string(1), std::invalid_argument);
}

// Values of different radices compare by value: the one of the smaller radix
// is brought to the larger, where it always fits.
TEST(IntegerRadix, ComparesAcrossRadices) {
  EXPECT_EQ(Integer(12, 10), Integer(12, 16));
  EXPECT_NE(Integer(12, 10), Integer(13, 16));
  // 2^256 - 1 is exactly 256 binary ones. 2^256 is 256^32 and fits easily in radix 256.
  const Integer binary = integer(power(2, 256) - 1, 2);  // 256 binary digits
  const Integer bytes = integer(power(2, 256), 256);
  EXPECT_LT(binary, bytes);
  EXPECT_GT(bytes, binary);
  EXPECT_GT(-binary, -bytes);
  // 2^1020 = 16^255 is the largest power of 16 that fits in 256 hexadecimal digits. It must equal
  // the same value held in radix 256.
  EXPECT_EQ(integer(power(2, 1020), 256), integer(power(16, 255), 16));
  EXPECT_NE(integer(power(2, 1020), 256), integer(power(16, 255) - 1, 16));
}

// A value operation starts this thread's modules if nobody has, and neither
// depends on nor changes what procedural calls left in the modules' state.
TEST(IntegerModules, OperationsLeaveTheProceduralStateAlone) {
  // Both modules are started and their globals set to values an operation would not leave itself.
  aritunit::INICIALIZALAS();
  raciona5::INICIALIZALAS();
  aritunit::TULCSORDULT = true;
  raciona5::KEREKITES = true;
  aritunit::PLUSZ = 123;
  aritunit::SZOR = 456;
  aritunit::PONTOSSAG = 200;
  // The product (10^200 + 17)(10^55 - 3) is below 10^256, so it fits. a · a, near 10^400, cannot.
  const Integer a = integer(power(10, 200) + 17, 10), b = integer(power(10, 55) - 3, 10);
  EXPECT_EQ(value(a * b), (power(10, 200) + 17) * (power(10, 55) - 3));
  EXPECT_EQ(value(a / b), (power(10, 200) + 17) / (power(10, 55) - 3));
  EXPECT_EQ(value(a - b), power(10, 200) + 20 - power(10, 55));
  EXPECT_THROW(a * a, std::overflow_error);
  EXPECT_TRUE(aritunit::TULCSORDULT);
  EXPECT_TRUE(raciona5::KEREKITES);
  EXPECT_EQ(aritunit::PLUSZ, 123);
  EXPECT_EQ(aritunit::SZOR, 456);
  EXPECT_EQ(aritunit::PONTOSSAG, 200);
  // Together with the checks above, this shows an operation leaves the flag at whatever value it
  // found, false as well as true.
  aritunit::TULCSORDULT = false;
  (void)(a + b);
  EXPECT_FALSE(aritunit::TULCSORDULT);
}

}  // namespace
