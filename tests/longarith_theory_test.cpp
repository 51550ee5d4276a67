// Division in one call and number theory on values, against GMP: in radices 2,
// 3, 10, 16, 255 and 256, on random values of every length and sign, and the
// errors in a table.
#include <stdexcept>
#include <utility>
#include <vector>

#include "values_support.hpp"

namespace {

using longarith::Fraction;
using longarith::Integer;
using test::Error;
using test::integer;
using test::power;
using test::random_value;
using test::value;

// The radix list shared with the other value tests; each randomized test below repeats its rounds
// once for every radix in it.
const auto& radices = test::value_radices;

// Compares the three division conventions with GMP: div_trunc with mpz_tdiv_qr, div_floor with
// mpz_fdiv_qr, and div_euclid with a remainder from mpz_mod and a quotient rebuilt by exact
// division.
TEST(DivisionInOneCall, AgreesWithGmp) {
  test::Random rnd;
  // The seed goes into every failure message, so the random values behind a failing round can be
  // identified.
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix : radices) {
    for (int round = 0; round < 150; ++round) {
      const mpz_class u = random_value(rnd, radix);
      mpz_class v = random_value(rnd, radix);
      // A zero divisor would throw, so it is replaced by 1 or -1, chosen at random so that both
      // signs still occur.
      if (v == 0) v = rnd.uniform(0, 1) ? 1 : -1;
      const Integer a = integer(u, radix), b = integer(v, radix);
      mpz_class q, r;
      // mpz_tdiv_qr rounds the quotient toward zero, so the remainder takes the dividend's sign:
      // -7 by 2 gives -3 and -1.
      mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      const auto [tq, tr] = longarith::div_trunc(a, b);
      ASSERT_TRUE(test::holds(tq.record(), q) && test::holds(tr.record(), r)) << u << " / " << v;
      // The quotient must come back in the operands' radix.
      ASSERT_EQ(tq.radix(), radix);
      // mpz_fdiv_qr rounds toward minus infinity, so the remainder takes the divisor's sign: -7 by
      // 2 gives -4 and 1.
      mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      const auto [fq, fr] = longarith::div_floor(a, b);
      ASSERT_TRUE(test::holds(fq.record(), q) && test::holds(fr.record(), r)) << u << " // " << v;
      // mpz_mod gives 0 <= r < |v| whatever the signs, so u - r is a multiple of v and exact
      // division yields the Euclidean quotient. For 7 and -2: r = 1, q = 6 / -2 = -3.
      mpz_mod(r.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      mpz_divexact(q.get_mpz_t(), mpz_class(u - r).get_mpz_t(), v.get_mpz_t());
      const auto [eq, er] = longarith::div_euclid(a, b);
      ASSERT_TRUE(test::holds(eq.record(), q) && test::holds(er.record(), r)) << u << " euclid " << v;
    }
  }
  // The four sign cases of 7 and 2, side by side.
  struct Case {
    // Expected quotient and remainder under each convention for dividend a and divisor b; every
    // row keeps a = q * b + r.
    int a, b, trunc_q, trunc_r, floor_q, floor_r, euclid_q, euclid_r;
  };
  // Only sign changes separate the conventions: for -7 and -2, truncation and floor both give 3
  // and -1, but Euclid needs a nonnegative remainder, so 4 and 1 (4 * -2 + 1 = -7). The exact
  // division -6 / 3 agrees in all three.
  const Case cases[] = {
      {7, 2, 3, 1, 3, 1, 3, 1},     {-7, 2, -3, -1, -4, 1, -4, 1}, {7, -2, -3, 1, -4, -1, -3, 1},
      {-7, -2, 3, -1, 3, -1, 4, 1}, {-6, 3, -2, 0, -2, 0, -2, 0},
  };
  for (const Case& c : cases) {
    const Integer a(c.a), b(c.b);
    // Each division returns a pair, compared here directly with a std::pair of Integers.
    EXPECT_EQ(longarith::div_trunc(a, b), std::pair(Integer(c.trunc_q), Integer(c.trunc_r)))
        << c.a << ", " << c.b;
    EXPECT_EQ(longarith::div_floor(a, b), std::pair(Integer(c.floor_q), Integer(c.floor_r)))
        << c.a << ", " << c.b;
    EXPECT_EQ(longarith::div_euclid(a, b), std::pair(Integer(c.euclid_q), Integer(c.euclid_r)))
        << c.a << ", " << c.b;
  }
}

// Tests abs, pow with built-in exponents and isqrt against GMP; any power whose magnitude reaches
// R^256 must throw std::overflow_error.
TEST(NumberTheory, AbsPowIsqrtAgreeWithGmp) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix : radices) {
    // R^256 is the smallest magnitude that no longer fits in 256 digits.
    const mpz_class limit = power(radix, 256);
    for (int round = 0; round < 100; ++round) {
      const mpz_class u = random_value(rnd, radix);
      const Integer a = integer(u, radix);
      ASSERT_TRUE(test::holds(longarith::abs(a).record(), abs(u)));

      // Powers that fit and powers that just do not.
      const int hossz = rnd.uniform(0, 40);
      // The base gets hossz digits (0 to 40) and the exponent is at most 300 / (hossz + 1), so the
      // power's length lands near or past the limit: a 9-digit base takes exponents up to 30.
      const mpz_class base = random_value(rnd, radix, hossz);
      const auto exponent = static_cast<unsigned>(rnd.uniform(0, 300 / (hossz + 1)));
      mpz_class p;
      mpz_pow_ui(p.get_mpz_t(), base.get_mpz_t(), exponent);
      // Whether the power should fit is decided by GMP's exact value, not by a digit estimate.
      if (abs(p) < limit)
        ASSERT_TRUE(test::holds(longarith::pow(integer(base, radix), exponent).record(), p))
            << base << "^" << exponent;
      else
        ASSERT_THROW(longarith::pow(integer(base, radix), exponent), std::overflow_error)
            << base << "^" << exponent;

      mpz_class root;
      // mpz_sqrt gives the floor of the root; isqrt is given abs(a) because a negative operand is
      // an error, as the table at the end checks.
      mpz_sqrt(root.get_mpz_t(), mpz_class(abs(u)).get_mpz_t());
      ASSERT_TRUE(test::holds(longarith::isqrt(longarith::abs(a)).record(), root)) << u;
    }
    // Squares and their neighbours, up to R^256 - 1.
    for (const mpz_class& r :
         {mpz_class(1), mpz_class(power(radix, 128) - 1), mpz_class(power(radix, 100) + 7)}) {
      // r*r - 1, r*r and r*r + 1 catch a root that is off by one at an exact square. For r = R^128
      // - 1 the square is R^256 - 2R^128 + 1, still below the limit; the guard skips any n that
      // reaches it.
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
    // 0^0 is taken as 1.
    EXPECT_EQ(longarith::pow(Integer(0, radix), 0), 1);
    // Powers of 0 and -1 never grow, so exponents near unsigned's top must give 0 or ±1 without
    // overflow, with the parity deciding -1's sign.
    EXPECT_EQ(longarith::pow(Integer(-1, radix), 4000000001U), -1);
    // R in radix R is the digits 10, so R^255 is a 1 and 255 zeros, 256 digits and the largest
    // power of R that fits; R^256 needs 257.
    EXPECT_EQ(longarith::pow(Integer(radix, radix), 255), integer(power(radix, 255), radix));
    EXPECT_THROW(longarith::pow(Integer(radix, radix), 256), std::overflow_error);
    // Exponents of other built-in types, also past unsigned's range.
    EXPECT_EQ(longarith::pow(Integer(-3, radix), 3LL), -27);
    // pow takes an exponent of any integer type; true acts as exponent 1.
    EXPECT_EQ(longarith::pow(Integer(-3, radix), static_cast<unsigned char>(2)), 9);
    EXPECT_EQ(longarith::pow(Integer(-3, radix), true), -3);
    // 5000000001 exceeds unsigned's 32-bit range, so the exponent cannot be narrowed first; 2 to
    // such a power must report overflow.
    EXPECT_EQ(longarith::pow(Integer(-1, radix), 5000000001LL), -1);
    EXPECT_EQ(longarith::pow(Integer(-1, radix), 5000000000ULL), 1);
    EXPECT_EQ(longarith::pow(Integer(0, radix), 5000000000LL), 0);
    EXPECT_THROW(longarith::pow(Integer(2, radix), 5000000000LL), std::overflow_error);
  }
}

// While both parts of the power fit, it is p^n / q^n exactly (not reduced),
// and for a negative n the inverse's power, the sign in the numerator.
TEST(NumberTheory, FractionPowAgreesWithGmp) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix : radices) {
    const mpz_class limit = power(radix, 256);
    for (int round = 0; round < 60; ++round) {
      // hossz bounds the numerator's length, the denominator is no longer, and |n| is at most 255
      // / (hossz + 1); the denominator is |random| + 1, so never zero.
      const int hossz = rnd.uniform(0, 30);
      const mpz_class p = random_value(rnd, radix, hossz),
                      q = abs(random_value(rnd, radix, rnd.uniform(0, hossz))) + 1;
      const int n = rnd.uniform(-255 / (hossz + 1), 255 / (hossz + 1));
      // A negative power of 0 would divide by zero; that error is checked in the table at the end.
      if (n < 0 && p == 0) continue;
      mpz_class num, den;
      const unsigned m = static_cast<unsigned>(n < 0 ? -n : n);
      mpz_pow_ui(num.get_mpz_t(), mpz_class(n < 0 ? q : p).get_mpz_t(), m);
      mpz_pow_ui(den.get_mpz_t(), mpz_class(n < 0 ? p : q).get_mpz_t(), m);
      // Only an odd power of a negative p can make den negative, and the sign moves to the
      // numerator: (-2/3)^-1 is expected as -3/2.
      if (den < 0) {
        num = -num;
        den = -den;
      }
      // Powers that do not fit are skipped; cut powers are checked in FractionPowAndAbs.
      if (abs(num) >= limit || den >= limit) continue;
      const Fraction x(integer(p, radix), integer(q, radix));
      const Fraction y = longarith::pow(x, n);
      // Within range the power must be exact, not flagged as cut.
      ASSERT_FALSE(y.inexact());
      ASSERT_TRUE(test::holds(y.numerator().record(), num) && test::holds(y.denominator().record(), den))
          << p << "/" << q << " ^ " << n << " in radix " << radix;
    }
  }
}

TEST(NumberTheory, FractionPowAndAbs) {
  const Fraction x = Fraction::parse("-2/4");
  // Powers are not reduced, so (-2/4)^3 stays -8/64, and the inverse keeps the sign on its
  // numerator as -64/8.
  EXPECT_EQ(longarith::pow(x, 3).to_string(), "-8/64");
  EXPECT_EQ(longarith::pow(x, -3).to_string(), "-64/8");
  EXPECT_EQ(longarith::pow(x, 0).to_string(), "1");
  EXPECT_EQ(longarith::abs(x).to_string(), "2/4");
  // Parsed in radix 3, 2/10 is two thirds; its -2 power is 9/4, written in radix 3 as 100/11.
  EXPECT_EQ(longarith::pow(Fraction::parse("2/10", 3), -2).to_string(), "100/11");
  // Past 256 digits the products are cut as any product is.
  const Fraction third = Fraction::parse("1/3");
  // 3^600 has 287 decimal digits, so the denominator is cut and the fraction flagged inexact;
  // 3^500 has 239 and stays exact.
  const Fraction cut = longarith::pow(third, 600);
  EXPECT_TRUE(cut.inexact());
  EXPECT_FALSE(longarith::pow(third, 500).inexact());
  EXPECT_EQ(value(longarith::pow(third, 500).denominator()), [] {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 3, 500);
    return p;
  }());
  // INT_MIN has no positive counterpart in int, yet -1 to that even power must still give 1.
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
      // One round in ten zeroes u or v; then the gcd is the other's magnitude and the lcm is 0.
      if (rnd.uniform(0, 9) == 0) (rnd.uniform(0, 1) ? u : v) = 0;
      mpz_class g, l;
      mpz_gcd(g.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      mpz_lcm(l.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      const Integer a = integer(u, radix), b = integer(v, radix);
      ASSERT_TRUE(test::holds(longarith::gcd(a, b).record(), g)) << u << ", " << v;
      // The lcm can be far longer than either operand, so GMP's value decides whether it should
      // fit or throw.
      if (l < limit)
        ASSERT_TRUE(test::holds(longarith::lcm(a, b).record(), l)) << u << ", " << v;
      else
        ASSERT_THROW(longarith::lcm(a, b), std::overflow_error) << u << ", " << v;
    }
    // Zero operands give 0 for both, and results are nonnegative whatever the operand signs.
    EXPECT_EQ(longarith::gcd(Integer(0, radix), Integer(0, radix)), 0);
    EXPECT_EQ(longarith::lcm(Integer(0, radix), Integer(0, radix)), 0);
    EXPECT_EQ(longarith::gcd(Integer(-12, radix), Integer(-18, radix)), 6);
    EXPECT_EQ(longarith::lcm(Integer(-4, radix), Integer(6, radix)), 12);
  }
}

// mpz_gcdext's cofactors exactly, on long gcds, on the exceptional cases
// (|a| = |b|, a zero, |a| or |b| twice the gcd) and on random values.
TEST(NumberTheory, GcdextAndInvertAgreeWithGmp) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix : radices) {
    // The last two pairs sit at the limit: R^255 and R^255 - 1 are coprime neighbours, and R^256 -
    // 1 = (R^128 - 1)(R^128 + 1) shares R^128 + 1 with the second operand.
    std::vector<std::pair<mpz_class, mpz_class>> pairs = {
        {0, 0},
        {0, 5},
        {-5, 0},
        {7, 7},
        {-7, 7},
        {6, -3},
        {3, 6},
        {-4, 2},
        {2, 4},
        {10, 4},
        {4, -10},
        {1, 1},
        {1, -1},
        {12, 18},
        {power(radix, 255), power(radix, 255) - 1},
        {power(radix, 256) - 1, 2 * (power(radix, 128) + 1)}};
    for (int round = 0; round < 60; ++round) {
      // Random pairs built as in the gcd test, with common factors of up to 120 digits.
      const int common = rnd.uniform(0, 2) == 0 ? 0 : rnd.uniform(0, 120);
      const mpz_class c = abs(random_value(rnd, radix, common)) + 1;
      const int room = std::max(0, 254 - test::digits(c, radix));
      pairs.emplace_back(random_value(rnd, radix, rnd.uniform(0, room)) * c,
                         random_value(rnd, radix, rnd.uniform(0, room)) * c);
    }
    for (const auto& [u, v] : pairs) {
      mpz_class g, s, t;
      mpz_gcdext(g.get_mpz_t(), s.get_mpz_t(), t.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      const Integer a = integer(u, radix), b = integer(v, radix);
      const longarith::GcdExt e = longarith::gcdext(a, b);
      ASSERT_TRUE(test::holds(e.g.record(), g) && test::holds(e.s.record(), s) &&
                  test::holds(e.t.record(), t))
          << "gcdext(" << u << ", " << v << ") = " << e.g << ", " << e.s << ", " << e.t << " in radix "
          << radix;
      // The cofactors must also keep the operands' radix.
      ASSERT_EQ(e.s.radix(), radix);
      // Inverting modulo zero is an error case of its own, checked in the table at the end.
      if (v == 0) continue;
      mpz_class inverse;
      // mpz_invert returns nonzero only when an inverse exists; invert must then match it and
      // otherwise throw domain_error.
      if (mpz_invert(inverse.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t()))
        ASSERT_TRUE(test::holds(longarith::invert(a, b).record(), inverse)) << u << " mod " << v;
      else
        ASSERT_THROW(longarith::invert(a, b), std::domain_error) << u << " mod " << v;
    }
  }
}

TEST(NumberTheory, PowmodAgreesWithGmp) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix : radices) {
    for (int round = 0; round < 12; ++round) {
      mpz_class m = random_value(rnd, radix);
      // A zero modulus is replaced by R - 1, the largest one-digit value.
      if (m == 0) m = radix - 1;
      const mpz_class base = random_value(rnd, radix);
      // Short exponents mostly, full ones now and then; negative ones invert.
      mpz_class e =
          random_value(rnd, radix, rnd.uniform(0, 3) == 0 ? rnd.uniform(200, 255) : rnd.uniform(0, 8));
      mpz_class r;
      const Integer x = integer(base, radix), y = integer(e, radix), z = integer(m, radix);
      // A negative exponent only has a result when the base is invertible modulo m, which
      // mpz_invert decides; mpz_powm then overwrites r with the power. Otherwise powmod must throw
      // domain_error.
      if (e >= 0 || mpz_invert(r.get_mpz_t(), base.get_mpz_t(), m.get_mpz_t())) {
        mpz_powm(r.get_mpz_t(), base.get_mpz_t(), e.get_mpz_t(), m.get_mpz_t());
        ASSERT_TRUE(test::holds(longarith::powmod(x, y, z).record(), r)) << base << "^" << e << " mod " << m;
      } else {
        ASSERT_THROW(longarith::powmod(x, y, z), std::domain_error) << base << "^" << e << " mod " << m;
      }
    }
    // An exponent of another radix, as a built-in integer gives it.
    EXPECT_EQ(longarith::powmod(Integer(3, radix), 65537, Integer(1000003, radix)), [] {
      // The expected value is built in radix 10 while powmod's result has radix R, so the
      // comparison relies on equality by value across radices; the exponent 65537 is a plain int.
      mpz_class r;
      mpz_powm_ui(r.get_mpz_t(), mpz_class(3).get_mpz_t(), 65537, mpz_class(1000003).get_mpz_t());
      return integer(r, 10);
    }());
    // Edges: the largest modulus, 1, -1 and a one-digit one; exponents 0, 1
    // and the largest.
    const mpz_class top = power(radix, 256) - 1;
    struct Case {
      mpz_class base, exponent, modulus;
    };
    // top is the largest value that fits. The rows cover a full-length exponent with top and with
    // -top as modulus, moduli 1 and -1 where every result is 0, 0^0 giving 1 mod 7, and squaring
    // top - 1 modulo R - 1.
    const Case cases[] = {
        {top - 1, top, top}, {-2, top, -top}, {0, top, radix - 1},
        {-2, 1, 1},          {top, 0, -1},    {top, 0, top},
        {0, 0, 7},           {-2, 1, top},    {top - 1, 2, radix - 1},
    };
    for (const Case& c : cases) {
      mpz_class r;
      mpz_powm(r.get_mpz_t(), c.base.get_mpz_t(), c.exponent.get_mpz_t(), c.modulus.get_mpz_t());
      EXPECT_TRUE(test::holds(
          longarith::powmod(integer(c.base, radix), integer(c.exponent, radix), integer(c.modulus, radix))
              .record(),
          r))
          << c.base << "^" << c.exponent << " mod " << c.modulus << " in radix " << radix;
    }
  }
}

// Each case makes one failing call, checks the exception's category, then checks that neither
// operand changed.
TEST(NumberTheory, ErrorsThrowAndLeaveTheOperands) {
  // top is R^256 - 1 in radix 10; hex is 12 in radix 16 and the others are radix 10, as the case
  // names say, so pairing hex with any of them mixes radices.
  const Integer top = integer(power(10, 256) - 1, 10), two(2), zero(0), hex(12, 16), minus(-1);
  struct Case {
    const char* what;
    void (*run)(const Integer&, const Integer&);
    // a and b refer to the locals above, so the records copied before a call are compared with the
    // same objects after it.
    const Integer& a;
    const Integer& b;
    Error error;
  };
  // lcm(top, top - 1) and top squared exceed 256 digits; top - 1 is even, so 2 has no inverse
  // modulo it; one-operand cases pass the same Integer twice and ignore the second.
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
      {"pow of an Integer to -1", [](const Integer& x, const Integer&) { (void)longarith::pow(x, -1); }, two,
       two, Error::domain},
      {"invert modulo 0", [](const Integer& x, const Integer& y) { (void)longarith::invert(x, y); }, two,
       zero, Error::domain},
      {"invert without an inverse", [](const Integer& x, const Integer& y) { (void)longarith::invert(x, y); },
       two, top - 1, Error::domain},
      {"invert of radices 16 and 10",
       [](const Integer& x, const Integer& y) { (void)longarith::invert(x, y); }, hex, top, Error::invalid},
      {"gcdext of radices 10 and 16",
       [](const Integer& x, const Integer& y) { (void)longarith::gcdext(x, y); }, two, hex, Error::invalid},
      {"powmod modulo 0", [](const Integer& x, const Integer& y) { (void)longarith::powmod(x, x, y); }, two,
       zero, Error::domain},
      {"powmod to -1 without an inverse",
       [](const Integer& x, const Integer& y) { (void)longarith::powmod(x, -Integer(1), y); }, two, top - 1,
       Error::domain},
      {"powmod of radices 10 and 16",
       [](const Integer& x, const Integer& y) { (void)longarith::powmod(x, x, y); }, two, hex,
       Error::invalid},
  };
  for (const Case& c : cases) {
    // Copies of both records before the call, compared with the operands afterwards to catch an
    // operation that writes into its inputs before throwing.
    const aritunit::EGESZSZAM a0 = c.a.record(), b0 = c.b.record();
    // expect_error checks that the call throws the category c.error names, with c.what in any
    // failure message.
    test::expect_error(
        c.error, [&] { c.run(c.a, c.b); }, c.what);
    EXPECT_TRUE(test::same_record(c.a.record(), a0) && test::same_record(c.b.record(), b0)) << c.what;
  }
}

}  // namespace
