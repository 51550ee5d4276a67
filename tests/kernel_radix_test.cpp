// The conversion engine against GMP and against a plain digit loop: magnitudes
// between every pair of a set of radices (one and many digits per word, powers
// of two and not, both sides of 36) at every length up to 256 digits and at
// the largest value of each length; positional expansions of fractions digit
// for digit against long division one digit at a time.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kernel/radix.hpp"

namespace {

using digits = std::vector<std::uint8_t>;  // least significant first

const int radices[] = {2, 3, 7, 10, 16, 36, 37, 255, 256};

// The value of d by Horner's rule.
mpz_class value(const digits& d, int R) {
  mpz_class v = 0;
  for (auto i = d.size(); i-- > 0;) v = v * R + d[i];
  return v;
}

// v's digits in radix R without zeros on top (one digit for zero).
digits gmp_digits(mpz_class v, int R) {
  digits d;
  do {
    const mpz_class r = v % R;
    d.push_back(static_cast<std::uint8_t>(r.get_ui()));
    v /= R;
  } while (v != 0);
  return d;
}

// n digits in radix R: uniform, all R - 1, sparse, or runs of 0 and R - 1.
digits random_digits(std::mt19937& gen, int R, int n, int kind) {
  digits d(static_cast<std::size_t>(n));
  for (auto& x : d) {
    const int v = kind == 0   ? static_cast<int>(gen() % R)
                  : kind == 1 ? R - 1
                  : kind == 2 ? (gen() % 8 == 0 ? static_cast<int>(gen() % R) : 0)
                              : (gen() % 2 ? R - 1 : 0);
    x = static_cast<std::uint8_t>(v);
  }
  return d;
}

TEST(KernelRadix, ConvertsEveryLengthBetweenEveryPairAsGmp) {
  std::mt19937 gen(19);
  for (int from : radices) {
    for (int to : radices) {
      // Every length, and the largest value at the limit (256 digits R - 1).
      for (int n = 1; n <= 257; ++n) {
        const digits src =
            n == 257 ? digits(256, static_cast<std::uint8_t>(from - 1)) : random_digits(gen, from, n, n % 4);
        const digits expected = gmp_digits(value(src, from), to);
        digits out(kernel::max_text_digits + 1, 0xEE);
        const int m = kernel::convert(src.data(), static_cast<int>(src.size()), static_cast<unsigned>(from),
                                      out.data(), kernel::max_text_digits, static_cast<unsigned>(to));
        ASSERT_EQ(m, static_cast<int>(expected.size())) << from << " -> " << to << ", " << n << " digits";
        ASSERT_EQ(digits(out.begin(), out.begin() + m), expected) << from << " -> " << to << ", " << n;
        EXPECT_EQ(out[static_cast<std::size_t>(m)], 0xEE) << "written past the digits";
      }
    }
  }
}

TEST(KernelRadix, ReportsAValueBeyondTheCapacity) {
  // 256^256 - 1 has 617 decimal digits; 10^256 - 1 needs 257 digits in radix 9.
  const digits top(256, 255);
  digits out(kernel::max_text_digits);
  EXPECT_EQ(kernel::convert(top.data(), 256, 256, out.data(), 617, 10), 617);
  EXPECT_EQ(kernel::convert(top.data(), 256, 256, out.data(), 616, 10), -1);
  const digits nines(256, 9);
  EXPECT_EQ(kernel::convert(nines.data(), 256, 10, out.data(), 256, 9), -1);
  EXPECT_EQ(kernel::convert(nines.data(), 256, 10, out.data(), 256, 11), 246);
  // Zero, and zeros on top, give one digit.
  const digits zeros(5, 0);
  EXPECT_EQ(kernel::convert(zeros.data(), 5, 7, out.data(), 1, 256), 1);
  EXPECT_EQ(out[0], 0);
}

// The integer part of p/q in radix S, then `count` digits past the point, each
// as floor(S r / q) with r its remainder; and the last remainder.
struct Plain {
  digits whole;
  digits after;  // most significant first
  mpz_class rest;
};

Plain plain_expansion(const mpz_class& p, const mpz_class& q, int S, int count) {
  Plain e{gmp_digits(p / q, S), {}, p % q};
  for (int k = 0; k < count; ++k) {
    e.rest *= S;
    const mpz_class d = e.rest / q;
    e.after.push_back(static_cast<std::uint8_t>(d.get_ui()));
    e.rest %= q;
  }
  return e;
}

TEST(KernelRadix, ExpandsFractionsDigitForDigit) {
  std::mt19937 gen(21);
  for (int R : radices) {
    for (int S : radices) {
      for (int round = 0; round < 12; ++round) {
        // Lengths from one digit to the limit, remainders of every size.
        const int np = round < 4 ? 1 + round : static_cast<int>(gen() % 256) + 1;
        const int nq = round == 11 ? 256 : static_cast<int>(gen() % 256) + 1;
        const digits p = random_digits(gen, R, np, round % 4);
        digits q = random_digits(gen, R, nq, (round + 1) % 4);
        if (value(q, R) == 0) q[0] = 1;
        const mpz_class P = value(p, R), Q = value(q, R);
        // A count past one block, taken in uneven steps.
        const int count = round % 3 == 0 ? 3000 : static_cast<int>(gen() % 300);
        const Plain expected = plain_expansion(P, Q, S, count);
        SCOPED_TRACE(std::to_string(R) + " -> " + std::to_string(S) + ", " + P.get_str() + " / " +
                     Q.get_str());

        kernel::expansion e(p.data(), np, q.data(), nq, static_cast<unsigned>(R), static_cast<unsigned>(S));
        digits whole(kernel::max_text_digits);
        digits after(static_cast<std::size_t>(std::min(count, static_cast<int>(gen() % 700))));
        if (static_cast<int>(after.size()) > e.first_block())
          after.resize(static_cast<std::size_t>(e.first_block()));
        const int n =
            e.start(whole.data(), kernel::max_text_digits, after.data(), static_cast<int>(after.size()));
        ASSERT_EQ(digits(whole.begin(), whole.begin() + n), expected.whole);
        while (static_cast<int>(after.size()) < count) {
          const int step = std::min(
              {count - static_cast<int>(after.size()), e.block(), static_cast<int>(gen() % 700) + 1});
          digits block(static_cast<std::size_t>(step));
          e.next(block.data(), step);
          after.insert(after.end(), block.begin(), block.end());
        }
        ASSERT_EQ(after, expected.after);
        EXPECT_EQ(e.remainder_length(),
                  expected.rest == 0 ? 0 : static_cast<int>(gmp_digits(expected.rest, S).size()));
        const int half = cmp(2 * expected.rest, Q);
        EXPECT_EQ(e.remainder_against_half(), half < 0 ? -1 : half > 0 ? 1 : 0);
      }
    }
  }
}

}  // namespace
