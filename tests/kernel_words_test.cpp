// The word layers against plain digit loops: packing and unpacking, the product,
// sums and differences, division with remainder and Euclid's loop (binary limbs
// for the power-of-two radices: packing, the product, sums and division), at
// lengths around the block edges (0 to 40 and 248 to 258 digits) in radices
// with few and many digits per word.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kernel/binary.hpp"
#include "kernel/words.hpp"

namespace {

using digits = std::vector<int>;  // least significant first
using kernel::word;

const int radices[] = {2, 3, 10, 16, 255, 256};

std::vector<int> lengths() {
  std::vector<int> n;
  for (int i = 0; i <= 40; ++i) n.push_back(i);
  for (int i = 248; i <= 258; ++i) n.push_back(i);
  return n;
}

// n random digits in radix R, with long runs of 0 and R - 1 as well.
digits random_digits(std::mt19937& gen, int R, int n) {
  digits d(n);
  const int kind = static_cast<int>(gen() % 4);
  for (int& x : d) {
    if (kind == 0) x = static_cast<int>(gen() % R);
    if (kind == 1) x = R - 1;
    if (kind == 2) x = gen() % 8 == 0 ? static_cast<int>(gen() % R) : 0;
    if (kind == 3) x = gen() % 2 ? R - 1 : 0;
  }
  return d;
}

// The schoolbook product, one digit product at a time.
digits plain_product(const digits& a, const digits& b, int R) {
  std::vector<long> column(a.size() + b.size() + 1, 0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) column[i + j] += long{a[i]} * b[j];
  digits p(column.size());
  long carry = 0;
  for (std::size_t k = 0; k < column.size(); ++k) {
    long t = column[k] + carry;
    p[k] = static_cast<int>(t % R);
    carry = t / R;
  }
  return p;
}

digits plain_sum(const digits& a, const digits& b, int R) {
  digits s(std::max(a.size(), b.size()) + 1, 0);
  int carry = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    int t = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0) + carry;
    s[i] = t % R;
    carry = t / R;
  }
  return s;
}

// -1, 0 or 1 as a is below, equal to or above b (zeros on top ignored).
int plain_compare(const digits& a, const digits& b) {
  for (std::size_t i = std::max(a.size(), b.size()); i-- > 0;) {
    int x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

struct packed {
  std::vector<word> w;
  int n;
};

packed pack(const digits& d, const kernel::word_base& B) {
  std::vector<std::uint8_t> bytes(d.begin(), d.end());
  packed p{std::vector<word>(kernel::max_words, 0), 0};
  p.n = kernel::pack(bytes.data(), static_cast<int>(bytes.size()), p.w.data(), B);
  return p;
}

digits unpack(const word* w, int nw, int n, const kernel::word_base& B) {
  std::vector<std::uint8_t> bytes(n + 1, 0xEE);
  kernel::unpack(w, nw, bytes.data(), n, B);
  EXPECT_EQ(bytes[n], 0xEE) << "unpack wrote past its length";
  return digits(bytes.begin(), bytes.begin() + n);
}

mpz_class value(const digits& d, int R) {
  mpz_class v = 0;
  for (std::size_t i = d.size(); i-- > 0;) v = v * R + d[i];
  return v;
}

// x's digits in radix R, least significant first.
digits to_digits(mpz_class x, int R) {
  digits d;
  for (; x != 0; x /= R) d.push_back(static_cast<int>(mpz_class(x % R).get_si()));
  return d;
}

// B^n, and the number of digits of x in B's radix.
mpz_class power_of(const kernel::word_base& B, int n) {
  mpz_class p = 1;
  for (int i = 0; i < n; ++i) p *= static_cast<unsigned long>(B.base);
  return p;
}
int digits_of(const mpz_class& x, const kernel::word_base& B) {
  return static_cast<int>(to_digits(x, static_cast<int>(B.radix)).size());
}

TEST(WordLayer, DividerIsExactOverItsRange) {
  std::mt19937_64 gen(1);
  const std::uint64_t largest = (std::uint64_t{1} << 63) - 1;
  for (std::uint64_t d :
       std::vector<std::uint64_t>{1, 2, 3, 10, 255, 256, 100000000, (1 << 28) - 1, 1 << 28, 4294967295}) {
    const kernel::divider by(d);
    for (std::uint64_t x : std::vector<std::uint64_t>{0, 1, d - 1, d, largest, largest / d * d - 1})
      EXPECT_EQ(by.quotient(x), x / d) << x << " / " << d;
    for (int i = 0; i < 2000; ++i) {
      const std::uint64_t x = gen() >> (1 + gen() % 63);
      ASSERT_EQ(by.quotient(x), x / d) << x << " / " << d;
    }
  }
}

// Divisors at the ends of the range, powers of two and squared word bases
// (10^16, 3^34, 255^6), each with numerators at the ends of its range.
TEST(WordLayer, WideDividerIsExactOverItsRange) {
  using kernel::double_word;
  std::mt19937_64 gen(2);
  const std::uint64_t ten16 = 10000000000000000, three34 = 16677181699666569, b255 = 274941996890625;
  for (std::uint64_t d : std::vector<std::uint64_t>{
           128, 129, 255, std::uint64_t{1} << 40, (std::uint64_t{1} << 40) + 1, ten16, ten16 / 2, three34,
           b255, (std::uint64_t{1} << 56) - 1, std::uint64_t{1} << 56}) {
    const kernel::wide_divider by(d);
    const double_word limit = static_cast<double_word>(1) << (56 + std::bit_width(d));
    std::vector<double_word> t = {
        0, 1, d - 1, d, limit - 1, limit / d * d, limit / d * d - 1, static_cast<double_word>(d) * d - 1};
    for (int i = 0; i < 4000; ++i) {
      const double_word x = (static_cast<double_word>(gen()) << 64 | gen()) >> (128 - 56 - std::bit_width(d));
      t.push_back(x >> (gen() % 2 ? 0 : gen() % 100));
    }
    for (double_word x : t) {
      if (x >= limit) continue;
      std::uint64_t rest;
      const std::uint64_t q = by.quotient(x, rest);
      ASSERT_TRUE(q == x / d && rest == x % d) << "divisor " << d;
    }
  }
}

TEST(WordLayer, BaseIsTheLargestPowerOfTheRadixUpTo2To28) {
  for (unsigned R = 2; R <= 256; ++R) {
    const kernel::word_base B(R);
    std::uint64_t power = 1;
    for (int i = 0; i < B.digits; ++i) power *= R;
    EXPECT_EQ(B.base, power);
    EXPECT_LE(B.base, kernel::max_base);
    EXPECT_GT(B.base * R, kernel::max_base);
    EXPECT_GE(B.digits, kernel::min_digits_per_word);
  }
}

TEST(WordLayer, UnpackGivesBackThePackedDigits) {
  std::mt19937 gen(2);
  // 9 and 11 besides: with 10 the radices whose words of eight digits are
  // packed and unpacked in one register.
  std::vector<int> all(std::begin(radices), std::end(radices));
  all.insert(all.end(), {9, 11});
  for (int R : all) {
    const kernel::word_base B(R);
    for (int n : lengths()) {
      const digits d = random_digits(gen, R, n);
      const packed p = pack(d, B);
      ASSERT_EQ(p.n, (n + B.digits - 1) / B.digits);
      for (int i = 0; i < p.n; ++i) ASSERT_LT(p.w[i], B.base);
      ASSERT_EQ(unpack(p.w.data(), p.n, n, B), d) << "radix " << R << ", " << n << " digits";
      // More digits than the words hold: zeros on top; fewer: the lowest ones.
      digits longer = d;
      longer.resize(n + 5, 0);
      ASSERT_EQ(unpack(p.w.data(), p.n, n + 5, B), longer);
      if (n > 3) {
        ASSERT_EQ(unpack(p.w.data(), p.n, n - 3, B), digits(d.begin(), d.end() - 3));
      }
    }
  }
}

TEST(WordLayer, ProductMatchesTheSchoolbookDigitProduct) {
  std::mt19937 gen(3);
  for (int R : radices) {
    const kernel::word_base B(R);
    for (int n : lengths()) {
      for (int m : {0, 1, 7, n, 255 - n > 0 ? 255 - n : 1}) {
        const digits a = random_digits(gen, R, n), b = random_digits(gen, R, m);
        const packed pa = pack(a, B), pb = pack(b, B);
        std::vector<word> p(kernel::max_words, 0);
        kernel::multiply(pa.w.data(), pa.n, pb.w.data(), pb.n, p.data(), B);
        digits expected = plain_product(a, b, R);
        expected.resize(n + m);
        ASSERT_EQ(unpack(p.data(), pa.n + pb.n, n + m, B), expected)
            << "radix " << R << ", " << n << " x " << m;
      }
      // A square: both factors one string.
      const digits a = random_digits(gen, R, n);
      const packed pa = pack(a, B);
      std::vector<word> p(kernel::max_words, 0);
      kernel::multiply(pa.w.data(), pa.n, pa.w.data(), pa.n, p.data(), B);
      digits expected = plain_product(a, a, R);
      expected.resize(2 * n);
      ASSERT_EQ(unpack(p.data(), 2 * pa.n, 2 * n, B), expected) << "radix " << R << ", square of " << n;
    }
  }
}

// Sums and differences of strings of unequal lengths, into a third string and
// in place, against the plain digit loops: carries through all-(R - 1) runs
// and borrows through zeros are among the patterns.
TEST(WordLayer, SumsAndDifferencesMatchThePlainLoops) {
  std::mt19937 gen(8);
  for (int R : radices) {
    const kernel::word_base B(R);
    for (int n : lengths()) {
      for (int m : {0, 1, n / 2, n}) {
        if (m > n) continue;
        const digits a = random_digits(gen, R, n), b = random_digits(gen, R, m);
        const packed pa = pack(a, B), pb = pack(b, B);
        std::vector<word> s(kernel::max_words, 0);
        kernel::add_words(pa.w.data(), pa.n, pb.w.data(), pb.n, s.data(), B);
        digits expected = plain_sum(a, b, R);
        expected.resize(pa.n * B.digits + 1);
        ASSERT_EQ(unpack(s.data(), pa.n + 1, pa.n * B.digits + 1, B), expected)
            << "radix " << R << ", " << n << " + " << m;
        // (a + b) - b, in place, gives a back.
        kernel::subtract_words(s.data(), pa.n + 1, pb.w.data(), pb.n, s.data(), B);
        digits back = a;
        back.resize(pa.n * B.digits + 1, 0);
        ASSERT_EQ(unpack(s.data(), pa.n + 1, pa.n * B.digits + 1, B), back)
            << "radix " << R << ", " << n << " - " << m;
      }
    }
  }
}

// The three products of halves against the schoolbook product, at the
// longest halves (128 digits, 32 words in radix 128) and with every word
// R^k - 1, where the half-sums' columns are largest.
TEST(WordLayer, HalvesProductsMatchTheSchoolbookDigitProduct) {
  std::mt19937 gen(7);
  for (int R : {3, 10, 25, 48, 100, 128, 255}) {
    const kernel::word_base B(R);
    for (int n : {1, 7, 8, 9, 40, 127, 128}) {
      for (int round = 0; round < 3; ++round) {
        digits h[4];
        for (digits& d : h) d = round == 0 ? digits(n, R - 1) : random_digits(gen, R, n);
        packed p[4];
        for (int i = 0; i < 4; ++i) p[i] = pack(h[i], B);
        const int nw = p[0].n;
        std::vector<word> low(kernel::max_words), high(kernel::max_words), middle(kernel::max_words);
        kernel::multiply_halves(p[0].w.data(), p[1].w.data(), p[2].w.data(), p[3].w.data(), nw, low.data(),
                                high.data(), middle.data(), B);
        digits want_low = plain_product(h[0], h[2], R), want_high = plain_product(h[1], h[3], R);
        digits want_middle = plain_sum(plain_product(h[0], h[3], R), plain_product(h[1], h[2], R), R);
        want_low.resize(2 * n);
        want_high.resize(2 * n);
        want_middle.resize(2 * n + 1);
        ASSERT_EQ(unpack(low.data(), 2 * nw, 2 * n, B), want_low) << "radix " << R << ", " << n << " digits";
        ASSERT_EQ(unpack(high.data(), 2 * nw, 2 * n, B), want_high)
            << "radix " << R << ", " << n << " digits";
        ASSERT_EQ(unpack(middle.data(), 2 * nw + 1, 2 * n + 1, B), want_middle)
            << "radix " << R << ", " << n << " digits";
      }
    }
  }
}

// u = q v + r with r < v, checked with the plain loops.
void check_division(const digits& u, const digits& v, int R) {
  const kernel::word_base B(R);
  const packed pu = pack(u, B), pv = pack(v, B);
  const int nv = kernel::significant_words(pv.w.data(), pv.n);
  const int nu = pu.n < nv ? nv : pu.n;
  std::vector<word> q(kernel::max_words, 0), r(kernel::max_words, 0);
  kernel::divide(pu.w.data(), nu, pv.w.data(), nv, q.data(), r.data(), B);
  const int nd = nu * B.digits;
  const digits qd = unpack(q.data(), nu - nv + 1, nd, B), rd = unpack(r.data(), nv, nd, B);
  ASSERT_LT(plain_compare(rd, v), 0) << "remainder not below the divisor; radix " << R;
  ASSERT_EQ(plain_compare(plain_sum(plain_product(qd, v, R), rd, R), u), 0)
      << "radix " << R << ": " << value(u, R).get_str() << " / " << value(v, R).get_str();
  // The quotient alone is the same.
  std::vector<word> q_alone(kernel::max_words, 0);
  kernel::divide(pu.w.data(), nu, pv.w.data(), nv, q_alone.data(), nullptr, B);
  ASSERT_EQ(unpack(q_alone.data(), nu - nv + 1, nd, B), qd) << "quotient alone, radix " << R;
}

TEST(WordLayer, DivisionLeavesQuotientTimesDivisorPlusASmallerRemainder) {
  std::mt19937 gen(4);
  for (int R : radices) {
    for (int n : lengths()) {
      for (int m : {1, 2, 5, n / 2, n - 1, n, n + 3}) {
        if (m < 1) continue;
        const digits u = random_digits(gen, R, n);
        digits v = random_digits(gen, R, m);
        if (plain_compare(v, digits{}) == 0) v[m - 1] = 1;
        check_division(u, v, R);
      }
    }
  }
}

// The hard steps: a divisor whose top word is B / 2 or B - 1 (already scaled),
// dividends whose top words equal the divisor's, and an estimate too large.
TEST(WordLayer, DivisionHardSteps) {
  for (int R : radices) {
    const kernel::word_base B(R);
    const int k = B.digits;
    for (int words : {2, 3, 20}) {
      digits top_half(words * k, 0), all_high(words * k, R - 1);
      top_half[words * k - 1] = R / 2;
      // u = (B^n - 1) * B^2: the top words equal the divisor's.
      digits u(words * k + 2 * k, R - 1);
      for (int i = 0; i < 2 * k; ++i) u[i] = 0;
      check_division(u, all_high, R);
      check_division(u, top_half, R);
      digits v = all_high;
      v[0] = 0;
      check_division(all_high, v, R);
      check_division(plain_product(all_high, top_half, R), top_half, R);
    }
  }
}

// The quotient alone of a divisor much longer than it comes from the top words
// of both, unless the remainder there is too small to vouch for it: exact
// multiples and one less than them (whose truncated quotient is one too
// large) need the whole division, a remainder of v - 1 does not.
TEST(WordLayer, QuotientAloneOfALongDivisor) {
  std::mt19937 gen(11);
  for (int R : radices) {
    const kernel::word_base B(R);
    for (int nv : {6, 7, 30, 84}) {
      for (int m : {1, 2, 5, 12}) {
        if (nv + m > kernel::max_words - 2) continue;
        mpz_class v = value(random_digits(gen, R, nv * B.digits), R) | 1;
        v += power_of(B, nv - 1);
        mpz_class q = value(random_digits(gen, R, m * B.digits), R) + 1;
        for (const mpz_class& u : {mpz_class(q * v), mpz_class(q * v - 1), mpz_class(q * v + v - 1)}) {
          const packed pu = pack(to_digits(u, R), B), pv = pack(to_digits(v, R), B);
          const int nu = kernel::significant_words(pu.w.data(), pu.n);
          const int n = kernel::significant_words(pv.w.data(), pv.n);
          std::vector<word> got(kernel::max_words, 0);
          kernel::divide(pu.w.data(), nu, pv.w.data(), n, got.data(), nullptr, B);
          EXPECT_EQ(value(unpack(got.data(), nu - n + 1, (nu - n + 1) * B.digits, B), R), u / v)
              << "radix " << R << ", " << n << " divisor words, quotient " << q.get_str() << ", u - q v "
              << mpz_class(u - q * v).get_str();
        }
      }
    }
  }
}

// An exact quotient from the divisor's top words: quotients of all R - 1
// digits and divisors whose low words are all R - 1 make the dropped part as
// large as it gets.
TEST(WordLayer, ExactQuotientFromTheDivisorsTopWords) {
  std::mt19937 gen(12);
  for (int R : radices) {
    const kernel::word_base B(R);
    for (int nv : {1, 2, 7, 30, 84}) {
      for (int m : {1, 2, 5, 12}) {
        if (nv + m > kernel::max_words - 2) continue;
        for (int round = 0; round < 3; ++round) {
          const mpz_class v = round == 0
                                  ? mpz_class(power_of(B, nv) - 1)
                                  : value(random_digits(gen, R, nv * B.digits), R) + power_of(B, nv - 1);
          const mpz_class q =
              round == 1 ? mpz_class(power_of(B, m) - 1) : value(random_digits(gen, R, m * B.digits), R) + 1;
          const mpz_class u = q * v;
          const packed pu = pack(to_digits(u, R), B), pv = pack(to_digits(v, R), B);
          const int nu = kernel::significant_words(pu.w.data(), pu.n);
          const int n = kernel::significant_words(pv.w.data(), pv.n);
          std::vector<word> got(kernel::max_words, 0);
          kernel::divide_exact(pu.w.data(), nu, pv.w.data(), n, got.data(), B);
          EXPECT_EQ(value(unpack(got.data(), nu - n + 1, (nu - n + 1) * B.digits, B), R), q)
              << "radix " << R << ", " << n << " divisor words, quotient " << q.get_str();
        }
      }
    }
  }
}

// reduce on operands of one word length: the word above x, which the caller
// need not have cleared (a division step that left a shorter remainder keeps
// the old words above it), must not enter the result. Quotients from 1 (one
// plain subtraction) to well past 2 (a multiple subtracted).
TEST(WordLayer, ReduceIgnoresTheWordAboveEqualLengths) {
  for (int R : radices) {
    const kernel::word_base B(R);
    for (int n : {1, 2, 5}) {
      for (int factor : {1, 2, 7, 1000}) {
        mpz_class y = power_of(B, n) / (factor + 1) + 12345, x = y * factor + y / 3;
        if (digits_of(x, B) > n * B.digits) continue;  // x must stay n words long
        packed px = pack(to_digits(x, R), B), py = pack(to_digits(y, R), B);
        ASSERT_EQ(px.n, n);
        ASSERT_EQ(py.n, n);
        px.w[n] = static_cast<word>(B.base - 1);  // junk above x
        const int left = kernel::reduce(px.w.data(), n, py.w.data(), n, B);
        EXPECT_EQ(value(unpack(px.w.data(), left, n * B.digits, B), R), x % y)
            << "radix " << R << ", " << n << " words, quotient " << factor;
      }
    }
  }
}

// The n digits of x (least significant first), for 0 <= x < R^n.
digits digits_of(mpz_class x, int R, int n) {
  digits d(n);
  for (int& digit : d) {
    digit = static_cast<int>(mpz_class(x % R).get_ui());
    x /= R;
  }
  return d;
}

// f v and u - f v for a factor f below the base, on words: a difference that
// fits, and one that borrows (the n words below the top then hold it plus B^n;
// the top word holds no meaning), with the factors 1, B - 1 and one at random.
TEST(WordLayer, MultiplesOfAStringFormedAndSubtracted) {
  std::mt19937 gen(6);
  for (int R : radices) {
    const kernel::word_base B(R);
    for (int n : {1, 2, 3, 9, 40}) {
      const int nd = (n + 1) * B.digits;  // digits of n + 1 words
      const digits v = random_digits(gen, R, n * B.digits);
      const packed pv = pack(v, B);
      for (std::uint64_t f : {std::uint64_t{1}, B.base - 1, std::uint64_t{gen()} % B.base}) {
        const mpz_class fv = value(v, R) * static_cast<unsigned long>(f);
        packed product = pv;
        product.w[n] = kernel::multiply_by_word(pv.w.data(), n, f, product.w.data(), B);
        ASSERT_EQ(value(unpack(product.w.data(), n + 1, nd, B), R), fv) << "radix " << R;
        if (fv == 0) continue;
        for (const bool borrows : {false, true}) {
          packed pu = pack(digits_of(borrows ? mpz_class(fv - 1) : mpz_class(fv + 5), R, nd), B);
          ASSERT_EQ(kernel::multiply_subtract(pu.w.data(), pv.w.data(), n, f, B), borrows) << "radix " << R;
          // After a borrow only the n words below the top carry the difference.
          const int kept = borrows ? n * B.digits : nd;
          mpz_class wrapped;
          mpz_ui_pow_ui(wrapped.get_mpz_t(), static_cast<unsigned long>(R), static_cast<unsigned long>(kept));
          ASSERT_EQ(value(unpack(pu.w.data(), borrows ? n : n + 1, kept, B), R),
                    borrows ? wrapped - 1 : mpz_class(5))
              << "radix " << R;
        }
      }
    }
  }
}

// The same on limbs: f v for the largest factor, then u - f v for u = f v
// (zero) and u = f v - 1 (a borrow that leaves every bit set).
TEST(BinaryLimbs, MultiplesOfAStringFormedAndSubtracted) {
  std::mt19937_64 gen(7);
  for (int n : {1, 2, 7}) {
    std::vector<kernel::limb> v(n), p(n + 1);
    for (auto& x : v) x = gen() | 1;
    const kernel::limb f = ~kernel::limb{0};
    p[n] = kernel::multiply_limbs_by(v.data(), n, f, p.data());
    mpz_class expected = 0, got = 0;
    for (int i = n - 1; i >= 0; --i) expected = (expected << 64) + mpz_class(std::to_string(v[i]));
    expected *= mpz_class(std::to_string(f));
    for (int i = n; i >= 0; --i) got = (got << 64) + mpz_class(std::to_string(p[i]));
    ASSERT_EQ(got, expected);
    std::vector<kernel::limb> u = p;
    ASSERT_FALSE(kernel::multiply_subtract_limbs(u.data(), v.data(), n, f));
    for (kernel::limb x : u) ASSERT_EQ(x, 0u);
    u = p;
    u[0] -= 1;  // f v is odd, so its lowest limb is not 0
    ASSERT_TRUE(kernel::multiply_subtract_limbs(u.data(), v.data(), n, f));
    for (kernel::limb x : u) ASSERT_EQ(x, ~kernel::limb{0});
  }
}

TEST(WordLayer, EuclidFollowsTheRemainderSequence) {
  std::mt19937 gen(5);
  for (int R : radices) {
    const kernel::word_base B(R);
    for (int n : {1, 2, 9, 40, 200, 255}) {
      for (int trial = 0; trial < 4; ++trial) {
        const digits common = random_digits(gen, R, trial);
        digits a = plain_product(random_digits(gen, R, n), common, R);
        digits b = trial == 3 ? a : plain_product(random_digits(gen, R, n - n / 3), common, R);
        mpz_class x = value(a, R), y = value(b, R), prev;
        bool a_zero = false;
        bool stepped = false;
        while (x != 0 && y != 0) {  // the plain loop
          stepped = true;
          if (x >= y) {
            prev = x;
            x %= y;
          } else {
            prev = y;
            y %= x;
          }
        }
        a_zero = x == 0;
        packed pa = pack(a, B), pb = pack(b, B);
        std::vector<word> last(kernel::max_words, 0);
        int nlast = -1;
        const int steps = kernel::euclid(pa.w.data(), pa.n, pb.w.data(), pb.n, last.data(), nlast, B);
        const bool got = pa.n == 0;
        EXPECT_EQ(steps > 0, stepped);
        const int nd = static_cast<int>(a.size() + b.size());
        EXPECT_EQ(value(unpack(pa.w.data(), pa.n, nd, B), R), x);
        EXPECT_EQ(value(unpack(pb.w.data(), pb.n, nd, B), R), y);
        if (x != 0 || y != 0) {
          EXPECT_EQ(got, a_zero);
        }
        if (stepped) {
          EXPECT_EQ(value(unpack(last.data(), nlast, nd, B), R), prev);
        } else {
          EXPECT_EQ(nlast, -1);
        }
      }
    }
  }
}

// The binary limbs, on the same plain loops: packing, the product and the
// division, in every radix they take.
TEST(BinaryLimbs, AgainstThePlainLoops) {
  std::mt19937 gen(6);
  for (int R : {2, 4, 16, 256}) {
    ASSERT_TRUE(kernel::binary_radix(R));
    const unsigned bits = kernel::digit_bits(R);
    auto pack_limbs = [&](const digits& d, std::vector<kernel::limb>& w) {
      std::vector<std::uint8_t> bytes(d.begin(), d.end());
      w.assign(kernel::max_limbs, 0);
      return kernel::pack_bits(bytes.data(), static_cast<int>(bytes.size()), w.data(), bits);
    };
    auto unpack_limbs = [&](const std::vector<kernel::limb>& w, int nw, int n) {
      std::vector<std::uint8_t> bytes(n + 1, 0xEE);
      kernel::unpack_bits(w.data(), nw, bytes.data(), n, bits);
      EXPECT_EQ(bytes[n], 0xEE) << "unpacking wrote past its length";
      return digits(bytes.begin(), bytes.begin() + n);
    };
    for (int n : lengths()) {
      const digits a = random_digits(gen, R, n), b = random_digits(gen, R, n / 2 + 1);
      std::vector<kernel::limb> wa, wb, p(2 * kernel::max_limbs), q(kernel::max_limbs), r(kernel::max_limbs);
      const int na = pack_limbs(a, wa), nb = pack_limbs(b, wb);
      ASSERT_EQ(unpack_limbs(wa, na, n), a) << "radix " << R << ", " << n << " digits";
      digits longer = a;
      longer.resize(n + 70, 0);
      ASSERT_EQ(unpack_limbs(wa, na, n + 70), longer);
      // Products, a square among them.
      kernel::multiply_limbs(wa.data(), na, wb.data(), nb, p.data());
      digits expected = plain_product(a, b, R);
      expected.resize(a.size() + b.size());
      ASSERT_EQ(unpack_limbs(p, na + nb, static_cast<int>(expected.size())), expected) << "radix " << R;
      kernel::multiply_limbs(wa.data(), na, wa.data(), na, p.data());
      expected = plain_product(a, a, R);
      expected.resize(2 * a.size());
      ASSERT_EQ(unpack_limbs(p, 2 * na, 2 * n), expected) << "radix " << R << ", square";
      // Sums, into a third string and into an addend, with their carry.
      const digits c = random_digits(gen, R, n);
      std::vector<kernel::limb> wc, sum(kernel::max_limbs, 0);
      pack_limbs(c, wc);
      const digits expected_sum = plain_sum(a, c, R);
      sum[na] = kernel::add_limbs(wa.data(), wc.data(), sum.data(), na);
      ASSERT_EQ(unpack_limbs(sum, na + 1, n + 1), expected_sum) << "radix " << R;
      std::vector<kernel::limb> wa_sum = wa;
      wa_sum[na] = kernel::add_limbs(wa_sum.data(), wc.data(), wa_sum.data(), na);
      ASSERT_EQ(unpack_limbs(wa_sum, na + 1, n + 1), expected_sum) << "radix " << R << ", in place";
      // Divisions by divisors of one limb, of several, and with top limbs all ones.
      // A divisor whose top limb is 2^63 and a dividend of all ones: the
      // estimate starts at 2^64 and is lowered.
      digits half_top(2 * 64 / bits, 0);
      half_top.back() = static_cast<std::uint8_t>(R / 2);
      const digits all_ones(n, R - 1);
      const std::vector<digits> divisors = {b, digits{1}, digits(1 + gen() % 20, R - 1),
                                            random_digits(gen, R, n), half_top};
      for (const digits& v : divisors) {
        std::vector<kernel::limb> wv;
        const int nv_packed = pack_limbs(v, wv);
        int nv = nv_packed;
        while (nv > 0 && wv[nv - 1] == 0) --nv;
        if (nv == 0) continue;
        const int nu = na < nv ? nv : na;
        kernel::divide_limbs(wa.data(), nu, wv.data(), nv, q.data(), r.data());
        if (&v == &divisors.back() && n > 0) {
          std::vector<kernel::limb> ones;
          const int no = pack_limbs(all_ones, ones);
          if (no >= nv) {
            std::vector<kernel::limb> q2(kernel::max_limbs), r2(kernel::max_limbs);
            kernel::divide_limbs(ones.data(), no, wv.data(), nv, q2.data(), r2.data());
            const digits q2d = unpack_limbs(q2, no - nv + 1, no * 64), r2d = unpack_limbs(r2, nv, no * 64);
            ASSERT_EQ(plain_compare(plain_sum(plain_product(q2d, v, R), r2d, R), all_ones), 0)
                << "radix " << R;
            ASSERT_LT(plain_compare(r2d, v), 0);
          }
        }
        const int nd = nu * 64;
        const digits qd = unpack_limbs(q, nu - nv + 1, nd), rd = unpack_limbs(r, nv, nd);
        ASSERT_LT(plain_compare(rd, v), 0) << "remainder not below the divisor; radix " << R;
        ASSERT_EQ(plain_compare(plain_sum(plain_product(qd, v, R), rd, R), a), 0)
            << "radix " << R << ": " << value(a, R).get_str() << " / " << value(v, R).get_str();
      }
    }
  }
  for (int R : {3, 8, 10, 32, 128, 255}) EXPECT_FALSE(kernel::binary_radix(R));
}

}  // namespace
