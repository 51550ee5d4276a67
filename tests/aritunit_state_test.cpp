// The integer module's representation, start-up state and small helpers.
#include "aritunit_private.hpp"
#include "support.hpp"

namespace {

using namespace aritunit;
using test::make;

class IntegerModule : public test::Modules {};

// Checks a constant as one digit at position 0 with radix 10, positive sign and HOSSZ 0, and every
// higher position up to 256 zero; the ASSERT stops at the first nonzero position and names it.
void expect_constant(const EGESZSZAM& c, int digit) {
  EXPECT_EQ(c.ELOJEL, POZ);
  EXPECT_EQ(c.HOSSZ, 0);
  EXPECT_EQ(c.SZAMRENDSZER, 10);
  EXPECT_EQ(c.JEGY[0], digit);
  for (int i = 1; i <= 256; ++i) ASSERT_EQ(c.JEGY[i], 0) << "position " << i;
}

TEST_F(IntegerModule, StartUpState) {
  expect_constant(NULLA, 0);
  expect_constant(EGY, 1);
  expect_constant(KETTO, 2);
  EXPECT_EQ(PONTOSSAG, 200);
  EXPECT_FALSE(TULCSORDULT);
  EXPECT_EQ(PLUSZ, 0);
  EXPECT_EQ(SZOR, 0);
  EXPECT_EQ(SZAMRENDSZER, 0);
}

// Changing the globals first and then calling INICIALIZALAS shows that it rewrites them itself,
// rather than relying on their initial values.
TEST_F(IntegerModule, StartUpResetsWhatAnEarlierRunLeft) {
  TULCSORDULT = true;
  PLUSZ = 9;
  PONTOSSAG = 255;
  INICIALIZALAS();
  EXPECT_FALSE(TULCSORDULT);
  EXPECT_EQ(PLUSZ, 0);
  EXPECT_EQ(PONTOSSAG, 200);
}

// NULLA_E ignores the sign and any digit above HOSSZ: the junk 7 sits above HOSSZ 1 and the record
// still counts as zero.
TEST_F(IntegerModule, ZeroTestLooksAtDigitsZeroToHosszOnly) {
  EXPECT_TRUE(NULLA_E(NULLA));
  EXPECT_TRUE(NULLA_E(make(10, {0}, NEG)));
  EXPECT_TRUE(NULLA_E(make(10, {0, 0, 0, 0})));
  EXPECT_FALSE(NULLA_E(make(10, {1, 0, 0, 0})));
  EXPECT_FALSE(NULLA_E(make(10, {0, 0, 0, 1})));
  EXPECT_TRUE(NULLA_E(make(10, {0, 0}, POZ, /*junk=*/7)));  // a digit above HOSSZ
  EGESZSZAM full = make(256, {0});
  full.HOSSZ = 256;  // every position zero up to 256: no index leaves the array
  EXPECT_TRUE(NULLA_E(full));
}

// The search starts at HONNAN, held to at most 255: with the top digit at 3, HONNAN 2 gives 0
// because position 3 is never seen, and HONNAN 300 still gives 255.
TEST_F(IntegerModule, LengthSettingSearchesDownFromAtMost255) {
  struct Case {
    int top_digit_at;  // -1: all zero
    int honnan;
    int hossz;
  } cases[] = {{3, 10, 3},      {3, 3, 3},    {3, 2, 0}, {255, 256, 255},
               {255, 300, 255}, {-1, 256, 0}, {0, 0, 0}, {100, 101, 100}};
  for (auto c : cases) {
    EGESZSZAM x{};
    x.SZAMRENDSZER = 10;
    // The old HOSSZ of 77 shows that the result is computed, not kept from before.
    x.HOSSZ = 77;
    x.JEGY[256] = 9;  // position 256 never counts
    if (c.top_digit_at >= 0) x.JEGY[c.top_digit_at] = 4;
    EGESZSZAM before = x;
    HOSSZALLITAS(x, c.honnan);
    EXPECT_EQ(x.HOSSZ, c.hossz) << "top " << c.top_digit_at << " from " << c.honnan;
    // HOSSZ is put back so the comparison checks only that no digit was touched.
    x.HOSSZ = before.HOSSZ;
    EXPECT_EQ(x.JEGY, before.JEGY);
  }
}

// One row {x, y, larger, smaller} serves MAX and MIN, both ways round.
TEST_F(IntegerModule, MaxAndMin) {
  const int rows[][4] = {{3, 3, 3, 3}, {-2, 5, 5, -2}, {-1, 0, 0, -1}, {255, 256, 256, 255}};
  for (const auto& r : rows) {
    EXPECT_EQ(MAX(r[0], r[1]), r[2]);
    EXPECT_EQ(MAX(r[1], r[0]), r[2]);
    EXPECT_EQ(MIN(r[0], r[1]), r[3]);
    EXPECT_EQ(MIN(r[1], r[0]), r[3]);
  }
}

TEST_F(IntegerModule, RadixMismatchLine) {
  struct Case {
    int sz1, sz2;
    const char* line;
  } cases[] = {{10, 16, "Kulonbozo szamrendszerek: 10 16\r\n"},
               {2, 256, "Kulonbozo szamrendszerek:  2256\r\n"},
               {256, 2, "Kulonbozo szamrendszerek:256  2\r\n"}};
  for (auto c : cases) {
    std::string out = test::console_output([&] { SZAMRENDSZER_HIBA(c.sz1, c.sz2); });
    EXPECT_EQ(out, c.line);
  }
  EXPECT_EQ(test::console_output([] { SZAMRENDSZER_HIBA(2, 256); }).size(), 31u + 2u);
}

// TULCSORDULAS only raises the flag and writes nothing to the console.
TEST_F(IntegerModule, OverflowRaisesTheFlagOnly) {
  std::string out = test::console_output([] { TULCSORDULAS(); });
  EXPECT_TRUE(TULCSORDULT);
  EXPECT_EQ(out, "");
}

}  // namespace
