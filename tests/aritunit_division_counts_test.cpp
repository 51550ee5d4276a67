// The division's count model on its own: the counts it finds from operands
// and quotient (and those OSZT leaves) must be those of the plain model of the
// digit steps, for every pair of lengths, for operands built to meet the
// model's rare paths (windows at the digit boundaries its top parts cannot
// settle, estimates too large, divisors already scaled), and for divisors whose
// windows sit just around the 64-bit limit where the model changes its way of
// reading them.
#include <algorithm>
#include <string>
#include <utility>

#include "aritunit_private.hpp"
#include "division_model.hpp"
#include "support.hpp"

namespace {

using namespace aritunit;

class CountModel : public test::Modules, public ::testing::WithParamInterface<int> {
 protected:
  test::Random rnd;
  const int radix = GetParam();

  // The model's counts for |a| / |b| against the digit steps' (as the
  // counters hold them).
  ::testing::AssertionResult counts_agree(const EGESZSZAM& a, const EGESZSZAM& b) {
    const mpz_class quotient = abs(test::value(a)) / abs(test::value(b));
    const test::DivisionSteps steps = test::division_steps(a, b);
    if (steps.quotient != quotient) return ::testing::AssertionFailure() << "the step model went wrong";
    const step_counts model = division_counts(a, b, test::from_mpz(quotient, radix));
    const long plusz = test::saturated(model.plusz), szor = test::saturated(model.szor);
    // OSZT itself, which forms short quotients on the digits and the rest on
    // words, must leave the same counts and the quotient.
    EGESZSZAM q{}, m{};
    TULCSORDULT = false;
    OSZT(a, b, q, m);
    if (abs(test::value(q)) != quotient || PLUSZ != test::saturated(steps.plusz) ||
        SZOR != test::saturated(steps.szor))
      return ::testing::AssertionFailure()
             << "OSZT: quotient " << test::value(q).get_str() << ", PLUSZ " << PLUSZ << " SZOR " << SZOR
             << ", steps " << test::saturated(steps.plusz) << " " << test::saturated(steps.szor);
    if (plusz == test::saturated(steps.plusz) && szor == test::saturated(steps.szor))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << test::value(a).get_str(radix) << " / " << test::value(b).get_str(radix) << " (radix " << radix
           << "): model PLUSZ " << plusz << " SZOR " << szor << ", steps " << test::saturated(steps.plusz)
           << " " << test::saturated(steps.szor);
  }

  // The largest divisor HOSSZ whose windows (HOSSZ + 2 digits) fit 63 bits.
  int last_fitting_divisor() {
    int m = -1;
    while (test::power(radix, m + 3) < (mpz_class(1) << 63)) ++m;
    return m;
  }
};

TEST_P(CountModel, EveryPairOfLengths) {
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int ha = 0; ha <= 255; ++ha) {
    for (int hb = 0; hb <= ha; ++hb) {
      const EGESZSZAM a = rnd.integer(radix, ha), b = rnd.integer(radix, hb);
      if (test::value(b) == 0 || abs(test::value(a)) < abs(test::value(b))) continue;
      ASSERT_TRUE(counts_agree(a, b)) << "HOSSZ " << ha << " / " << hb;
    }
  }
}

// Dividends built as B Q + r from chosen parts: remainders of 0 and of
// B - 1 (every window's lower digits then all 0 or all R - 1, where a top
// part read from the leading digits sits on a digit boundary), divisors of
// all R - 1 digits and of R^m / 2 (top digit R / 2, already scaled), and
// quotients of all R - 1 digits (estimates too large by one and two).
TEST_P(CountModel, BuiltOperands) {
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  const mpz_class R = radix;
  for (int round = 0; round < 400; ++round) {
    const int hb = rnd.uniform(1, 200);
    const int hq = rnd.uniform(0, 254 - hb);
    mpz_class b, q, r;
    switch (rnd.uniform(0, 3)) {
      case 0:
        b = test::power(radix, hb + 1) - 1;
        break;
      case 1:
        b = test::power(radix, hb) * (radix / 2);
        break;
      case 2:
        b = test::power(radix, hb) * (radix / 2) - 1;
        break;
      default:
        b = test::value(rnd.integer(radix, hb, false));
    }
    q = rnd.uniform(0, 1) ? test::power(radix, hq + 1) - 1 : test::value(rnd.integer(radix, hq, false));
    switch (rnd.uniform(0, 2)) {
      case 0:
        r = 0;
        break;
      case 1:
        r = b - 1;
        break;
      default:
        r = test::value(rnd.integer(radix, rnd.uniform(0, hb), false)) % b;
    }
    const mpz_class a = b * q + r;
    if (test::digits(a, radix) > 255) continue;
    ASSERT_TRUE(counts_agree(test::from_mpz(a, radix), test::from_mpz(b, radix)));
  }
}

TEST_P(CountModel, WindowsAroundTheWordLimit) {
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  const int last = last_fitting_divisor();
  for (int hb = std::max(1, last - 2); hb <= last + 3; ++hb) {
    for (int round = 0; round < 60; ++round) {
      const int ha = rnd.uniform(hb, 255);
      const EGESZSZAM a = rnd.integer(radix, ha), b = rnd.integer(radix, hb);
      if (abs(test::value(a)) < abs(test::value(b))) continue;
      ASSERT_TRUE(counts_agree(a, b)) << "HOSSZ " << ha << " / " << hb;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Radices, CountModel, ::testing::Values(2, 3, 10, 16, 255, 256),
                         [](const auto& param_info) { return "radix" + std::to_string(param_info.param); });

// The examples worked by hand and the named hard cases of the estimate: the
// estimate rejected by the product, the top digits equal, a digit R - 1
// lowered, and a long run of R - 1 digits over a divisor just above a power.
class CountModelInRadix10 : public CountModel {};

TEST_P(CountModelInRadix10, NamedCases) {
  const std::pair<mpz_class, mpz_class> cases[] = {
      {47, 5},
      {7, 2},
      {12345, 67},
      {1000, 7},
      {100, 10},
      {5, 5},
      {5080, 509},
      {14165, 71},
      {4049115, 3408},
      {mpz_class("99999999999999999999999999999999999999"), mpz_class("10000000000000000000000000001")},
  };
  for (const auto& [a, b] : cases) ASSERT_TRUE(counts_agree(test::from_mpz(a, 10), test::from_mpz(b, 10)));
}

INSTANTIATE_TEST_SUITE_P(Radix10, CountModelInRadix10, ::testing::Values(10));

}  // namespace
