// Fraction sum, difference, product, quotient and comparison against GMP's
// rationals: exact while numerator and denominator fit in 256 digits, both cut
// by the same power of the radix when they do not.
#include <algorithm>

#include "aritunit_private.hpp"
#include "support.hpp"

namespace {

using namespace aritunit;
using namespace raciona5;

class FractionOperations : public test::Modules {};

using test::digits;

// The unreduced result GMP gives for a/b op c/d, and the sign a zero numerator
// carries.
struct Exact {
  mpz_class num, den;
  ELOJELTIPUS zero_sign = POZ;
};

struct Operation {
  const char* name;
  void (*run)(const TORT&, const TORT&, TORT&);
  Exact (*exact)(const mpz_class& a, const mpz_class& b, const mpz_class& c, const mpz_class& d, int radix);
};

// The sum over b (d/g), g = gcd(b, d). A zero from two cross products that
// both outgrow 256 digits keeps the first one's sign.
const Operation kSum{
    "TORTOSSZEAD", TORTOSSZEAD,
    [](const mpz_class& a, const mpz_class& b, const mpz_class& c, const mpz_class& d, int radix) {
      mpz_class g = gcd(b, d), first = a * (d / g);
      bool negative_zero = abs(first) >= test::power(radix, 256) && first < 0;
      return Exact{first + c * (b / g), b * (d / g), negative_zero ? NEG : POZ};
    }};
// The difference is the sum with c negated.
const Operation kDifference{
    "TORTKIVON", TORTKIVON,
    [](const mpz_class& a, const mpz_class& b, const mpz_class& c, const mpz_class& d, int radix) {
      mpz_class g = gcd(b, d), first = a * (d / g);
      bool negative_zero = abs(first) >= test::power(radix, 256) && first < 0;
      return Exact{first - c * (b / g), b * (d / g), negative_zero ? NEG : POZ};
    }};
const Operation kProduct{
    "TORTSZOROZ", TORTSZOROZ,
    [](const mpz_class& a, const mpz_class& b, const mpz_class& c, const mpz_class& d, int) {
      return Exact{a * c, b * d};
    }};
const Operation kQuotient{
    "TORTOSZT", TORTOSZT,
    [](const mpz_class& a, const mpz_class& b, const mpz_class& c, const mpz_class& d, int) {
      return Exact{c < 0 ? mpz_class(-a * d) : mpz_class(a * d), b * abs(c)};
    }};
const Operation* const kOperations[] = {&kSum, &kDifference, &kProduct, &kQuotient};

std::string str(const TORT& t) {
  return test::value(t.SZAMLALO).get_str() + "/" + test::value(t.NEVEZO).get_str();
}

// Runs `op` on x and y into a junk-filled record and checks the result against
// GMP: exact when numerator and denominator fit in 256 digits, otherwise both
// magnitudes divided by R^n and truncated, n the digits of the longer beyond
// 256 (KEREKITES raised). A denominator that the cut leaves without a digit,
// or a quotient by zero, raises the flag and leaves the record as it was.
void check(const Operation& op, const TORT& x, const TORT& y) {
  const int radix = x.SZAMLALO.SZAMRENDSZER;
  SCOPED_TRACE(std::string(op.name) + " radix " + std::to_string(radix) + ": " + str(x) + ", " + str(y));
  test::Random junk;
  TORT result{junk.integer(radix, 90), junk.integer(radix, 91)};
  const TORT before = result;
  KEREKITES = false;
  TULCSORDULT = false;
  std::string console = test::console_output([&] { op.run(x, y, result); });
  EXPECT_EQ(console, "");

  const mpz_class c = test::value(y.SZAMLALO);
  Exact e = op.exact(test::value(x.SZAMLALO), test::value(x.NEVEZO), c, test::value(y.NEVEZO), radix);
  const int drop = std::max(digits(abs(e.num), radix), digits(e.den, radix)) - 256;
  if (drop > 0) {
    mpz_class r = test::power(radix, drop);
    e.num = e.num < 0 ? mpz_class(-(-e.num / r)) : mpz_class(e.num / r);
    e.den /= r;
  }
  if (e.den == 0) {
    EXPECT_TRUE(TULCSORDULT);
    EXPECT_EQ(result.SZAMLALO.JEGY, before.SZAMLALO.JEGY);
    EXPECT_EQ(result.SZAMLALO.HOSSZ, before.SZAMLALO.HOSSZ);
    EXPECT_EQ(result.NEVEZO.JEGY, before.NEVEZO.JEGY);
    EXPECT_EQ(result.NEVEZO.HOSSZ, before.NEVEZO.HOSSZ);
    EXPECT_FALSE(KEREKITES);
    return;
  }
  EXPECT_TRUE(test::holds(result.SZAMLALO, e.num, e.zero_sign));
  EXPECT_TRUE(test::holds(result.NEVEZO, e.den));
  EXPECT_EQ(result.SZAMLALO.SZAMRENDSZER, radix);
  EXPECT_EQ(result.NEVEZO.SZAMRENDSZER, radix);
  EXPECT_EQ(KEREKITES, drop > 0);
  EXPECT_FALSE(TULCSORDULT);
}

TEST_F(FractionOperations, NamedCases) {
  const mpz_class e55 = test::power(10, 55), e60 = test::power(10, 60), e100 = test::power(10, 100),
                  e128 = test::power(10, 128), e150 = test::power(10, 150), e200 = test::power(10, 200),
                  e254 = test::power(10, 254), e255 = test::power(10, 255), e256 = test::power(10, 256);
  struct Case {
    const char* what;
    const Operation& op;
    mpz_class a, b, c, d, num, den;
    ELOJELTIPUS num_sign;
    bool cut;
  } cases[] = {
      {"difference over the least common multiple", kDifference, 1, 6, 1, 4, -1, 12, NEG, false},
      {"difference to a POZ zero", kDifference, 1, 2, 1, 2, 0, 2, POZ, false},
      {"difference of a negative", kDifference, -1, 3, -1, 3, 0, 3, POZ, false},
      {"difference of two negatives", kDifference, -1, 3, 1, 3, -2, 3, NEG, false},
      {"difference borrowing across the halves, cut", kDifference, e200, 1, 1, e60, e256 - 1, e60 / 10000,
       POZ, true},
      {"product, not reduced", kProduct, 2, 3, 3, 4, 6, 12, POZ, false},
      {"product with one negative factor", kProduct, -2, 3, 5, 7, -10, 21, NEG, false},
      {"product of two negatives", kProduct, -2, 3, -5, 7, 10, 21, POZ, false},
      {"product by zero is a POZ zero", kProduct, 0, 5, -3, 4, 0, 20, POZ, false},
      {"long product that fits", kProduct, e200, 1, e55, 1, e255, 1, POZ, false},
      {"product one digit too long", kProduct, e128, 3, -e128, 7, -e255, 2, NEG, true},
      {"product of two full-length fractions", kProduct, e256 - 1, e255 + 1, e256 - 1, e255 + 1, e256 - 2,
       e254, POZ, true},
      {"product whose numerator the cut empties", kProduct, 1, e200, 1, e100, 0, e255, POZ, true},
      {"quotient, not reduced", kQuotient, 1, 2, 3, 4, 4, 6, POZ, false},
      {"quotient by a negative: the sign to the numerator", kQuotient, 1, 2, -3, 4, -4, 6, NEG, false},
      {"quotient of two negatives", kQuotient, -1, 2, -3, 4, 4, 6, POZ, false},
      {"quotient of zero by a negative", kQuotient, 0, 1, -5, 1, 0, 5, POZ, false},
      {"quotient cut", kQuotient, e150 + 1, e150, e150, e150 - 1, e255 - 1, e255, POZ, true},
      {"quotient of R^256 - 1 by itself", kQuotient, e256 - 1, 1, e256 - 1, 1, e256 - 1, e256 - 1, POZ,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    aritunit::INICIALIZALAS();
    raciona5::INICIALIZALAS();
    TORT x = test::fraction(c.a, c.b, 10), y = test::fraction(c.c, c.d, 10), r{};
    std::string console = test::console_output([&] { c.op.run(x, y, r); });
    EXPECT_TRUE(test::holds(r.SZAMLALO, c.num, c.num_sign));
    EXPECT_TRUE(test::holds(r.NEVEZO, c.den));
    EXPECT_EQ(r.SZAMLALO.SZAMRENDSZER, 10);
    EXPECT_EQ(r.NEVEZO.SZAMRENDSZER, 10);
    EXPECT_EQ(KEREKITES, c.cut);
    EXPECT_FALSE(TULCSORDULT);
    EXPECT_EQ(console, "");
    check(c.op, x, y);
  }
}

// A fraction of `radix` with lengths biased towards the long ones, where the
// products take the double-length way and the cut; the denominator positive and
// not zero.
TORT random_fraction(test::Random& rnd, int radix) {
  auto hossz = [&] { return rnd.uniform(0, 2) ? rnd.uniform(100, 255) : rnd.uniform(0, 255); };
  EGESZSZAM d = rnd.integer(radix, hossz(), false);
  if (test::value(d) == 0) d.JEGY[0] = 1;
  return TORT{rnd.integer(radix, hossz()), d};
}

TEST_F(FractionOperations, RandomAgainstGmp) {
  test::Random rnd;
  for (int radix : {2, 10, 16, 256}) {
    for (const Operation* op : kOperations) {
      for (int round = 0; round < 40; ++round) {
        TORT x = random_fraction(rnd, radix), y = random_fraction(rnd, radix);
        if (round % 8 == 0) {
          // Denominators with a common factor, which the difference divides out.
          mpz_class f = test::value(rnd.integer(radix, rnd.uniform(0, 40), false)) + 1;
          mpz_class b = test::value(x.NEVEZO) * f, d = test::value(y.NEVEZO) * f;
          if (digits(b, radix) <= 256 && digits(d, radix) <= 256) {
            x.NEVEZO = test::from_mpz(b, radix);
            y.NEVEZO = test::from_mpz(d, radix);
          }
        }
        SCOPED_TRACE("seed " + std::to_string(rnd.seed()));
        aritunit::INICIALIZALAS();
        check(*op, x, y);
      }
    }
  }
}

// A product in single length is its two integer products: SZOROZ of the
// numerators and of the denominators, each into a copy of NULLA. Both result
// records (every position, over junk), PLUSZ and SZOR, their running totals
// and the working radix must be what those products leave; a numerator may
// carry a leading zero, and the result may be an operand.
TEST_F(FractionOperations, SingleLengthProductsAreTheirIntegerProducts) {
  test::Random rnd;
  for (int radix : {2, 3, 10, 16, 255, 256}) {
    for (int round = 0; round < 40; ++round) {
      const int ha = rnd.uniform(0, 253), hb = rnd.uniform(0, 253);
      TORT x{rnd.integer(radix, ha), rnd.integer(radix, hb, false)};
      TORT y{rnd.integer(radix, rnd.uniform(0, 253 - ha)),
             rnd.integer(radix, rnd.uniform(0, 254 - hb), false)};
      if (rnd.uniform(0, 3) == 0) {
        x.SZAMLALO.HOSSZ = x.SZAMLALO.HOSSZ + 1;  // a leading zero
        x.SZAMLALO.JEGY[x.SZAMLALO.HOSSZ] = 0;
      }
      if (test::value(x.NEVEZO) == 0) x.NEVEZO.JEGY[0] = 1;
      if (test::value(y.NEVEZO) == 0) y.NEVEZO.JEGY[0] = 1;
      SCOPED_TRACE(str(x) + " * " + str(y) + " seed " + std::to_string(rnd.seed()));

      aritunit::INICIALIZALAS();
      EGESZSZAM num = NULLA, den = NULLA;
      const test::Counts model = test::counts_of([&] {
        SZOROZ(x.SZAMLALO, y.SZAMLALO, num);
        SZOROZ(x.NEVEZO, y.NEVEZO, den);
      });
      const int working_radix = aritunit::SZAMRENDSZER;
      ASSERT_FALSE(TULCSORDULT);

      TORT junk{rnd.integer(radix, 200), rnd.integer(radix, 30)};
      TORT& result = rnd.uniform(0, 1) ? y : junk;
      test::expect_as_integer_operations([&] { TORTSZOROZ(x, y, result); }, result, model, num, den,
                                         working_radix);
    }
  }
}

// The result record may be either operand, both operands may be one record, and
// all three may be.
TEST_F(FractionOperations, ResultMayBeAnOperand) {
  const mpz_class e100 = test::power(10, 100), e255 = test::power(10, 255), e256 = test::power(10, 256);
  struct Case {
    mpz_class a, b, c, d;
    bool sum_only;  // a product or quotient would leave the denominator no digit
  } cases[] = {{1, 6, -3, 4, false},
               {1, 6, 1, 4, false},
               {e256 - 1, e255 + 7, 3, 7, false},
               {e256 - 1, 10, 3, 7, true},
               {-test::power(10, 200), e100 + 3, 7, test::power(10, 60), false},
               {-test::power(10, 200), 3, 1, test::power(10, 60), true}};
  for (const Operation* op : kOperations) {
    for (const Case& c : cases) {
      if (c.sum_only && op != &kSum) continue;
      const TORT x = test::fraction(c.a, c.b, 10), y = test::fraction(c.c, c.d, 10);
      SCOPED_TRACE(std::string(op->name) + ": " + str(x) + ", " + str(y));
      auto run = [&](const TORT& a, const TORT& b, TORT& r) {
        TULCSORDULT = false;
        op->run(a, b, r);
        EXPECT_FALSE(TULCSORDULT);
      };
      TORT separate{}, into_x = x, into_y = y, self = x, self_result{};
      run(x, y, separate);
      run(into_x, y, into_x);
      run(x, into_y, into_y);
      run(x, x, self_result);
      run(self, self, self);
      for (const TORT* t : {&into_x, &into_y}) {
        EXPECT_TRUE(test::holds(t->SZAMLALO, test::value(separate.SZAMLALO), separate.SZAMLALO.ELOJEL));
        EXPECT_TRUE(test::holds(t->NEVEZO, test::value(separate.NEVEZO)));
      }
      EXPECT_TRUE(test::holds(self.SZAMLALO, test::value(self_result.SZAMLALO), self_result.SZAMLALO.ELOJEL));
      EXPECT_TRUE(test::holds(self.NEVEZO, test::value(self_result.NEVEZO)));
    }
  }
}

// TORTNAGYOBB(x, y) against GMP's comparison of a d with c b, where the flag
// must stay clear and nothing be written.
void check_comparison(const TORT& x, const TORT& y) {
  SCOPED_TRACE(str(x) + " >= " + str(y));
  const bool expected =
      test::value(x.SZAMLALO) * test::value(y.NEVEZO) >= test::value(y.SZAMLALO) * test::value(x.NEVEZO);
  bool answer = !expected;
  std::string console = test::console_output([&] { answer = TORTNAGYOBB(x, y); });
  EXPECT_EQ(answer, expected);
  EXPECT_FALSE(TULCSORDULT);
  EXPECT_EQ(console, "");
}

TEST_F(FractionOperations, ComparisonByValue) {
  const mpz_class e150 = test::power(10, 150), e200 = test::power(10, 200), e250 = test::power(10, 250),
                  e255 = test::power(10, 255);
  struct Case {
    const char* what;
    mpz_class a, b, c, d;
    bool at_least;
  } cases[] = {
      {"one value in two forms", 1, 2, 2, 4, true},
      {"smaller", 1, 3, 1, 2, false},
      {"a negative against a positive", -1, 2, 1, 3, false},
      {"a positive against a negative", 1, 3, -1, 2, true},
      {"two negatives", -1, 3, -1, 2, true},
      {"two zeros over different denominators", 0, 5, 0, 7, true},
      {"zero against a tiny negative", 0, 1, -1, e200, true},
      {"zero against a tiny positive", 0, 1, 1, e200, false},
      {"cross products of equal high halves, the low halves decide", e255 + 1, e255, e255 + 2, e255 + 1,
       true},
      {"the same, negative", -(e255 + 1), e255, -(e255 + 2), e255 + 1, false},
      {"equal double-length cross products", e200, e150, e250, e200, true},
      {"equal double-length cross products, negative", -e200, e150, -e250, e200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TORT x = test::fraction(c.a, c.b, 10), y = test::fraction(c.c, c.d, 10);
    EXPECT_EQ(TORTNAGYOBB(x, y), c.at_least);
    check_comparison(x, y);
    check_comparison(y, x);
    EXPECT_TRUE(TORTNAGYOBB(x, x));
  }
}

TEST_F(FractionOperations, RandomComparisonsAgainstGmp) {
  test::Random rnd;
  for (int radix : {2, 10, 16, 256}) {
    for (int round = 0; round < 60; ++round) {
      TORT x = random_fraction(rnd, radix), y = random_fraction(rnd, radix);
      if (round % 3 == 0) {
        // y is x scaled, or x scaled and moved by one in the numerator: values
        // equal or next to each other, where only exact cross products decide.
        mpz_class f = test::value(rnd.integer(radix, rnd.uniform(0, 60), false)) + 1;
        mpz_class a = test::value(x.SZAMLALO) * f + rnd.uniform(-1, 1), b = test::value(x.NEVEZO) * f;
        if (digits(abs(a), radix) <= 256 && digits(b, radix) <= 256) y = test::fraction(a, b, radix);
      }
      SCOPED_TRACE("radix " + std::to_string(radix) + ", seed " + std::to_string(rnd.seed()));
      check_comparison(x, y);
      check_comparison(y, x);
    }
  }
}

}  // namespace
