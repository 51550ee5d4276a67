// The per-thread step totals: each integer operation adds the PLUSZ and SZOR
// it leaves, held per call as the module holds them, fraction operations
// count the integer operations they make, and each thread has its own totals.
#include <thread>

#include "values_support.hpp"

namespace {

using longarith::Fraction;
using longarith::Integer;
using test::integer;
using test::power;

// The counters one procedural call leaves, on copies of the operands.
longarith::StepCounts procedural(void (*operation)(aritunit::EGESZSZAM&, aritunit::EGESZSZAM&,
                                                   aritunit::EGESZSZAM&),
                                 const Integer& a, const Integer& b) {
  aritunit::EGESZSZAM x = a.record(), y = b.record(), r{};
  operation(x, y, r);
  return {aritunit::PLUSZ, aritunit::SZOR};
}

TEST(StepCounts, SumWhatEachIntegerOperationLeaves) {
  const Integer a = integer(power(10, 60) + 12345, 10), b = integer(power(10, 31) - 7, 10);
  aritunit::INICIALIZALAS();
  const auto sum = procedural(aritunit::OSSZEAD, a, b);
  const auto difference = procedural(aritunit::KIVON, b, a);
  auto product = procedural([](aritunit::EGESZSZAM& x, aritunit::EGESZSZAM& y,
                               aritunit::EGESZSZAM& r) { aritunit::SZOROZ(x, y, r); },
                            a, b);
  auto quotient = procedural(
      [](aritunit::EGESZSZAM& x, aritunit::EGESZSZAM& y, aritunit::EGESZSZAM& r) {
        aritunit::EGESZSZAM rest{};
        aritunit::OSZT(x, y, r, rest);
      },
      a, b);
  ASSERT_GT(product.multiplications, 0);
  ASSERT_GT(quotient.additions, 0);

  longarith::reset_step_counts();
  EXPECT_EQ(longarith::step_counts().additions, 0);
  (void)(a + b);
  (void)(b - a);
  (void)(a * b);
  (void)(a / b);
  const auto total = longarith::step_counts();
  EXPECT_EQ(total.additions, sum.additions + difference.additions + product.additions + quotient.additions);
  EXPECT_EQ(total.multiplications, sum.multiplications + difference.multiplications +
                                       product.multiplications + quotient.multiplications);
  // The value operations put the procedural counters back; the totals stay.
  (void)(a + a);
  EXPECT_GT(longarith::step_counts().additions, total.additions);
}

TEST(StepCounts, EachCallHeldAt32767AndSummedPastIt) {
  // A 255-digit dividend over a 128-digit divisor saturates both counters.
  const Integer a = integer(power(10, 254) + 1, 10), b = integer(power(10, 127) + 3, 10);
  longarith::reset_step_counts();
  for (int i = 0; i < 3; ++i) (void)(a / b);
  EXPECT_EQ(longarith::step_counts().additions, 3 * 32767LL);
  EXPECT_EQ(longarith::step_counts().multiplications, 3 * 32767LL);
}

TEST(StepCounts, FractionOperationsCountTheirIntegerOperations) {
  const Fraction x(integer(power(10, 40) + 1, 10), integer(power(10, 20) + 3, 10));
  const Fraction y(integer(7, 10), integer(power(10, 19) + 9, 10));
  longarith::reset_step_counts();
  (void)(x * y);
  const auto product = longarith::step_counts();
  EXPECT_GT(product.multiplications, 0);
  (void)(x + y);
  EXPECT_GT(longarith::step_counts().additions, product.additions);
}

TEST(StepCounts, EachThreadHasItsOwn) {
  const Integer a = integer(power(10, 50) + 1, 10);
  longarith::reset_step_counts();
  (void)(a * a);
  const auto mine = longarith::step_counts();
  longarith::StepCounts other{-1, -1};
  std::thread([&] {
    (void)(a * a);
    (void)(a * a);
    other = longarith::step_counts();
  }).join();
  EXPECT_EQ(other.multiplications, 2 * mine.multiplications);
  EXPECT_EQ(longarith::step_counts().multiplications, mine.multiplications);
}

}  // namespace
