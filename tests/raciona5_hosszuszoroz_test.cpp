// The exact double-length product.
#include <vector>

#include "aritunit_private.hpp"
#include "raciona5_private.hpp"
#include "support.hpp"

namespace {

using namespace aritunit;
using namespace raciona5;

class LongProduct : public test::Modules {};

// The double-length product made from three (or four) half-length products
// and the integer sums between them, each a public integer operation. Its
// records, counters and console lines are what the product must leave: the
// last integer operation decides the counters and the positions written.
namespace model {

void split(const EGESZSZAM& x, int k, EGESZSZAM& low, EGESZSZAM& high) {
  low.JEGY = NULLA.JEGY;
  high.JEGY = NULLA.JEGY;
  const int h = x.HOSSZ;
  for (int i = 0; i <= k && i <= h; ++i) low.JEGY[i] = x.JEGY[i];
  for (int i = 0; i <= k && i + k + 1 <= h; ++i) high.JEGY[i] = x.JEGY[i + k + 1];
  low.SZAMRENDSZER = high.SZAMRENDSZER = x.SZAMRENDSZER;
  low.ELOJEL = high.ELOJEL = x.ELOJEL;
  low.HOSSZ = h <= k ? h : k;
  high.HOSSZ = h <= k ? 0 : h - k - 1;
}

void split_middle(const EGESZSZAM& s3, int k, bool carry, EGESZSZAM& n1, EGESZSZAM& n2) {
  n1.JEGY = NULLA.JEGY;
  n2.JEGY = NULLA.JEGY;
  const int h = s3.HOSSZ;
  for (int i = 0; i <= k && i <= h; ++i) n1.JEGY[i + k + 1] = s3.JEGY[i];
  for (int i = 0; i <= k && i + k + 1 <= h; ++i) n2.JEGY[i] = s3.JEGY[i + k + 1];
  n1.SZAMRENDSZER = n2.SZAMRENDSZER = s3.SZAMRENDSZER;
  n1.ELOJEL = n2.ELOJEL = s3.ELOJEL;
  if (NULLA_E(s3)) {
    n1.HOSSZ = 0;
    n2.HOSSZ = 0;
  } else if (h <= k) {
    n1.HOSSZ = h + k + 1;
    n2.HOSSZ = 0;
  } else {
    n1.HOSSZ = 2 * k + 1;
    n2.HOSSZ = h - k - 1;
  }
  if (carry) {
    n2.JEGY[k + 1] = 1;
    n2.HOSSZ = k + 1;
  }
}

void long_product(const EGESZSZAM& a, const EGESZSZAM& b, EGESZSZAM& c, EGESZSZAM& d) {
  PONTOSSAG = MAXPONTOSSAG;
  if (TULCSORDULT) return;
  const int k = (PONTOSSAG - 1) / 2;
  EGESZSZAM sz1{}, sz2{}, n1{}, n2{}, s1{}, s2{}, s3{};
  split(a, k, sz1, sz2);
  split(b, k, n1, n2);
  SZOROZ(sz1, n1, s1);
  SZOROZ(sz2, n2, s2);
  OSSZEAD(sz1, sz2, s3);
  OSSZEAD(n1, n2, sz2);
  if (s3.HOSSZ + sz2.HOSSZ > MAXPONTOSSAG && s3.SZAMRENDSZER == sz2.SZAMRENDSZER) {
    TULCSORDULT = true;
  } else {
    SZOROZ(s3, sz2, sz1);
  }
  bool carry = false;
  if (!TULCSORDULT) {
    KIVON(sz1, s1, sz2);
    KIVON(sz2, s2, s3);
  } else {
    TULCSORDULT = false;
    split(a, k, sz1, sz2);
    SZOROZ(sz1, n2, s3);
    SZOROZ(sz2, n1, sz1);
    OSSZEAD(s3, sz1, s3);
    if (TULCSORDULT) {
      TULCSORDULT = false;
      carry = true;
    }
  }
  split_middle(s3, k, carry, n1, n2);
  OSSZEAD(s1, n1, c);
  if (TULCSORDULT) {
    TULCSORDULT = false;
    EGESZSZAM one = EGY;
    one.SZAMRENDSZER = a.SZAMRENDSZER;
    OSSZEAD(s2, n2, s3);
    if (c.ELOJEL == POZ) {
      OSSZEAD(s3, one, d);
    } else {
      KIVON(s3, one, d);
    }
  } else {
    OSSZEAD(s2, n2, d);
  }
  if (!NULLA_E(d)) {
    for (int i = c.HOSSZ + 1; i <= MAXPONTOSSAG; ++i) c.JEGY[i] = 0;
    c.HOSSZ = MAXPONTOSSAG;
  }
}

}  // namespace model

// Everything a call leaves: both records, the flag, the counters, the working
// radix and precision, and the console lines.
struct State {
  EGESZSZAM c, d;
  bool flag;
  int plusz, szor, radix, precision;
  std::string console;
};

// Runs `product` on a and b into records filled with junk (records of their
// own: the halves may not be the factors' records).
template <class Product>
State run_product(Product product, const EGESZSZAM& a, const EGESZSZAM& b, int junk) {
  State s{test::junk_record(b.SZAMRENDSZER, junk),
          test::junk_record(a.SZAMRENDSZER, junk + 1),
          false,
          0,
          0,
          0,
          0,
          {}};
  aritunit::INICIALIZALAS();
  s.console = test::console_output([&] { product(a, b, s.c, s.d); });
  s.flag = TULCSORDULT;
  s.plusz = PLUSZ;
  s.szor = SZOR;
  s.radix = SZAMRENDSZER;
  s.precision = PONTOSSAG;
  return s;
}

void expect_as_model(const EGESZSZAM& a, const EGESZSZAM& b) {
  for (int junk : {0, 1, 255}) {
    const State want = run_product(model::long_product, a, b, junk);
    const State got = run_product(HOSSZUSZOROZ, a, b, junk);
    ASSERT_TRUE(test::same_record(got.c, want.c)) << "low half, junk " << junk;
    ASSERT_TRUE(test::same_record(got.d, want.d)) << "high half, junk " << junk;
    ASSERT_EQ(got.flag, want.flag);
    ASSERT_EQ(got.plusz, want.plusz);
    ASSERT_EQ(got.szor, want.szor);
    ASSERT_EQ(got.radix, want.radix);
    ASSERT_EQ(got.precision, want.precision);
    ASSERT_EQ(got.console, want.console);
  }
}

struct Halves {
  EGESZSZAM c, d;
  std::string console;
};

// HOSSZUSZOROZ into junk-filled records, with what it wrote on the console.
Halves hosszuszoroz(const EGESZSZAM& a, const EGESZSZAM& b) {
  test::Random junk;
  Halves h{junk.integer(a.SZAMRENDSZER, 200), junk.integer(a.SZAMRENDSZER, 201), {}};
  h.console = test::console_output([&] { HOSSZUSZOROZ(a, b, h.c, h.d); });
  return h;
}

// The product split at R^256, the halves' form, radix and signs, and the state
// the call leaves.
void check_product(const EGESZSZAM& a, const EGESZSZAM& b) {
  const int radix = a.SZAMRENDSZER;
  Halves h = hosszuszoroz(a, b);
  mpz_class product = test::value(a) * test::value(b);
  mpz_class r256 = test::power(radix, 256);
  EXPECT_EQ(abs(test::value(h.c)), abs(product) % r256);
  EXPECT_EQ(abs(test::value(h.d)), abs(product) / r256);
  ELOJELTIPUS sign = product < 0 ? NEG : POZ;
  if (test::value(h.c) != 0) {
    EXPECT_EQ(h.c.ELOJEL, sign);
  }
  if (test::value(h.d) != 0) {
    EXPECT_EQ(h.d.ELOJEL, sign);
  }
  EXPECT_TRUE(test::normal_form(h.d));
  if (test::value(h.d) != 0) {
    EXPECT_EQ(h.c.HOSSZ, 255);
  } else {
    EXPECT_TRUE(test::normal_form(h.c));
  }
  EXPECT_EQ(h.c.SZAMRENDSZER, radix);
  EXPECT_EQ(h.d.SZAMRENDSZER, radix);
  EXPECT_EQ(h.console, "");
  EXPECT_FALSE(TULCSORDULT);
  EXPECT_EQ(PONTOSSAG, 255);
}

std::string trace(int radix, const EGESZSZAM& a, const EGESZSZAM& b) {
  return "radix " + std::to_string(radix) + ": " + test::value(a).get_str(radix <= 62 ? radix : 16) + " * " +
         test::value(b).get_str(radix <= 62 ? radix : 16);
}

TEST_F(LongProduct, RandomFactorsAgainstGmp) {
  test::Random rnd;
  for (int radix : {2, 10, 16, 256}) {
    for (int round = 0; round < 120; ++round) {
      // Mostly long factors, as fraction addition passes them, and some short.
      auto hossz = [&] { return rnd.uniform(0, 2) ? rnd.uniform(200, 255) : rnd.uniform(0, 255); };
      EGESZSZAM a = rnd.integer(radix, hossz()), b = rnd.integer(radix, hossz());
      SCOPED_TRACE(trace(radix, a, b) + " seed " + std::to_string(rnd.seed()));
      aritunit::INICIALIZALAS();
      check_product(a, b);
    }
  }
}

// Factors whose half-sums carry into position 128, alone or both, and whose
// partial sums carry out of the low half: all digits R - 1, 2 R^128 - 2 and
// their neighbours, in every pairing and sign.
TEST_F(LongProduct, CarryHeavyFactorsAgainstGmp) {
  for (int radix : {2, 10, 16, 256}) {
    mpz_class r128 = test::power(radix, 128), r256 = test::power(radix, 256);
    std::vector<mpz_class> shapes = {r256 - 1,
                                     r256 - r128,
                                     2 * r128 - 2,
                                     r128 * r128 / radix,
                                     r128 - 1,
                                     r128,
                                     (r128 - 1) * r128 + 1,
                                     r256 - 2 * r128 + 1,
                                     r256 / 2 + 1,
                                     (r128 / 2 + 1) * (r128 + 1),
                                     1};
    for (const mpz_class& x : shapes) {
      for (const mpz_class& y : shapes) {
        for (int signs = 0; signs < 4; ++signs) {
          EGESZSZAM a = test::from_mpz(signs & 1 ? mpz_class(-x) : x, radix);
          EGESZSZAM b = test::from_mpz(signs & 2 ? mpz_class(-y) : y, radix);
          SCOPED_TRACE(trace(radix, a, b));
          aritunit::INICIALIZALAS();
          check_product(a, b);
        }
      }
    }
  }
}

// Random factors of every length, sign and radix, as records, counters and
// console lines against the product made from half-length integer operations.
TEST_F(LongProduct, LeavesWhatHalfLengthProductsLeave) {
  test::Random rnd;
  for (int radix : {2, 3, 7, 10, 16, 100, 255, 256}) {
    for (int round = 0; round < 60; ++round) {
      auto hossz = [&] { return rnd.uniform(0, 2) ? rnd.uniform(120, 256) : rnd.uniform(0, 255); };
      EGESZSZAM a = rnd.integer(radix, hossz()), b = rnd.integer(radix, hossz());
      SCOPED_TRACE(trace(radix, a, b) + " seed " + std::to_string(rnd.seed()));
      expect_as_model(a, b);
    }
  }
}

// Factors with zero halves, negative zeros, leading zeros, all digits R - 1,
// and a middle term that reaches R^256 exactly.
TEST_F(LongProduct, LeavesWhatHalfLengthProductsLeaveAtTheEdges) {
  for (int radix : {2, 10, 255, 256}) {
    const mpz_class r128 = test::power(radix, 128), r256 = test::power(radix, 256);
    std::vector<EGESZSZAM> shapes;
    for (const mpz_class& v :
         std::vector<mpz_class>{mpz_class(0), mpz_class(1), r128 - 1, r128, r128 * 5, r256 - 1, r256 - r128,
                                r128 * (r128 - 1), 2 * r128 - 2, r256 / 2 + 1})
      for (int sign : {1, -1}) shapes.push_back(test::from_mpz(sign * v, radix));
    EGESZSZAM negative_zero = test::from_mpz(0, radix);
    negative_zero.ELOJEL = NEG;
    shapes.push_back(negative_zero);
    EGESZSZAM leading_zeros = test::from_mpz(-(r128 + 3), radix);
    leading_zeros.HOSSZ = 200;
    shapes.push_back(leading_zeros);
    EGESZSZAM full = test::from_mpz(r256 - 1, radix);  // HOSSZ 256: position 256 is not read
    full.HOSSZ = 256;
    full.JEGY[256] = 1;
    shapes.push_back(full);
    for (const EGESZSZAM& x : shapes)
      for (const EGESZSZAM& y : shapes) {
        SCOPED_TRACE(trace(radix, x, y));
        expect_as_model(x, y);
      }
    // a0 = b1 = R^128 - 2, a1 = 4, b0 = R^128 - 1: the middle term
    // a0 b1 + a1 b0 is R^256 exactly, its digits all zero and its carry one.
    SCOPED_TRACE("middle term R^256");
    const mpz_class x = 4 * r128 + r128 - 2, y = (r128 - 2) * r128 + r128 - 1;
    expect_as_model(test::from_mpz(x, radix), test::from_mpz(-y, radix));
    expect_as_model(test::from_mpz(-x, radix), test::from_mpz(-y, radix));
  }
}

TEST_F(LongProduct, NamedProducts) {
  mpz_class ten128 = test::power(10, 128), ten256 = test::power(10, 256);
  struct Case {
    const char* what;
    mpz_class a, b, c, d;
    int c_hossz;
  } cases[] = {
      {"10^200 * 10^55 fits the low half", test::power(10, 200), test::power(10, 55), test::power(10, 255), 0,
       255},
      {"10^200 * 10^60", test::power(10, 200), test::power(10, 60), 0, 10000, 255},
      {"(10^256 - 1) * 1", ten256 - 1, 1, ten256 - 1, 0, 255},
      {"the low half carries", 2 * ten128 - 2, 2 * ten128 - 2, ten256 - 8 * ten128 + 4, 3, 255},
      {"the low half carries, one factor negative", 2 * ten128 - 2, 2 - 2 * ten128,
       -(ten256 - 8 * ten128 + 4), -3, 255},
      // The middle term is zero and the low product negative and short: the
      // zero must not outrank it.
      {"zero middle term", -5, 7, -35, 0, 1},
      {"zero middle term, longer low product", -test::power(10, 100), test::power(10, 20),
       -test::power(10, 120), 0, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    aritunit::INICIALIZALAS();
    Halves h = hosszuszoroz(test::from_mpz(c.a, 10), test::from_mpz(c.b, 10));
    EXPECT_EQ(test::double_value(h.c, h.d), c.c + c.d * ten256);
    EXPECT_EQ(test::value(h.c), c.c);
    EXPECT_EQ(test::value(h.d), c.d);
    EXPECT_EQ(h.c.HOSSZ, c.c_hossz);
  }
}

TEST_F(LongProduct, RaisedFlagOnEntryOnlySetsThePrecision) {
  test::Random rnd;
  EGESZSZAM a = rnd.integer(16, 250), b = rnd.integer(16, 250);
  EGESZSZAM c = rnd.integer(16, 30), d = rnd.integer(16, 31);
  const EGESZSZAM c0 = c, d0 = d;
  TULCSORDULT = true;
  HOSSZUSZOROZ(a, b, c, d);
  EXPECT_EQ(c.JEGY, c0.JEGY);
  EXPECT_EQ(c.HOSSZ, c0.HOSSZ);
  EXPECT_EQ(d.JEGY, d0.JEGY);
  EXPECT_EQ(d.HOSSZ, d0.HOSSZ);
  EXPECT_TRUE(TULCSORDULT);
  EXPECT_EQ(PONTOSSAG, 255);
}

}  // namespace
