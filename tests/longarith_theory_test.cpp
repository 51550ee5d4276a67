// Division in one call and number theory on values, against GMP: in radices 2,
// 3, 10, 16, 255 and 256, on random values of every length and sign, and the
// errors in a table.
#include <stdexcept>
#include <utility>

#include "values_support.hpp"

namespace {

using longarith::Fraction;
using longarith::Integer;
using test::Error;
using test::integer;
using test::power;
using test::value;

const int radices[] = {2, 3, 10, 16, 255, 256};

// A random value of `radix` with `hossz` + 1 digits (random when -1: short,
// full or between), runs of 0 and R - 1 digits, either sign.
mpz_class random_value(test::Random& rnd, int radix, int hossz = -1) {
  if (hossz < 0) {
    const int kind = rnd.uniform(0, 2);
    hossz = kind == 0 ? rnd.uniform(0, 3) : kind == 1 ? rnd.uniform(250, 255) : rnd.uniform(0, 255);
  }
  return value(rnd.integer(radix, hossz));
}

TEST(DivisionInOneCall, AgreesWithGmp) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix : radices) {
    for (int round = 0; round < 150; ++round) {
      const mpz_class u = random_value(rnd, radix);
      mpz_class v = random_value(rnd, radix);
      if (v == 0) v = rnd.uniform(0, 1) ? 1 : -1;
      const Integer a = integer(u, radix), b = integer(v, radix);
      mpz_class q, r;
      mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      const auto [tq, tr] = longarith::div_trunc(a, b);
      ASSERT_TRUE(test::holds(tq.record(), q) && test::holds(tr.record(), r)) << u << " / " << v;
      ASSERT_EQ(tq.radix(), radix);
      mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      const auto [fq, fr] = longarith::div_floor(a, b);
      ASSERT_TRUE(test::holds(fq.record(), q) && test::holds(fr.record(), r)) << u << " // " << v;
      mpz_mod(r.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      mpz_divexact(q.get_mpz_t(), mpz_class(u - r).get_mpz_t(), v.get_mpz_t());
      const auto [eq, er] = longarith::div_euclid(a, b);
      ASSERT_TRUE(test::holds(eq.record(), q) && test::holds(er.record(), r)) << u << " euclid " << v;
    }
  }
  // The four sign cases of 7 and 2, side by side.
  struct Case {
    int a, b, trunc_q, trunc_r, floor_q, floor_r, euclid_q, euclid_r;
  };
  const Case cases[] = {
      {7, 2, 3, 1, 3, 1, 3, 1},     {-7, 2, -3, -1, -4, 1, -4, 1}, {7, -2, -3, 1, -4, -1, -3, 1},
      {-7, -2, 3, -1, 3, -1, 4, 1}, {-6, 3, -2, 0, -2, 0, -2, 0},
  };
  for (const Case& c : cases) {
    const Integer a(c.a), b(c.b);
    EXPECT_EQ(longarith::div_trunc(a, b), std::pair(Integer(c.trunc_q), Integer(c.trunc_r)))
        << c.a << ", " << c.b;
    EXPECT_EQ(longarith::div_floor(a, b), std::pair(Integer(c.floor_q), Integer(c.floor_r)))
        << c.a << ", " << c.b;
    EXPECT_EQ(longarith::div_euclid(a, b), std::pair(Integer(c.euclid_q), Integer(c.euclid_r)))
        << c.a << ", " << c.b;
  }
}

TEST(NumberTheory, AbsPowIsqrtAgreeWithGmp) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix : radices) {
    const mpz_class limit = power(radix, 256);
    for (int round = 0; round < 100; ++round) {
      const mpz_class u = random_value(rnd, radix);
      const Integer a = integer(u, radix);
      ASSERT_TRUE(test::holds(longarith::abs(a).record(), abs(u)));

      // Powers that fit and powers that just do not.
      const int hossz = rnd.uniform(0, 40);
      const mpz_class base = random_value(rnd, radix, hossz);
      const auto exponent = static_cast<unsigned>(rnd.uniform(0, 300 / (hossz + 1)));
      mpz_class p;
      mpz_pow_ui(p.get_mpz_t(), base.get_mpz_t(), exponent);
      if (abs(p) < limit)
        ASSERT_TRUE(test::holds(longarith::pow(integer(base, radix), exponent).record(), p))
            << base << "^" << exponent;
      else
        ASSERT_THROW(longarith::pow(integer(base, radix), exponent), std::overflow_error)
            << base << "^" << exponent;

      mpz_class root;
      mpz_sqrt(root.get_mpz_t(), mpz_class(abs(u)).get_mpz_t());
      ASSERT_TRUE(test::holds(longarith::isqrt(longarith::abs(a)).record(), root)) << u;
    }
    // Squares and their neighbours, up to R^256 - 1.
    for (const mpz_class& r :
         {mpz_class(1), mpz_class(power(radix, 128) - 1), mpz_class(power(radix, 100) + 7)}) {
      for (int d = -1; d <= 1; ++d) {
        const mpz_class n = r * r + d;
        if (n >= limit) continue;
        mpz_class root;
        mpz_sqrt(root.get_mpz_t(), n.get_mpz_t());
        EXPECT_TRUE(test::holds(longarith::isqrt(integer(n, radix)).record(), root)) << n;
      }
    }
    // Large exponents on 0, 1 and -1; the top power R^255.
    EXPECT_EQ(longarith::pow(Integer(0, radix), 4000000000U), 0);
    EXPECT_EQ(longarith::pow(Integer(0, radix), 0), 1);
    EXPECT_EQ(longarith::pow(Integer(-1, radix), 4000000001U), -1);
    EXPECT_EQ(longarith::pow(Integer(radix, radix), 255), integer(power(radix, 255), radix));
    EXPECT_THROW(longarith::pow(Integer(radix, radix), 256), std::overflow_error);
  }
}

TEST(NumberTheory, FractionPowAndAbs) {
  const Fraction x = Fraction::parse("-2/4");
  EXPECT_EQ(longarith::pow(x, 3).to_string(), "-8/64");
  EXPECT_EQ(longarith::pow(x, -3).to_string(), "-64/8");
  EXPECT_EQ(longarith::pow(x, 0).to_string(), "1");
  EXPECT_EQ(longarith::abs(x).to_string(), "2/4");
  EXPECT_EQ(longarith::pow(Fraction::parse("2/10", 3), -2).to_string(), "100/11");
  // Past 256 digits the products are cut as any product is.
  const Fraction third = Fraction::parse("1/3");
  const Fraction cut = longarith::pow(third, 600);
  EXPECT_TRUE(cut.inexact());
  EXPECT_FALSE(longarith::pow(third, 500).inexact());
  EXPECT_EQ(value(longarith::pow(third, 500).denominator()), [] {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 3, 500);
    return p;
  }());
  EXPECT_EQ(longarith::pow(Fraction::parse("-1/1"), std::numeric_limits<int>::min()), 1);
}

TEST(NumberTheory, GcdAndLcmAgreeWithGmp) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix : radices) {
    const mpz_class limit = power(radix, 256);
    for (int round = 0; round < 100; ++round) {
      // A common factor now and then, so that the gcd is long.
      const int common = rnd.uniform(0, 2) == 0 ? 0 : rnd.uniform(0, 200);
      const mpz_class c = abs(random_value(rnd, radix, common)) + 1;
      const int room = std::max(0, 254 - test::digits(c, radix));
      mpz_class u = random_value(rnd, radix, rnd.uniform(0, room)) * c;
      mpz_class v = random_value(rnd, radix, rnd.uniform(0, room)) * c;
      if (rnd.uniform(0, 9) == 0) (rnd.uniform(0, 1) ? u : v) = 0;
      mpz_class g, l;
      mpz_gcd(g.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      mpz_lcm(l.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      const Integer a = integer(u, radix), b = integer(v, radix);
      ASSERT_TRUE(test::holds(longarith::gcd(a, b).record(), g)) << u << ", " << v;
      if (l < limit)
        ASSERT_TRUE(test::holds(longarith::lcm(a, b).record(), l)) << u << ", " << v;
      else
        ASSERT_THROW(longarith::lcm(a, b), std::overflow_error) << u << ", " << v;
    }
    EXPECT_EQ(longarith::gcd(Integer(0, radix), Integer(0, radix)), 0);
    EXPECT_EQ(longarith::lcm(Integer(0, radix), Integer(0, radix)), 0);
    EXPECT_EQ(longarith::gcd(Integer(-12, radix), Integer(-18, radix)), 6);
    EXPECT_EQ(longarith::lcm(Integer(-4, radix), Integer(6, radix)), 12);
  }
}

TEST(NumberTheory, ErrorsThrowAndLeaveTheOperands) {
  const Integer top = integer(power(10, 256) - 1, 10), two(2), zero(0), hex(12, 16), minus(-1);
  struct Case {
    const char* what;
    void (*run)(const Integer&, const Integer&);
    const Integer& a;
    const Integer& b;
    Error error;
  };
  const Case cases[] = {
      {"div_trunc by zero", [](const Integer& x, const Integer& y) { (void)longarith::div_trunc(x, y); }, top,
       zero, Error::domain},
      {"div_floor by zero", [](const Integer& x, const Integer& y) { (void)longarith::div_floor(x, y); }, top,
       zero, Error::domain},
      {"div_euclid by zero", [](const Integer& x, const Integer& y) { (void)longarith::div_euclid(x, y); },
       zero, zero, Error::domain},
      {"div_floor of radices 10 and 16",
       [](const Integer& x, const Integer& y) { (void)longarith::div_floor(x, y); }, two, hex,
       Error::invalid},
      {"gcd of radices 16 and 10", [](const Integer& x, const Integer& y) { (void)longarith::gcd(x, y); },
       hex, two, Error::invalid},
      {"lcm of radices 10 and 16", [](const Integer& x, const Integer& y) { (void)longarith::lcm(x, y); },
       two, hex, Error::invalid},
      {"lcm past 256 digits", [](const Integer& x, const Integer& y) { (void)longarith::lcm(x, y); }, top,
       top - 1, Error::overflow},
      {"pow past 256 digits", [](const Integer& x, const Integer&) { (void)longarith::pow(x, 2); }, top, top,
       Error::overflow},
      {"isqrt of -1", [](const Integer& x, const Integer&) { (void)longarith::isqrt(x); }, minus, minus,
       Error::domain},
      {"0 to the power -1", [](const Integer& x, const Integer&) { (void)longarith::pow(Fraction(x), -1); },
       zero, zero, Error::domain},
  };
  for (const Case& c : cases) {
    const aritunit::EGESZSZAM a0 = c.a.record(), b0 = c.b.record();
    test::expect_error(
        c.error, [&] { c.run(c.a, c.b); }, c.what);
    EXPECT_TRUE(test::same_record(c.a.record(), a0) && test::same_record(c.b.record(), b0)) << c.what;
  }
}

}  // namespace
