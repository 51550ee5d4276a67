// π from the constant table: the arctangent series against GMP's rationals,
// the bounds of both formulas against π at every step, their digits and
// counts, the outward moves of long bounds, the stop when a term no longer
// fits, and the third program's whole run.
#include "pi.hpp"

#include <algorithm>
#include <array>

#include "driver_flow.hpp"
#include "support.hpp"
#include "valos.hpp"

namespace {

using namespace aritunit;
using raciona5::TORT;
using raciona5::VALOSSZAM;

mpq_class rational(const TORT& t) {
  mpq_class q(test::value(t.SZAMLALO), test::value(t.NEVEZO));
  q.canonicalize();
  return q;
}

// arctan(1/x) * scale by its series in fixed point, each term rounded down:
// within 2 units per term of the true value.
mpz_class arctan_inverse(unsigned long x, const mpz_class& scale) {
  mpz_class sum = 0, power = scale / x;
  for (unsigned long k = 0; power != 0; ++k) {
    mpz_class term = power / (2 * k + 1);
    sum += k % 2 == 0 ? term : mpz_class(-term);
    power /= x * x;
  }
  return sum;
}

// π by Machin's formula, 16 arctan(1/5) - 4 arctan(1/239), a route that
// neither of the program's formulas takes: bounds 10^-334 apart, and the
// screen line of its first 73 digits after the point.
struct Pi {
  mpq_class low, high;
  std::string line;
};

const Pi& pi_oracle() {
  static const Pi pi = [] {
    const unsigned digits = 340;
    mpz_class scale = test::power(10, digits);
    mpz_class fixed = 16 * arctan_inverse(5, scale) - 4 * arctan_inverse(239, scale);
    const mpz_class slack = 1000000;  // far above the rounding of some 250 terms
    Pi p{mpq_class(fixed - slack, scale), mpq_class(fixed + slack, scale), {}};
    p.low.canonicalize();
    p.high.canonicalize();
    std::string shown = mpz_class(fixed / test::power(10, digits - 73)).get_str();
    p.line = "3." + shown.substr(1) + "\r\n";
    return p;
  }();
  return pi;
}

// The partial sum of n terms of arctan(x), exactly.
mpq_class arctan_sum(const mpq_class& x, int n) {
  mpq_class sum = 0, power = x;
  for (int k = 0; k < n; ++k) {
    sum += (k % 2 == 0 ? power : mpq_class(-power)) / (2 * k + 1);
    power *= x * x;
  }
  return sum;
}

// 10^-n as a rational.
mpq_class tenth_power(unsigned n) { return mpq_class(1, test::power(10, n)); }

std::string kiir(const VALOSSZAM& v) {
  return test::console_output([&] { valos::KIIR(v, valos::KIIRHOSSZ); });
}

class PiMethods : public test::Modules {
 protected:
  void SetUp() override {
    Modules::SetUp();
    valos::KONSTANSLETREHOZAS();
  }
};

// --- The arctangent series ---------------------------------------------------

// The arguments of both formulas, from the constant table.
std::array<const TORT*, 5> table_arguments() {
  return {&valos::NYOLCAD, &valos::OTVENHETED, &valos::KETSZAZHARMINCKILENCED, &valos::HETED,
          &valos::HAROMHETVENKILENCED};
}

TEST_F(PiMethods, SeriesPartialSumsAreExactWhileNothingIsCut) {
  for (const TORT* x : table_arguments()) {
    SCOPED_TRACE("arctan of " + rational(*x).get_str());
    pi::ARKTAN_SOR sor;
    pi::ARKTAN_KEZDES(*x, sor);
    EXPECT_EQ(rational(sor.OSSZEG), 0);
    for (int n = 1; n <= 6; ++n) {
      pi::ARKTAN_LEPES(sor);
      EXPECT_EQ(sor.TAGSZAM, n);
      EXPECT_EQ(rational(sor.OSSZEG), arctan_sum(rational(*x), n)) << n << " terms";
    }
    EXPECT_EQ(test::value(sor.VAGASOK), 0);
    EXPECT_FALSE(TULCSORDULT);
  }
}

// Summed far enough, a series' denominators outgrow 256 digits and its sums
// are cut; it must stay within 10^-255 of the exact partial sum for every cut
// it counted, the premise of the bounds.
TEST_F(PiMethods, SeriesStaysWithinItsCountedCuts) {
  for (const TORT* x : {&valos::NYOLCAD, &valos::HETED}) {
    SCOPED_TRACE("arctan of " + rational(*x).get_str());
    pi::ARKTAN_SOR sor;
    pi::ARKTAN_KEZDES(*x, sor);
    const mpq_class x2 = rational(*x) * rational(*x);
    mpq_class exact = 0, term = rational(*x);
    for (int n = 1; n <= 120; ++n) {
      pi::ARKTAN_LEPES(sor);
      exact += term / (2 * n - 1);
      term *= -x2;
      ASSERT_FALSE(TULCSORDULT) << n << " terms";
      ASSERT_LE(abs(rational(sor.OSSZEG) - exact), test::value(sor.VAGASOK) * tenth_power(255))
          << n << " terms";
    }
    EXPECT_GT(test::value(sor.VAGASOK), 0);  // the cuts are really exercised
  }
}

// --- The bounds and the two formulas --------------------------------------------

struct Formula {
  const char* name;
  pi::KEPLET (*keplet)();
  int terms;
};
const Formula kFormulas[] = {{"Størmer", pi::STORMER_KEPLET, 41}, {"Euler", pi::EULER_KEPLET, 44}};

// Runs the formula step by step as the method does. At every step the
// computed values stay within 10^-250 per counted cut of the exact ones, and
// the bounds hold both values and π, with denominators of at most 10^255; the
// first step at which they share the 73 digits is the formula's count.
TEST_F(PiMethods, BoundsBracketPiAtEveryStep) {
  const Pi& pi = pi_oracle();
  for (const Formula& f : kFormulas) {
    SCOPED_TRACE(f.name);
    pi::KEPLET keplet = f.keplet();
    pi::PI_FUTAS run;
    pi::PI_KEZDES(keplet, run);
    mpq_class previous = 0;
    mpz_class cuts = 0;
    bool certain = false;
    while (!certain && run.LEPES < 60) {
      pi::PI_LEPES(run);
      SCOPED_TRACE("step " + std::to_string(run.LEPES));
      ASSERT_FALSE(TULCSORDULT);

      mpq_class exact = 0;
      cuts = test::value(run.VAGASOK);
      for (int i = 0; i < keplet.TAGOK; ++i) {
        exact += rational(*keplet.TAG[i].EGYUTTHATO) * arctan_sum(rational(*keplet.TAG[i].X), run.LEPES);
        cuts += test::value(run.SOR[i].VAGASOK);
      }
      const mpq_class slack = cuts * tenth_power(250);
      EXPECT_LE(abs(rational(run.MOSTANI) - exact), slack);
      EXPECT_EQ(run.LEPES % 2 == 1, exact > pi.high) << "odd steps above π, even ones below";

      TORT also, felso;
      pi::HATAROK(run, also, felso);
      const mpq_class lo = rational(also), hi = rational(felso);
      EXPECT_LE(lo, std::min(rational(run.ELOZO), rational(run.MOSTANI)) - slack);
      EXPECT_GE(hi, std::max(rational(run.ELOZO), rational(run.MOSTANI)) + slack);
      EXPECT_LE(lo, pi.low);
      EXPECT_GE(hi, pi.high);
      EXPECT_LE(test::value(also.NEVEZO), test::power(10, 255));
      EXPECT_LE(test::value(felso.NEVEZO), test::power(10, 255));
      // Moved outward by no more than the cuts need, give or take a digit.
      EXPECT_LT(hi - lo, abs(exact - previous) + 4 * slack + tenth_power(240));

      VALOSSZAM v;
      certain = valos::KOZOS_JEGYEK_E(also, felso, valos::KIIRHOSSZ, v);
      ASSERT_FALSE(TULCSORDULT);
      previous = exact;
    }
    EXPECT_TRUE(certain);
    EXPECT_EQ(run.LEPES, f.terms);
    EXPECT_GT(cuts, 0);  // the widening is really exercised
  }
}

TEST_F(PiMethods, EachMethodPrintsPiWithItsCount) {
  struct Row {
    void (*method)(VALOSSZAM&);
    int terms;
  };
  for (const Row& r : {Row{pi::PI_STORMER, 41}, Row{pi::PI_EULER, 44}}) {
    VALOSSZAM v{};
    driver::ITERSZAM = -1;
    r.method(v);
    EXPECT_EQ(int{driver::ITERSZAM}, r.terms);
    EXPECT_EQ(kiir(v), pi_oracle().line);
    EXPECT_FALSE(TULCSORDULT);
  }
}

// A bound with a 256-digit denominator loses its lowest digit rounded outward,
// and every bound moves out by at least its cuts' 10^-250.
TEST_F(PiMethods, LongBoundsAreRoundedOutward) {
  const mpz_class ten255 = test::power(10, 255), ten256 = test::power(10, 256);
  struct Row {
    mpz_class den;
    long cuts;
  };
  const Row rows[] = {
      {ten256 - 1, 0},          // b div 10 + 1 is 10^255 itself
      {ten256 - 1, 7},          //
      {ten255, 3},              // the shortest 256-digit denominator
      {ten255 * 3 + 12345, 1},  // a numerator of 256 digits too
      {ten255 / 3 + 1, 2},      // 255 digits: no digit dropped
      // No cut counted, a 256-digit denominator ending in 0: dropping its
      // digit loses nothing, so only the rounding moves the bounds out.
      {ten256 - 10, 0},
      {ten255 * 7 + 120, 0},
      {ten255 * 3 + 12340, 0},
      {mpz_class(1000003), 4},  // short: the move is 4 per its unit
  };
  for (const Row& r : rows) {
    for (int step : {1, 2}) {
      SCOPED_TRACE("denominator of " + std::to_string(test::digits(r.den, 10)) + " digits, " +
                   std::to_string(r.cuts) + " cuts, step " + std::to_string(step));
      // Two values near π over the same denominator, the later one above for
      // an odd step and below for an even one.
      mpz_class num = (r.den * 314159265) / 100000000;
      pi::PI_FUTAS run;
      pi::PI_KEZDES(pi::EULER_KEPLET(), run);
      run.LEPES = step;
      run.ELOZO = test::fraction(step == 1 ? num : num + 1, r.den, 10);
      run.MOSTANI = test::fraction(step == 1 ? num + 1 : num, r.den, 10);
      run.VAGASOK = test::from_mpz(r.cuts, 10);

      TORT also, felso;
      pi::HATAROK(run, also, felso);
      const mpq_class slack = r.cuts * tenth_power(250);
      const mpq_class a = mpq_class(num, r.den), b = mpq_class(num + 1, r.den);
      EXPECT_LE(rational(also), std::min(a, b) - slack);
      EXPECT_GE(rational(felso), std::max(a, b) + slack);
      EXPECT_LT(rational(felso) - rational(also),
                abs(b - a) + 2 * slack + 2 * (r.cuts + 1) * mpq_class(1, r.den) + tenth_power(250));
      EXPECT_LE(test::value(also.NEVEZO), ten255);
      EXPECT_LE(test::value(felso.NEVEZO), ten255);
      VALOSSZAM v;
      valos::KOZOS_JEGYEK_E(also, felso, valos::KIIRHOSSZ, v);
      EXPECT_FALSE(TULCSORDULT);
    }
  }
}

// 20 arctan(x) for x = 10^40 / (7 10^40): the fourth term would need 281
// digits, so the run stops at step 3 with what step 2 made certain: 20/7 and
// 20 (1/7 - 1/1029) share "2.8" (20 arctan(1/7) is 2.8396...).
TEST_F(PiMethods, StopsWithTheCertainDigitsWhenATermNoLongerFits) {
  const mpz_class ten40 = test::power(10, 40);
  const TORT x = test::fraction(ten40, 7 * ten40, 10);
  pi::KEPLET keplet{1, {{&valos::HUSZTORT, &x}, {}, {}}};
  VALOSSZAM v{};
  driver::ITERSZAM = -1;
  pi::PI_KOZELITES(keplet, v);
  EXPECT_TRUE(TULCSORDULT);
  EXPECT_EQ(int{driver::ITERSZAM}, 2);
  EXPECT_EQ(kiir(v), "2.8\r\n");
}

// --- The third program ------------------------------------------------------------

TEST(PiProgram, PrintsPiByBothFormulasAndEndsOnEndOfInput) {
  test::Process p = test::run(std::string(PI_METHODS) + " < /dev/null");
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.output,
            "Pi közelítés Størmer-képlettel:\r\n"
            "\r\n" +
                pi_oracle().line +
                " Iterációszám:  41\r\n"
                "\r\n"
                "Pi közelítés Euler-képlettel:\r\n"
                "\r\n" +
                pi_oracle().line +
                " Iterációszám:  44\r\n"
                "\r\n");
}

}  // namespace
