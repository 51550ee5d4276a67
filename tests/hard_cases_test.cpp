// Named hard cases for the steps that random operands almost never reach: a
// word is 10^8 or 2^64 wide, so a step that needs one particular word comes
// about once in that many. Each case is built from the algebra of the step it
// aims at, and every result is checked against GMP (and a division's counters
// against the model of its digit steps).
#include <string>
#include <vector>

#include "division_model.hpp"
#include "kernel/binary.hpp"
#include "kernel/words.hpp"
#include "support.hpp"

namespace {

using namespace aritunit;
using test::from_mpz;
using test::holds;
using test::power;
using test::value;

class HardCases : public test::Modules {};

// x ** e for a small base.
mpz_class pow(long x, unsigned e) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), static_cast<unsigned long>(x), e);
  return p;
}

// A number from its decimal text with runs: "35" then 238 nines is
// run("35", '9', 238).
mpz_class run(const std::string& head, char digit, int count, const std::string& tail = "") {
  return mpz_class(head + std::string(static_cast<std::size_t>(count), digit) + tail);
}

// ---------------------------------------------------------------------------
// Carries of the products

// The word product's carry pass splits each column sum c into c0 + c1 B +
// c2 B^2 and adds c0 of column K, c1 of K - 1, c2 of K - 2 and the carry in.
// With c0 and c1 near B that reaches 2B, and the carry out is 2.
struct ProductRow {
  const char* what;
  int radix;
  mpz_class a, b;
};

void check_product(const ProductRow& r) {
  SCOPED_TRACE(std::string(r.what) + ", radix " + std::to_string(r.radix));
  // Through the integer operation (which takes words or limbs for factors
  // that fit), and through the word layer itself in every radix.
  TULCSORDULT = false;
  const EGESZSZAM a = from_mpz(r.a, r.radix), b = from_mpz(r.b, r.radix);
  EGESZSZAM p = test::junk_record(r.radix, r.radix - 1);
  SZOROZ(a, b, p);
  EXPECT_FALSE(TULCSORDULT);
  EXPECT_TRUE(holds(p, r.a * r.b));

  const kernel::word_base& B = kernel::base_for(static_cast<unsigned>(r.radix));
  kernel::word wa[kernel::max_words], wb[kernel::max_words], wp[kernel::max_words];
  const int na = kernel::pack(a.JEGY.data(), a.HOSSZ + 1, wa, B);
  const int nb = kernel::pack(b.JEGY.data(), b.HOSSZ + 1, wb, B);
  kernel::multiply(wa, na, wb, nb, wp, B);
  mpz_class got = 0;
  for (int i = na + nb - 1; i >= 0; --i) {
    ASSERT_LT(wp[i], B.base) << "word " << i;
    got = got * static_cast<unsigned long>(B.base) + wp[i];
  }
  EXPECT_EQ(got, r.a * r.b);
}

TEST_F(HardCases, ProductCarries) {
  const ProductRow rows[] = {
      // Words of 10^8: the columns of (B^2 - 1) against these four words
      // leave a word sum of 2B + 1 in one column, a carry of 2.
      {"a column that carries 2", 10, mpz_class("9999999999999999"),
       mpz_class("99999999000000029999999950000000")},
      // (B^n - 1)^2: every column at its largest, n (B - 1)^2.
      {"all words B - 1, squared", 10, pow(10, 128) - 1, pow(10, 128) - 1},
      {"all words B - 1, squared", 3, pow(3, 128) - 1, pow(3, 128) - 1},
      {"all words B - 1, squared", 255, pow(255, 128) - 1, pow(255, 128) - 1},
      {"all words B - 1, squared", 256, pow(256, 128) - 1, pow(256, 128) - 1},
      {"all words B - 1, squared", 2, pow(2, 128) - 1, pow(2, 128) - 1},
      // R^n - 1 against R^m - 1 of a length that ends inside a word.
      {"long against short, all digits R - 1", 10, pow(10, 250) - 1, pow(10, 5) - 1},
      {"long against short, all digits R - 1", 7, pow(7, 200) - 1, pow(7, 55) - 1},
  };
  for (const ProductRow& r : rows) check_product(r);
}

// ---------------------------------------------------------------------------
// The add-back step of each long division (Knuth's D6)

// u = (b^k + 3)(b^j + 1) - 1 over v = b^j + 1: quotient b^k + 2, remainder
// b^j. The lowest quotient digit's window is about 3 b^j while the scaled
// divisor's top digits are those of b^j alone (the + 1 sits in its lowest
// digit), so the estimate is 3, one too large, and no test on the divisor's
// top two digits sees it: the step subtracts, borrows and adds the divisor
// back. b is the base of the steps: 2^64 for the binary limbs, B^2 for the
// word pairs, R for the digit steps.
struct DivisionRow {
  const char* what;
  int radix;
  mpz_class u, v;
};

DivisionRow add_back(const char* what, int radix, long b, unsigned k, unsigned j) {
  const mpz_class v = pow(b, j) + 1;
  return {what, radix, (pow(b, k) + 3) * v - 1, v};
}

// OSZT on the row, both signs of each operand: quotient and remainder
// against GMP, the counters against the model of the digit steps.
void check_division(const DivisionRow& r) {
  SCOPED_TRACE(std::string(r.what) + ", radix " + std::to_string(r.radix) + ": " + r.u.get_str() + " / " +
               r.v.get_str());
  for (int signs = 0; signs < 4; ++signs) {
    TULCSORDULT = false;
    const mpz_class u = signs & 1 ? mpz_class(-r.u) : r.u, v = signs & 2 ? mpz_class(-r.v) : r.v;
    const EGESZSZAM a = from_mpz(u, r.radix), b = from_mpz(v, r.radix);
    ASSERT_LE(a.HOSSZ, MAXPONTOSSAG);
    EGESZSZAM q = test::junk_record(r.radix, 1), m = test::junk_record(r.radix, 2);
    OSZT(a, b, q, m);
    const mpz_class quotient = u / v;
    EXPECT_FALSE(TULCSORDULT);
    EXPECT_TRUE(holds(q, quotient));
    EXPECT_TRUE(holds(m, u - quotient * v));
    const test::DivisionSteps steps = test::division_steps(a, b);
    ASSERT_EQ(steps.quotient, abs(quotient)) << "the step model went wrong";
    EXPECT_EQ(PLUSZ, test::saturated(steps.plusz));
    EXPECT_EQ(SZOR, test::saturated(steps.szor));
  }
}

// The word layer's and the binary limbs' division alone, whatever way OSZT
// would take: u = q v + r with r < v.
void check_kernel_division(const DivisionRow& r) {
  SCOPED_TRACE(std::string(r.what) + ", radix " + std::to_string(r.radix));
  const EGESZSZAM a = from_mpz(r.u, r.radix), b = from_mpz(r.v, r.radix);
  const mpz_class want_q = r.u / r.v, want_r = r.u % r.v;
  if (kernel::binary_radix(static_cast<unsigned>(r.radix))) {
    const unsigned bits = kernel::digit_bits(static_cast<unsigned>(r.radix));
    kernel::limb u[kernel::max_limbs], v[kernel::max_limbs], q[kernel::max_limbs], m[kernel::max_limbs];
    const int nu = kernel::pack_bits(a.JEGY.data(), a.HOSSZ + 1, u, bits);
    int nv = kernel::pack_bits(b.JEGY.data(), b.HOSSZ + 1, v, bits);
    while (v[nv - 1] == 0) --nv;
    kernel::divide_limbs(u, nu, v, nv, q, m);
    mpz_class got_q = 0, got_r = 0;
    for (int i = nu - nv; i >= 0; --i) got_q = (got_q << 64) + mpz_class(std::to_string(q[i]));
    for (int i = nv - 1; i >= 0; --i) got_r = (got_r << 64) + mpz_class(std::to_string(m[i]));
    EXPECT_EQ(got_q, want_q);
    EXPECT_EQ(got_r, want_r);
    return;
  }
  const kernel::word_base& B = kernel::base_for(static_cast<unsigned>(r.radix));
  kernel::word u[kernel::max_words], v[kernel::max_words], q[kernel::max_words], m[kernel::max_words];
  const int nu = kernel::pack(a.JEGY.data(), a.HOSSZ + 1, u, B);
  const int nv = kernel::significant_words(v, kernel::pack(b.JEGY.data(), b.HOSSZ + 1, v, B));
  kernel::divide(u, nu, v, nv, q, m, B);
  mpz_class got_q = 0, got_r = 0;
  for (int i = nu - nv; i >= 0; --i) got_q = got_q * static_cast<unsigned long>(B.base) + q[i];
  for (int i = nv - 1; i >= 0; --i) got_r = got_r * static_cast<unsigned long>(B.base) + m[i];
  EXPECT_EQ(got_q, want_q);
  EXPECT_EQ(got_r, want_r);
}

TEST_F(HardCases, DivisionAddBack) {
  const DivisionRow rows[] = {
      // Binary limbs, b = 2^64 (powers of 2 that need not be whole limbs:
      // the scaling shift moves them into place).
      add_back("limbs: the carry of the add-back reaches the top limb", 16, 2, 512, 510),
      add_back("limbs", 256, 2, 1024, 1020),
      add_back("limbs", 4, 2, 256, 250),
      add_back("limbs, whole limbs", 256, 2, 1024, 768),
      // Word pairs, b = B^2 (10^16, 3^34, 255^6), for divisors of three words
      // or more; long enough that the counters saturate and OSZT takes them.
      add_back("word pairs", 10, 10, 128, 96),
      add_back("word pairs, a divisor of an even word count", 10, 10, 112, 112),
      add_back("word pairs", 3, 3, 136, 102),
      add_back("word pairs", 255, 255, 144, 96),
      // The counted digit steps (a divisor too long for one 64-bit window,
      // counters below saturation), b = R.
      add_back("digit steps", 10, 10, 5, 20),
      add_back("digit steps", 256, 256, 3, 10),
      add_back("digit steps", 2, 2, 10, 70),
      add_back("digit steps", 255, 255, 4, 9),
      // One 64-bit window per step: the estimate's excess counts one product
      // tried in vain.
      add_back("window steps", 10, 10, 5, 10),
      add_back("window steps", 256, 256, 3, 4),
  };
  for (const DivisionRow& r : rows) {
    check_division(r);
    check_kernel_division(r);
  }
}

// ---------------------------------------------------------------------------
// The division's counters at their saturation

// OSZT takes the words (and sets both counters to 32,767) only when the digit
// steps would bring both to 32,767 for certain; at the edge the counted steps
// must run. In radix 10: a dividend of two digits and a run of nines over a
// divisor of two digits and a run of zeros. Each row gives the raw counts of
// the digit steps (the model's), one step below, at and above 32,767 for each
// counter while the other is saturated or below.
TEST_F(HardCases, DivisionCountersAtSaturation) {
  struct Row {
    mpz_class u, v;
    long plusz, szor;
  };
  const Row rows[] = {
      // PLUSZ at the edge, SZOR saturated.
      {run("35", '9', 238), run("36", '0', 58), 32765, 33489},
      {run("35", '9', 210), run("10", '0', 82), 32766, 33657},
      {run("35", '9', 252), run("36", '0', 52), 32767, 33495},
      {run("35", '9', 250), run("19", '0', 52), 32768, 33733},
      // SZOR at the edge, PLUSZ below.
      {run("35", '9', 207), run("36", '0', 83), 32004, 32766},
      {run("16", '9', 202), run("38", '0', 100), 31818, 32767},
      {run("70", '9', 202), run("38", '0', 99), 31820, 32768},
      // Both one step below.
      {run("35", '9', 210), run("99", '0', 82), 32766, 32766},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.u.get_str() + " / " + r.v.get_str());
    const test::DivisionSteps steps = test::division_steps(from_mpz(r.u, 10), from_mpz(r.v, 10));
    ASSERT_EQ(steps.plusz, r.plusz) << "the row no longer sits where it says";
    ASSERT_EQ(steps.szor, r.szor) << "the row no longer sits where it says";
    check_division({"counters at saturation", 10, r.u, r.v});
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Lehmer's step where its condition just fails

// Euclid's loop on words simulates steps on the top two words while
// Jebelean's condition, a2 >= v2 and a1 - a2 >= v1 + v2 (a1, a2 the simulated
// remainders, v1, v2 the cosequence), vouches for each quotient. The top words
// are built backwards from where one clause misses by one after k quotients:
// the cosequence is V_i = V_(i-2) + q_i V_(i-1) (V_(-1) = 0, V_0 = 1), the
// remainders there are set to miss the clause by one, and A_(i-1) = q_i A_i +
// A_(i+1) gives the top words. The quotients are the row's, then 1s until the
// top words fill two words, then a 2 (after a 1 the second clause would miss
// one step early). The words below are all B - 1 in one operand and 0 in the
// other, the most they can move the true quotients off the simulated ones.
struct LehmerRow {
  const char* what;
  int clause;  // 1: a2 = v2 - 1; 2: a1 - a2 = v1 + v2 - 1
  int words;   // of each operand
  std::vector<int> q;
};

// The top two words (A_0, A_1) for the row in base b.
void lehmer_top_words(const LehmerRow& r, const mpz_class& b, mpz_class& at, mpz_class& next) {
  for (std::vector<int> ones = r.q;; ones.push_back(1)) {
    std::vector<int> q = ones;
    q.push_back(2);
    const int k = static_cast<int>(q.size());
    std::vector<mpz_class> V = {0, 1};  // V[i + 1] = V_i
    for (int i = 1; i <= k; ++i) V.push_back(V[i - 1] + q[i - 1] * V[i]);
    const mpz_class &vk = V[k + 1], &vk1 = V[k];
    next = r.clause == 1 ? mpz_class(vk - 1) : mpz_class(vk + 2);
    at = r.clause == 1 ? mpz_class(next + vk1 + vk + 3) : mpz_class(next + vk1 + vk - 1);
    for (int i = k; i >= 1; --i) {
      const mpz_class earlier = q[i - 1] * at + next;
      next = at;
      at = earlier;
    }
    if (at >= b) return;
  }
}

TEST_F(HardCases, LehmersConditionFailingByOne) {
  const LehmerRow rows[] = {
      {"first clause, quotients 1", 1, 3, {}},
      {"first clause, mixed quotients", 1, 5, {1, 2, 1, 3, 1, 1, 7, 1, 1, 2}},
      {"second clause, quotients 1", 2, 3, {}},
      {"second clause, mixed quotients", 2, 5, {1, 2, 1, 3, 1, 1, 7, 1, 1, 2}},
  };
  for (const int radix : {10, 3, 255}) {
    const kernel::word_base& B = kernel::base_for(static_cast<unsigned>(radix));
    const mpz_class b = static_cast<unsigned long>(B.base);
    for (const LehmerRow& r : rows) {
      mpz_class at, next, below = 1;  // below = B^(words - 2)
      lehmer_top_words(r, b, at, next);
      ASSERT_LT(at, b * b);
      for (int i = 0; i < r.words - 2; ++i) below *= b;
      const mpz_class full = below - 1, none = 0;
      for (const bool x_full : {false, true}) {
        const mpz_class x = at * below + (x_full ? full : none), y = next * below + (x_full ? none : full);
        SCOPED_TRACE(std::string(r.what) + ", radix " + std::to_string(radix) + ": " + x.get_str() + ", " +
                     y.get_str());
        auto pack = [&](mpz_class v, kernel::word* w) {
          int n = 0;
          for (; v != 0; v /= b) w[n++] = static_cast<kernel::word>(mpz_class(v % b).get_ui());
          return n;
        };
        auto unpack = [&](const kernel::word* w, int n) {
          mpz_class v = 0;
          for (int i = n - 1; i >= 0; --i) v = v * b + w[i];
          return v;
        };
        kernel::word wx[kernel::max_words] = {}, wy[kernel::max_words] = {}, last[kernel::max_words] = {};
        int nx = pack(x, wx), ny = pack(y, wy), nlast = 0;
        kernel::euclid(wx, nx, wy, ny, last, nlast, B);
        // The plain loop: which operand ends at zero, what it held before its
        // last step, and the gcd left in the other.
        mpz_class px = x, py = y, before_last;
        while (px != 0 && py != 0) {
          mpz_class& larger = px >= py ? px : py;
          before_last = larger;
          larger %= px >= py ? py : px;
        }
        EXPECT_EQ(nx == 0, px == 0);
        EXPECT_EQ(unpack(nx == 0 ? wy : wx, nx == 0 ? ny : nx), gcd(x, y));
        EXPECT_EQ(unpack(last, nlast), before_last);
      }
    }
  }
}
