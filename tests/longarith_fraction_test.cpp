// Fraction values against GMP's rationals: the four operations (exact while
// numerator and denominator fit in 256 digits, cut and marked inexact when they
// do not), comparison, lowest terms, text, positional digits in any radix, and
// the errors.
#include <stdexcept>
#include <utility>
#include <vector>

#include "values_support.hpp"

namespace {

using longarith::Fraction;
using longarith::Integer;
using test::Error;
using test::from_mpz;
using test::power;
using test::value;

using test::fraction_of;
using test::rational;

// mpz_sizeinbase gives 1 for zero, so zero is counted here as having no digits.
int digit_count(const mpz_class& v, int radix) {
  return v == 0 ? 0 : static_cast<int>(mpz_sizeinbase(v.get_mpz_t(), radix));
}

// mpz_sizeinbase may say one digit too many outside the powers of two.
int exact_digit_count(const mpz_class& v, int radix) {
  int n = digit_count(v, radix);
  // If |v| is below R^(n-1), the estimate was one too high. For v = 99, a count of 3 drops to 2,
  // since 99 < 10^2.
  return n > 0 && abs(v) < power(radix, static_cast<unsigned>(n - 1)) ? n - 1 : n;
}

// What an operation gives for the exact unreduced N/D: N/D itself while both
// fit in 256 digits; otherwise both truncated by the power of R that leaves
// the larger 256 digits, inexact; nothing (overflow) when the denominator
// would keep no digit.
struct Expected {
  // Set when the denominator would be truncated to zero, so the operation must throw.
  bool overflow;
  // Set when both parts were cut, so the result's inexact flag must be on.
  bool inexact;
  mpz_class num, den;
};

Expected expected(const mpz_class& n, const mpz_class& d, int radix) {
  // over is how many digits the longer of the two parts has past 256.
  const int over = std::max(exact_digit_count(n, radix), exact_digit_count(d, radix)) - 256;
  if (over <= 0) return {false, false, n, d};
  const mpz_class scale = power(radix, static_cast<unsigned>(over));
  // Dividing by the scale removes over digits from each part. d is positive, so / truncates it.
  // The numerator, of either sign, is truncated toward zero with mpz_tdiv_q.
  mpz_class num, den = d / scale;
  mpz_tdiv_q(num.get_mpz_t(), n.get_mpz_t(), scale.get_mpz_t());
  // For example, a 300-digit numerator over a 40-digit denominator gives over = 44. The
  // denominator, below R^40, truncates to zero, so the result is overflow.
  return {den == 0, true, num, den};
}

// Each instance runs in one radix from the parameter list, with its own random source.
class FractionOperations : public ::testing::TestWithParam<int> {
 protected:
  test::Random rnd;
  const int radix = GetParam();

  // Up to 140 digits, so that most results fit and some do not.
  mpz_class random_integer(bool positive) {
    // Sometimes a very short value of 0 to 3 digits, otherwise up to 139 digits. Two such operands
    // multiply to as many as 278 digits, past the cut.
    int hossz = rnd.uniform(0, 2) == 0 ? rnd.uniform(0, 3) : rnd.uniform(0, 139);
    mpz_class v = test::value(rnd.integer(radix, hossz, !positive));
    // A zero drawn for a denominator becomes 1.
    return positive && v == 0 ? mpz_class(1) : v;
  }
};

TEST_P(FractionOperations, AgreeWithGmpRationals) {
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  int exact = 0, cut = 0;
  for (int round = 0; round < 300; ++round) {
    const mpz_class a = random_integer(false), b = random_integer(true);
    const mpz_class c = random_integer(false), d = random_integer(true);
    const Fraction x = fraction_of(a, b, radix), y = fraction_of(c, d, radix);
    // Sum and difference are expected over the least common multiple b·(d/g) of the denominators,
    // not b·d. For 1/6 + 1/4, g = 2 gives 2 + 3 over 12, that is 5/12.
    const mpz_class g = gcd(b, d);
    struct Row {
      char op;
      Fraction (*ours)(const Fraction&, const Fraction&);
      mpz_class num, den;  // the unreduced result
    };
    std::vector<Row> rows = {
        {'+', [](const Fraction& u, const Fraction& v) { return u + v; }, a * (d / g) + c * (b / g),
         b * (d / g)},
        {'-', [](const Fraction& u, const Fraction& v) { return u - v; }, a * (d / g) - c * (b / g),
         b * (d / g)},
        {'*', [](const Fraction& u, const Fraction& v) { return u * v; }, a * c, b * d},
    };
    // Division is tested only when c is nonzero. Its sign goes to the numerator so the denominator
    // stays positive: 2/3 over -4/5 gives -10/12.
    if (c != 0)
      rows.push_back(
          {'/', [](const Fraction& u, const Fraction& v) { return u / v; }, sgn(c) * a * d, b * abs(c)});
    for (const Row& row : rows) {
      // The unreduced GMP result goes through the same 256-digit cut that the Fraction should
      // apply.
      const Expected e = expected(row.num, row.den, radix);
      const std::string what = x.to_string() + ' ' + row.op + ' ' + y.to_string();
      // When the denominator would be cut to nothing, the operation must throw overflow_error, and
      // there is no result to check.
      if (e.overflow) {
        ASSERT_THROW(row.ours(x, y), std::overflow_error) << what;
        continue;
      }
      const Fraction r = row.ours(x, y);
      // The stored digits of both parts must equal the expected unreduced values, not merely the
      // same ratio.
      ASSERT_TRUE(test::holds(r.numerator().record(), e.num)) << what;
      ASSERT_TRUE(test::holds(r.denominator().record(), e.den)) << what;
      ASSERT_EQ(r.inexact(), e.inexact) << what;
      ASSERT_EQ(r.radix(), radix);
      // Counts exact and cut results for the check at the end.
      ++(e.inexact ? cut : exact);
    }
    const mpq_class u = rational(x), v = rational(y);
    // Equality and <=> go by value, which GMP's canonical rationals give directly.
    ASSERT_EQ(x == y, u == v);
    ASSERT_EQ((x <=> y) < 0, u < v) << x.to_string() << " <=> " << y.to_string();
    ASSERT_EQ((x <=> y) > 0, u > v) << x.to_string() << " <=> " << y.to_string();
    ASSERT_EQ(rational(-x), -u);
    // reduced must reach lowest terms, which is exactly GMP's canonical numerator and denominator.
    const Fraction lowest = x.reduced();
    ASSERT_EQ(value(lowest.numerator()), u.get_num());
    ASSERT_EQ(value(lowest.denominator()), u.get_den());
  }
  // Both kinds of result were met.
  EXPECT_GT(exact, 0);
  EXPECT_GT(cut, 0);
}

INSTANTIATE_TEST_SUITE_P(Radices, FractionOperations, ::testing::Values(2, 10, 16, 256));

TEST(FractionValues, KeepTheDenominatorPositiveAndCompareByValue) {
  // A negative denominator's sign moves to the numerator, and both parts keep their size until
  // reduced.
  const Fraction x(Integer(3), Integer(-6));
  EXPECT_EQ(x.to_string(), "-3/6");
  EXPECT_EQ(x.reduced().to_string(), "-1/2");
  EXPECT_EQ(Fraction(Integer(-4), Integer(-8)).to_string(), "4/8");
  EXPECT_EQ(Fraction(Integer(0), Integer(-8)).to_string(), "0/8");
  // 0/8 reduces to 0/1, written without a denominator.
  EXPECT_EQ(Fraction(Integer(0), Integer(-8)).reduced().to_string(), "0");
  EXPECT_EQ(Fraction(Integer(7, 16)).to_string(), "7");
  EXPECT_EQ(Fraction().to_string(), "0");
  EXPECT_EQ(Fraction::parse("1/2"), Fraction::parse("2/4"));
  // Fractions of different radices compare by value: 1/2 read in radix 10 and in radix 3 are
  // equal.
  EXPECT_EQ(Fraction::parse("1/2"), Fraction::parse("1/2", 3));
  EXPECT_LT(Fraction::parse("-1/3"), Fraction::parse("-1/4"));
  // ff/10 in radix 16 is 255/16, which is 15.9375 and so above 15.
  EXPECT_GT(Fraction::parse("ff/10", 16), Fraction::parse("15"));
  EXPECT_EQ((Fraction::parse("1/6") + Fraction::parse("1/4")).to_string(), "5/12");  // not reduced
  // The difference keeps its denominator 2 even though its value is zero.
  EXPECT_EQ((Fraction::parse("1/2") - Fraction::parse("1/2")).to_string(), "0/2");
  EXPECT_EQ((Fraction::parse("2/3") / Fraction::parse("-4/5")).to_string(), "-10/12");
  Fraction sum = Fraction::parse("1/2");
  sum += sum;
  sum *= Fraction::parse("3");
  sum -= Fraction::parse("1/4");
  sum /= Fraction::parse("1/2");
  // Traced with the lcm rule: 1/2 + 1/2 = 2/2, times 3 is 6/2, minus 1/4 is 11/4, over 1/2 is
  // 22/4, and reduced it is 11/2.
  EXPECT_EQ(sum.reduced().to_string(), "11/2");
}

TEST(FractionValues, InexactAfterACutAndInAllThatFollows) {
  // (10^200 + 1)^2 / 10^300 has a 401-digit numerator: both lose 145 digits.
  const Fraction big =
      Fraction(Integer(from_mpz(power(10, 200) + 1, 10)), Integer(from_mpz(power(10, 150), 10)));
  // big times 3 is 3·10^200 + 3 over 10^150, only 201 digits, so nothing is cut.
  const Fraction exact = big * Fraction::parse("3");
  EXPECT_FALSE(exact.inexact());
  const Fraction cut = big * big;
  EXPECT_TRUE(cut.inexact());
  EXPECT_EQ(value(cut.denominator()), power(10, 155));
  EXPECT_EQ(value(cut.numerator()), (power(10, 200) + 1) * (power(10, 200) + 1) / power(10, 145));
  // Once a value is cut, the inexact flag passes to every result that uses it: sums, differences,
  // products, quotients, negation and reduction.
  for (const Fraction& later : {cut + Fraction(), cut - exact, exact * cut, exact / cut, -cut, cut.reduced()})
    EXPECT_TRUE(later.inexact()) << later.to_string();
  // The flag is not part of the text, so reading the cut value back gives an exact Fraction.
  EXPECT_FALSE(Fraction::parse(cut.to_string()).inexact());
}

TEST(FractionText, ParsesAndWrites) {
  struct Case {
    const char* text;
    int radix;
    const char* written;
  };
  // A leading '+' and leading zeros are dropped, and a sign on the denominator moves to the
  // numerator. Letters are written in lower case and a denominator of 1 is left out. In radix 256,
  // digits are decimal numbers joined by ':'.
  const Case cases[] = {
      {"1/2", 10, "1/2"},          {"-6/4", 10, "-6/4"},  {"6/-4", 10, "-6/4"}, {"-6/-4", 10, "6/4"},
      {"+0/07", 10, "0/7"},        {"5/1", 10, "5"},      {"-12", 10, "-12"},   {"FF/a", 16, "ff/a"},
      {"1:0/255", 256, "1:0/255"}, {"0:3/0:1", 256, "3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fraction::parse(c.text, c.radix).to_string(), c.written) << c.text;

  struct Bad {
    const char* text;
    int radix;
    const char* message;
  };
  // Positions count characters from 0. An empty part is reported where its digits would begin,
  // after any sign.
  const Bad bad[] = {
      {"", 10, "empty number at position 0"},
      {"/2", 10, "empty number at position 0"},
      {"1/", 10, "empty number at position 2"},
      {"1/-", 10, "empty number at position 3"},
      {"1/2/3", 10, "invalid character '/' at position 3"},
      {"1/2x", 10, "invalid character 'x' at position 3"},
      {"1 /2", 10, "invalid character ' ' at position 1"},
      {"1/1:", 100, "missing digit at the end, position 4"},
      // Both parts bad: the numerator, read first, is the one reported.
      {"/", 10, "empty number at position 0"},
      {"x/y", 10, "invalid character 'x' at position 0"},
  };
  for (const Bad& c : bad) test::expect_bad_text<Fraction>(c.text, c.radix, c.message);
  EXPECT_THROW(Fraction::parse("1/0"), std::domain_error);
  // "-00" is zero too, so the sign does not rescue it.
  EXPECT_THROW(Fraction::parse("1/-00"), std::domain_error);
  EXPECT_THROW(Fraction::parse("1/" + std::string(257, '1')), std::overflow_error);
  // The 257-digit numerator is rejected for its length before the 'x' after the slash is reached.
  EXPECT_THROW(Fraction::parse(std::string(257, '1') + "/x"), std::overflow_error);
  EXPECT_THROW(Fraction::parse("1/2", 1), std::invalid_argument);
}

TEST(FractionText, PositionalTextIsExactAndNotReduced) {
  struct Case {
    const char* text;
    int radix;
    const char* written;
  };
  // A point scales by a power of the radix without reducing: 1.25 is 125/100, and "1:44.0" in
  // radix 256 is 300·256 over 256. A point without digits on both sides is rejected, as is a
  // second point, a sign after the point, or a slash.
  const Case cases[] = {
      {"1.25", 10, "125/100"},     {"-0.1", 3, "-1/10"},  {"+00.50", 10, "50/100"},
      {"-0.0", 10, "0/10"},        {"7.", 10, nullptr},   {".5", 10, nullptr},
      {"1.2.3", 10, nullptr},      {"1.-2", 10, nullptr}, {"1:44.0", 256, "1:44:0/1:0"},
      {"0.1:2", 256, "1:2/1:0:0"}, {"a.8", 16, "a8/10"},  {"1.5/2", 10, nullptr},
  };
  // A null written text means the parse must throw invalid_argument.
  for (const Case& c : cases) {
    if (c.written) {
      EXPECT_EQ(Fraction::parse(c.text, c.radix).to_string(), c.written) << c.text;
    } else {
      EXPECT_THROW(Fraction::parse(c.text, c.radix), std::invalid_argument) << c.text;
    }
  }
  test::expect_bad_text<Fraction>("1.x", 10, "invalid character 'x' at position 2");
  // After the sign, ".5" has an empty integer part at position 1.
  test::expect_bad_text<Fraction>("-.5", 10, "empty number at position 1");
  // 255 places are the most whose power of the radix fits.
  EXPECT_EQ(value(Fraction::parse("0." + std::string(255, '0')).denominator()), power(10, 255));
  // 256 places need 10^256, a 257-digit denominator.
  EXPECT_THROW(Fraction::parse("0." + std::string(256, '0')), std::overflow_error);
  // Read in one radix, kept in another: 0.1 in radix 3 is 1/3.
  EXPECT_EQ(Fraction::parse("-0.1", 3, 10).to_string(), "-1/3");
}

TEST(FractionText, InAnotherRadix) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int round = 0; round < 200; ++round) {
    // The stored radix and the radix of the text are drawn separately, each from 2 to 256.
    const int radix = rnd.uniform(2, 256), shown = rnd.uniform(2, 256);
    const mpz_class p = test::value(rnd.integer(radix, rnd.uniform(0, 255)));
    mpz_class q = test::value(rnd.integer(radix, rnd.uniform(0, 255), false));
    // A zero denominator is replaced by 1.
    if (q == 0) q = 1;
    const Fraction x = fraction_of(p, q, radix);
    const std::string text = x.to_string(shown);
    // The third argument names the radix to keep, so the value returns to x's radix from text
    // written in another.
    const Fraction back = Fraction::parse(text, shown, radix);
    // Identical records show that writing and reading neither reduced nor changed the parts.
    ASSERT_TRUE(test::same_record(back.numerator().record(), x.numerator().record()) &&
                test::same_record(back.denominator().record(), x.denominator().record()))
        << text << " in radix " << shown;
  }
  EXPECT_EQ(Fraction::parse("1/ff", 16).to_string(10), "1/255");
  // 700 decimal digits make a number near 2^2325, which needs about 291 radix-256 digits, past the
  // limit.
  EXPECT_THROW(Fraction::parse("1/" + std::string(700, '9'), 10, 256), std::overflow_error);
  // The zero denominator is reported as domain_error even when the value is kept in radix 256.
  EXPECT_THROW(Fraction::parse("1/0", 10, 256), std::domain_error);
}

// The digits of p/q in `radix` after `count` places, truncated toward zero,
// built with GMP: floor(|p| R^count / q) written in the radix, the point put
// in, the sign kept only when a digit is not zero.
std::string gmp_digits(const mpz_class& p, const mpz_class& q, int count, int radix) {
  // q is positive here, so GMP's / floors t.
  const mpz_class t = abs(p) * power(radix, static_cast<unsigned>(count)) / q;
  std::vector<int> digits;  // least significant first, at least count + 1
  // Digits are taken until m is zero and at least count + 1 have been collected, so small values
  // get leading zeros. For 1/7 to 6 places, t = 142857 gives the digits 0.142857.
  for (mpz_class m = t; m != 0 || static_cast<int>(digits.size()) <= count; m /= radix) {
    mpz_class d = m % radix;
    digits.push_back(static_cast<int>(d.get_si()));
  }
  // The minus sign appears only when t is nonzero, so -1/1000 to 2 places is "0.00".
  std::string text = t != 0 && p < 0 ? "-" : "";
  for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
    if (radix <= 36) {
      text += "0123456789abcdefghijklmnopqrstuvwxyz"[digits[i]];
    } else {
      // Above radix 36, each digit is written as a decimal number. ':' goes between digits but not
      // at the point and not after the last digit. So 300 to 1 place in radix 256 (t = 76800,
      // digits 1, 44, 0) is "1:44.0".
      text += std::to_string(digits[i]);
      if (i > 0 && i != count) text += ':';
    }
    // With count 0 no point is written.
    if (i == count && count > 0) text += '.';
  }
  return text;
}

TEST(FractionDigits, InEveryRadixShown) {
  struct Case {
    const char* fraction;
    int count, radix;
    const char* digits;
  };
  // -1/3 is 0.0101… in binary, so truncation to 3 places keeps -0.010. 1/3 in radix 256 repeats
  // the digit 85.
  const Case cases[] = {
      {"-577/408", 4, 10, "-1.4142"}, {"300", 1, 256, "1:44.0"}, {"1/7", 6, 10, "0.142857"},
      {"22/7", 0, 10, "3"},           {"-1/3", 0, 10, "0"},      {"-1/3", 3, 2, "-0.010"},
      {"1/3", 2, 256, "0.85:85"},     {"-22/7", 2, 16, "-3.24"}, {"-1/1000", 2, 10, "0.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fraction::parse(c.fraction).digits(c.count, c.radix), c.digits) << c.fraction;

  // Four values are checked against the GMP construction in four radices at four lengths each.
  for (const char* text : {"1/7", "22/7", "577/408", "-1/3"}) {
    const Fraction x = Fraction::parse(text);
    for (int radix : {2, 10, 16, 256})
      for (int count : {0, 1, 5, 40})
        EXPECT_EQ(x.digits(count, radix),
                  gmp_digits(value(x.numerator()), value(x.denominator()), count, radix))
            << text << ", " << count << " digits in radix " << radix;
  }
}

// Rounding to the nearest, halves away from zero, against GMP: floor(|p|
// R^count / q + 1/2).
TEST(FractionDigits, RoundToNearestWithHalvesAwayFromZero) {
  struct Case {
    const char* fraction;
    int count, radix;
    const char* digits;
  };
  // Halves round away from zero: 1/8 to two places (0.125) becomes 0.13, and -1/200 becomes -0.01.
  // A carry can run through every digit, as in 999/1000 to 1.00, or -65535/256 to -256, which is
  // "-1:0" in radix 256.
  const Case cases[] = {
      {"5/2", 0, 10, "3"},
      {"-5/2", 0, 10, "-3"},
      {"1/8", 2, 10, "0.13"},
      {"-1/8", 2, 10, "-0.13"},
      {"2/3", 3, 10, "0.667"},
      {"1/3", 3, 10, "0.333"},
      {"-1/1000", 2, 10, "0.00"},
      {"-1/200", 2, 10, "-0.01"},
      {"999/1000", 2, 10, "1.00"},
      {"-9999/1000", 2, 10, "-10.00"},
      {"1/2", 0, 2, "1"},
      {"255/256", 0, 256, "1"},
      {"65535/65536", 1, 256, "1.0"},
      {"-65535/256", 0, 256, "-1:0"},
      {"31/32", 1, 16, "1.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fraction::parse(c.fraction).digits(c.count, c.radix, longarith::rounding::nearest), c.digits)
        << c.fraction << ", " << c.count << " digits in radix " << c.radix;

  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int round = 0; round < 200; ++round) {
    // Half of the rounds show the digits in radix 10.
    const int radix = rnd.uniform(2, 256), shown = rnd.uniform(0, 1) ? 10 : rnd.uniform(2, 256);
    const int count = rnd.uniform(0, 40);
    const mpz_class p = test::value(rnd.integer(radix, rnd.uniform(0, 255)));
    // Denominators that end the expansion now and then, so that halves occur.
    mpz_class q = rnd.uniform(0, 1) ? mpz_class(2 * power(shown, static_cast<unsigned>(count)))
                                    : test::value(rnd.integer(radix, rnd.uniform(0, 255), false));
    if (q == 0) q = 1;
    // A denominator of 2·shown^count can exceed 256 digits of the stored radix, and such rounds
    // are skipped.
    if (abs(q) >= power(radix, 256)) continue;
    // scaled/(2q) is floor(|p|R^c/q + 1/2). With p = 1, q = 8, R = 10, c = 2, this gives 208/16 =
    // 13, written 0.13.
    const mpz_class scaled = abs(p) * power(shown, static_cast<unsigned>(count)) * 2 + q;
    const mpz_class rounded = scaled / (2 * q);
    // The truncated digits of rounded / R^count, as gmp_digits writes them.
    const std::string expected = gmp_digits(p < 0 ? mpz_class(-rounded) : rounded,
                                            power(shown, static_cast<unsigned>(count)), count, shown);
    // rounded over R^count divides exactly, so gmp_digits only writes it. Passing -rounded keeps a
    // minus sign only when the rounded value is nonzero.
    ASSERT_EQ(fraction_of(p, q, radix).digits(count, shown, longarith::rounding::nearest), expected)
        << p << "/" << q << " in radix " << radix << ", " << count << " digits in radix " << shown;
  }
}

// Expansions that end, where each digit's search must take a digit d with
// d q equal to the remainder exactly (1/2 is 0.5000, not 0.4999), and
// expansions that repeat, in every radix the tests use, the fraction in the
// radix it is shown in and in another one.
TEST(FractionDigits, TerminatingAndRepeatingExpansions) {
  // Each digit must be exact, so 1/2 gives 5 followed by zeros.
  EXPECT_EQ(Fraction::parse("1/2").digits(4), "0.5000");
  EXPECT_EQ(Fraction::parse("-3/8").digits(5), "-0.37500");
  EXPECT_EQ(Fraction::parse("1/2").digits(3, 2), "0.100");
  // 1/256 in radix 256 is a single digit 1 after the point.
  EXPECT_EQ(Fraction::parse("1/256").digits(2, 256), "0.1:0");
  for (int radix : {2, 3, 10, 16, 255, 256}) {
    const mpz_class R = radix;
    // Denominators that divide a power of the radix (the expansion ends after
    // 1, 3 or 7 digits) and ones prime to it (R - 1 repeats one digit, R + 1
    // two).
    std::vector<std::pair<mpz_class, mpz_class>> cases = {{1, R},
                                                          {R - 1, R},
                                                          {1, R * R * R},
                                                          {R * R * R - 1, R * R * R},
                                                          {power(radix, 7) - 1, power(radix, 7)},
                                                          {1, R + 1},
                                                          {R, R + 1},
                                                          {R + 2, R * R * (R + 1)}};
    if (radix > 2) cases.push_back({1, R - 1});
    if (radix % 2 == 0) cases.push_back({R / 2 + 1, 2 * R});  // ends after two digits, the last R / 2
    for (const auto& [p, q] : cases) {
      // Each case is shown in its own radix and in 10, or in 16 when the radix is 10.
      for (int shown : {radix, radix == 10 ? 16 : 10}) {
        // Stored in its own radix or in 256, so the stored and shown radices both match and
        // differ.
        for (int stored : {radix, 256}) {
          // Negated, so the sign is handled in every case.
          const Fraction x = fraction_of(-p, q, stored);
          // Counts 1, 3 and 7 end exactly where the terminating cases do, while 2 and 12 fall
          // inside and past them.
          for (int count : {1, 2, 3, 7, 12}) {
            ASSERT_EQ(x.digits(count, shown), gmp_digits(-p, q, count, shown))
                << p.get_str() << "/" << q.get_str() << " stored in radix " << stored << ", shown in radix "
                << shown << " to " << count << " places";
          }
        }
      }
    }
  }
}

TEST(FractionDigits, LongValuesAndLongRemainders) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int round = 0; round < 40; ++round) {
    // Full-length numerators and denominators, shown in a radix of their own:
    // an integer part of up to 2048 binary digits, and remainders that times
    // the radix need more than 256 digits.
    const int radix = rnd.uniform(0, 1) ? 256 : rnd.uniform(2, 256);
    // Radix 2 as the shown radix gives the longest integer part.
    const int shown = rnd.uniform(0, 1) ? 2 : rnd.uniform(2, 256);
    // Numerators of 200 to 255 digits over denominators of any length up to 255.
    const mpz_class p = test::value(rnd.integer(radix, rnd.uniform(200, 255)));
    mpz_class q = test::value(rnd.integer(radix, rnd.uniform(0, 255), false));
    if (q == 0) q = 1;
    const Fraction x = fraction_of(p, q, radix);
    ASSERT_EQ(x.digits(30, shown), gmp_digits(p, q, 30, shown)) << x.to_string() << " in radix " << shown;
  }
  // A negative count and a radix past 256 are both invalid.
  EXPECT_THROW(Fraction::parse("1/3").digits(-1), std::invalid_argument);
  EXPECT_THROW(Fraction::parse("1/3").digits(2, 257), std::invalid_argument);
}

TEST(FractionErrors, ThrowAndLeaveTheOperands) {
  const Fraction half = Fraction::parse("1/2"), zero = Fraction::parse("0/3"),
                 hex = Fraction::parse("1/2", 16);
  // huge, 10^255 over 1, has 256 digits. Its square has 511 digits over 1, so the denominator
  // truncates to nothing and the product throws. The quotient by 1/(10^255 - 1) is 510 digits over
  // 1 and throws likewise.
  const Fraction huge = fraction_of(power(10, 255), 1, 10);
  struct Case {
    const char* what;
    // The captureless lambdas below convert to this pointer.
    Fraction (*run)(const Fraction&, const Fraction&);
    const Fraction& a;
    const Fraction& b;
    Error error;
  };
  const Case cases[] = {
      {"quotient by zero", [](const Fraction& x, const Fraction& y) { return x / y; }, half, zero,
       Error::domain},
      {"product past 256 digits", [](const Fraction& x, const Fraction& y) { return x * y; }, huge, huge,
       Error::overflow},
      {"quotient past 256 digits", [](const Fraction& x, const Fraction& y) { return x / y; }, huge,
       Fraction::parse("1/" + std::string(255, '9')), Error::overflow},
      {"sum of radices 10 and 16", [](const Fraction& x, const Fraction& y) { return x + y; }, half, hex,
       Error::invalid},
      {"difference of radices 16 and 10", [](const Fraction& x, const Fraction& y) { return x - y; }, hex,
       half, Error::invalid},
      {"product of radices 10 and 16", [](const Fraction& x, const Fraction& y) { return x * y; }, half, hex,
       Error::invalid},
      {"quotient of radices 10 and 16", [](const Fraction& x, const Fraction& y) { return x / y; }, half, hex,
       Error::invalid},
  };
  for (const Case& c : cases) {
    // Text snapshots of both operands are taken before the call. After the exception, each must
    // still be written the same way.
    const std::string a0 = c.a.to_string(), b0 = c.b.to_string();
    test::expect_error(
        c.error, [&] { (void)c.run(c.a, c.b); }, c.what);
    EXPECT_EQ(c.a.to_string(), a0) << c.what;
    EXPECT_EQ(c.b.to_string(), b0) << c.what;
  }
  // The two parts of a Fraction must share a radix.
  EXPECT_THROW(Fraction(Integer(1), Integer(2, 16)), std::invalid_argument);
  // The constructor rejects a zero denominator too.
  EXPECT_THROW(Fraction(Integer(1), Integer(0)), std::domain_error);
}

// Fraction operations cut (raising KEREKITES) and take the double-length
// product (setting PONTOSSAG): neither shows in the procedural state they find,
// and a flag raised there does not stop them.
TEST(FractionModules, OperationsLeaveTheProceduralStateAlone) {
  // Both modules are set up before their globals are given the values checked below.
  aritunit::INICIALIZALAS();
  raciona5::INICIALIZALAS();
  // Checks that each global still holds the value it had before the Fraction operation.
  const auto expect_state_kept = [](const char* after) {
    EXPECT_TRUE(aritunit::TULCSORDULT) << after;
    EXPECT_FALSE(raciona5::KEREKITES) << after;
    EXPECT_EQ(aritunit::PLUSZ, 123) << after;
    EXPECT_EQ(aritunit::SZOR, 456) << after;
    // PONTOSSAG is not assigned in this test, so 200 is the value expected after the setup calls.
    EXPECT_EQ(aritunit::PONTOSSAG, 200) << after;
  };
  aritunit::TULCSORDULT = true;
  raciona5::KEREKITES = false;
  // PLUSZ and SZOR get arbitrary marker values, so any write to them shows.
  aritunit::PLUSZ = 123;
  aritunit::SZOR = 456;
  // big is 10^50 + 10^-150, and its square is cut as in the earlier test, leaving the denominator
  // 10^155.
  const Fraction big = fraction_of(power(10, 200) + 1, power(10, 150), 10);
  const Fraction cut = big * big;
  expect_state_kept("a cut product");
  EXPECT_TRUE(cut.inexact());
  EXPECT_EQ(value(cut.denominator()), power(10, 155));
  EXPECT_TRUE(big < cut);
  expect_state_kept("a comparison");
  // big over big reduces to 1.
  EXPECT_EQ((big / big).reduced().to_string(), "1");
  expect_state_kept("a quotient in lowest terms");
  // To 3 places big is 10^50 followed by .000, since the 10^-150 part falls far below the last
  // place.
  EXPECT_EQ(big.digits(3), "1" + std::string(50, '0') + ".000");
  expect_state_kept("digits");
  // An operation that throws must leave the state alone too.
  EXPECT_THROW(fraction_of(power(10, 255), 1, 10) * fraction_of(power(10, 255), 1, 10), std::overflow_error);
  expect_state_kept("a product that throws");
  // Lowers TULCSORDULT again, so the global is false after this test.
  aritunit::TULCSORDULT = false;
}

}  // namespace
