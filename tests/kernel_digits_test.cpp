// The digit-string loops against plain loops, one digit at a time: lengths 0
// to 40 and 248 to 258 (the vector blocks' edges), radices with one and many
// digits per byte pattern, results over an operand, and each copy of the loops
// that is picked at run time.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "kernel/digits.hpp"

namespace {

using digits = std::vector<std::uint8_t>;

// Radices 2 and 3 give many values per byte pattern, and 255 and 256 reach the top of a byte. At
// 256 every byte is a digit, so no out-of-range digit can be written for that radix.
const unsigned radices[] = {2, 3, 10, 16, 255, 256};

std::vector<int> lengths() {
  std::vector<int> n;
  for (int i = 0; i <= 40; ++i) n.push_back(i);
  // The second run goes up to kernel::max_digit_string, so every length the kernel names as its
  // longest string is tried.
  for (int i = 248; i <= kernel::max_digit_string; ++i) n.push_back(i);
  return n;
}

// n digits below R: random, all R - 1, or runs of 0 and R - 1.
digits random_digits(std::mt19937& gen, unsigned R, int n) {
  digits d(n);
  // The pattern is drawn once per string. Kind 1, all R - 1, makes a carry in of 1 ripple through
  // every digit of a sum.
  const int kind = static_cast<int>(gen() % 3);
  for (auto& x : d) {
    const unsigned r = kind == 0 ? gen() % R : kind == 1 ? R - 1 : (gen() % 2 ? R - 1 : 0);
    x = static_cast<std::uint8_t>(r);
  }
  return d;
}

// Every test runs once per copy of the loops this build and processor can take.
class DigitLoops : public ::testing::TestWithParam<kernel::digit_path> {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, so a path this build or processor lacks counts as
    // skipped rather than failed.
    if (!kernel::digit_path_available(GetParam())) GTEST_SKIP() << "not in this build or on this processor";
    // The chosen path is shared state for the whole process, not just this fixture. That is why
    // TearDown sets it back.
    kernel::use_digit_path(GetParam());
  }
  // Restoring the best path keeps later tests, such as the Reciprocals test with no parameter,
  // from running on whatever path was left behind.
  void TearDown() override { kernel::use_digit_path(kernel::best_digit_path()); }
  // With a fixed seed each test starts from the same strings, so a failure repeats.
  std::mt19937 gen{11};
};

TEST(Reciprocals, ExactOverTheirRanges) {
  for (unsigned d = 2; d <= 256; ++d) {
    const kernel::radix_reciprocal by(d);
    // The stride 997 + d (999 for d = 2) samples [0, 2^25). The next line checks the top value,
    // which the stride can miss.
    for (std::uint64_t n = 0; n < (std::uint64_t{1} << 25); n += 997 + d) ASSERT_EQ(by.divide(n), n / d) << n;
    ASSERT_EQ(by.divide((std::uint64_t{1} << 25) - 1), ((std::uint64_t{1} << 25) - 1) / d);
    const kernel::digit_reciprocal by_digit(d);
    // (d - 1)^2 is the largest product of two digits. For d = 256 that is 65025, which still fits
    // the 16-bit argument.
    for (unsigned t = 0; t <= (d - 1) * (d - 1); ++t)
      ASSERT_EQ(by_digit.divide(static_cast<std::uint16_t>(t)), t / d) << t << " / " << d;
  }
}

TEST_P(DigitLoops, SumsAndDifferencesAlsoOverAnOperand) {
  for (unsigned R : radices) {
    for (int n : lengths()) {
      const digits a = random_digits(gen, R, n), b = random_digits(gen, R, n);
      for (unsigned in : {0u, 1u}) {
        digits sum(n), difference(n);
        unsigned carry = in, borrow = in;
        for (int i = 0; i < n; ++i) {  // the plain loops
          // With R = 10, a = 7, b = 5 and carry 1: t = 13, so the carry is 1 and the sum digit is
          // 3. The difference is 7 - 5 - 1 = 1 with no borrow.
          unsigned t = a[i] + b[i] + carry;
          carry = t >= R;
          sum[i] = static_cast<std::uint8_t>(t - (carry ? R : 0));
          int u = a[i] - b[i] - static_cast<int>(borrow);
          borrow = u < 0;
          difference[i] = static_cast<std::uint8_t>(u + (borrow ? static_cast<int>(R) : 0));
        }
        digits s(n), over_a = a, over_b = b;
        ASSERT_EQ(kernel::add_digits(a.data(), b.data(), s.data(), n, R, in), carry);
        ASSERT_EQ(s, sum) << "radix " << R << ", " << n << " digits";
        ASSERT_EQ(kernel::add_digits(over_a.data(), b.data(), over_a.data(), n, R, in), carry);
        ASSERT_EQ(over_a, sum);
        ASSERT_EQ(kernel::subtract_digits(a.data(), over_b.data(), over_b.data(), n, R, in), borrow);
        ASSERT_EQ(over_b, difference) << "radix " << R << ", " << n << " digits";
      }
      // A digit at R or above is found wherever it stands.
      if (n > 0 && R < 256) {
        digits bad = a;
        bad[gen() % n] = static_cast<std::uint8_t>(R);
        EXPECT_TRUE(kernel::any_digit_at_least(bad.data(), n, R));
      }
      // random_digits only writes digits below R, so no digit should be found, and an empty string
      // must also give false.
      EXPECT_FALSE(kernel::any_digit_at_least(a.data(), n, R));
    }
  }
}

// f * v by the plain loop, n + 1 digits.
digits plain_multiple(const digits& v, unsigned f, unsigned R) {
  digits p(v.size() + 1);
  unsigned carry = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // At most (R - 1)^2 + (R - 1) = R^2 - R, which is below 65536 for any R up to 256.
    unsigned t = v[i] * f + carry;
    p[i] = static_cast<std::uint8_t>(t % R);
    carry = t / R;
  }
  p[v.size()] = static_cast<std::uint8_t>(carry);
  return p;
}

TEST_P(DigitLoops, MultipleAndMultiplySubtract) {
  for (unsigned R : radices) {
    const kernel::digit_reciprocal by_radix(R);
    for (int n : lengths()) {
      // The multiple takes n + 1 digits, so the longest length is skipped.
      if (n > kernel::max_digit_string - 1) continue;
      const digits v = random_digits(gen, R, n);
      // For R = 2, R / 2 equals 1, so that factor is simply run twice.
      for (unsigned f : {0u, 1u, R / 2, R - 1, static_cast<unsigned>(gen() % R)}) {
        const digits multiple = plain_multiple(v, f, R);
        digits p(n + 1);
        kernel::multiply_by_digit(v.data(), n, f, p.data(), R, by_radix);
        ASSERT_EQ(p, multiple) << "radix " << R << ", " << n << " digits times " << f;
        // u - f v: the plain subtraction, its borrow and the digits it leaves.
        const digits u = random_digits(gen, R, n + 1);
        digits expected(n + 1);
        int borrow = 0;
        for (int i = 0; i <= n; ++i) {
          int x = u[i] - multiple[i] - borrow;
          borrow = x < 0;
          expected[i] = static_cast<std::uint8_t>(x + (borrow ? static_cast<int>(R) : 0));
        }
        digits got = u;
        // Only the final borrow out of digit n is returned. It is compared as a bool.
        ASSERT_EQ(kernel::multiply_subtract_digits(got.data(), v.data(), n, f, R, by_radix), borrow != 0);
        ASSERT_EQ(got, expected) << "radix " << R << ", " << n << " digits times " << f;
      }
    }
  }
}

TEST_P(DigitLoops, ColumnSums) {
  constexpr int pad = kernel::column_pad;
  for (unsigned R : radices) {
    for (int ha : {0, 1, 7, 16, 40, 127, 128, 200, 255}) {
      // With ha = 255 the list has 0 twice. When ha + hb + 1 passes 256, highest clamps to 256 and
      // the higher columns go unchecked.
      for (int hb : {0, 3, 17, 127, 255 - ha}) {
        const digits a = random_digits(gen, R, ha + 1), b = random_digits(gen, R, hb + 1);
        // The zeros past the digits, and on both sides of the reversed b, let the loops read past
        // a string's ends and pick up only zeros.
        std::vector<std::int16_t> a16(257 + pad, 0), b_reversed(257 + 2 * pad, 0);
        for (int i = 0; i <= ha; ++i) a16[i] = a[i];
        for (int j = 0; j <= hb; ++j) b_reversed[pad + j] = b[hb - j];
        const int highest = std::min(ha + hb + 1, 256);
        // The marker fill makes any column up to highest that column_sums leaves unwritten fail
        // the comparison.
        std::vector<std::uint32_t> column(257 + 3, 0xDEADBEEF);
        kernel::column_sums(a16.data(), b_reversed.data(), ha, hb, highest, column.data());
        for (int K = 0; K <= highest; ++K) {
          std::uint32_t sum = 0;
          // This is the convolution column: K = 1 sums a[0] b[1] + a[1] b[0].
          for (int I = 0; I <= ha; ++I)
            if (K - I >= 0 && K - I <= hb) sum += a[I] * b[K - I];
          ASSERT_EQ(column[K], sum) << "radix " << R << ", " << ha << " x " << hb << ", column " << K;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, DigitLoops,
                         ::testing::Values(kernel::digit_path::plain, kernel::digit_path::sse2,
                                           kernel::digit_path::avx2),
                         [](const auto& path) {
                           switch (path.param) {
                             case kernel::digit_path::plain:
                               return "Plain";
                             case kernel::digit_path::sse2:
                               return "SSE2";
                             case kernel::digit_path::avx2:
                               // avx2 breaks out of the switch to the return below it, so every
                               // path gets a test name.
                               break;
                           }
                           return "AVX2";
                         });

}  // namespace
