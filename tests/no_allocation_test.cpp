// The arithmetic allocates nothing on the heap: every operation, on its main
// paths and its error paths, runs inside a window in which each call of
// malloc, calloc and realloc (and so of operator new, which calls malloc) is
// counted, and the count stays 0.
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "aritunit_private.hpp"
#include "longarith.hpp"
#include "raciona5_private.hpp"
#include "support.hpp"
#include "valos.hpp"

// The address sanitizer brings its own allocator, which these counting
// functions would stand in front of: under it the tests are skipped.
#if defined(__SANITIZE_ADDRESS__)
#define LONGARITH_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LONGARITH_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef LONGARITH_COUNTS_ALLOCATIONS
#define LONGARITH_COUNTS_ALLOCATIONS 1
#endif

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

#if LONGARITH_COUNTS_ALLOCATIONS
namespace {
void count() {
  if (counting) ++allocations;
}
}  // namespace

// glibc's own allocator under its internal names; the definitions below stand
// in front of it for the whole program and count while the window is open.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) noexcept {
  count();
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
  count();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  count();
  return __libc_realloc(p, size);
}
}
#endif

namespace {

using namespace aritunit;
using raciona5::TORT;
using test::from_mpz;
using test::power;

// The number of allocations made by `body`.
long allocations_in(const std::function<void()>& body) {
  long before = allocations;
  counting = true;
  body();
  counting = false;
  return allocations - before;
}

class NoAllocation : public test::Modules {};

TEST(NoAllocationWindow, CountsWhatIsAllocatedInsideIt) {
  if (!LONGARITH_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the address sanitizer owns the allocator";
  // Through volatile pointers, so that the compiler cannot drop the pairs.
  EXPECT_EQ(allocations_in([] {
              int* volatile p = new int(1);
              delete p;
            }),
            1);
  EXPECT_EQ(allocations_in([] {
              void* volatile p = std::malloc(16);
              std::free(p);
            }),
            1);
  EXPECT_EQ(allocations_in([] { std::string s(100, 'x'); }), 1);
  EXPECT_EQ(allocations_in([] {}), 0);
}

TEST_F(NoAllocation, InAnyOperationOfEitherModule) {
  if (!LONGARITH_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the address sanitizer owns the allocator";
  test::Random rnd;
  struct Operation {
    std::string name;
    std::function<void()> run;
  };
  std::vector<Operation> operations;
  // Operands live here, made before any window opens.
  std::deque<EGESZSZAM> values;
  auto keep = [&](EGESZSZAM v) -> EGESZSZAM& { return values.emplace_back(v); };
  EGESZSZAM r1{}, r2{}, r3{};
  TORT sum{};

  for (int radix : {10, 256}) {
    std::string in = " in radix " + std::to_string(radix);
    EGESZSZAM& a = keep(rnd.integer(radix, 255));
    EGESZSZAM& b = keep(rnd.integer(radix, 200));
    EGESZSZAM& half = keep(rnd.integer(radix, 127));
    EGESZSZAM& dividend = keep(rnd.integer(radix, 254));
    EGESZSZAM& small = keep(rnd.integer(radix, 4));
    EGESZSZAM& zero = keep(from_mpz(0, radix));
    operations.push_back({"OSSZEAD" + in, [&] { OSSZEAD(a, b, r1); }});
    operations.push_back({"OSSZEAD into its operand" + in, [&] { OSSZEAD(a, b, b); }});
    operations.push_back({"KIVON" + in, [&] { KIVON(b, a, r1); }});
    operations.push_back({"SZOROZ" + in, [&] { SZOROZ(half, half, r1); }});
    operations.push_back({"SZOROZ overflowing" + in, [&] { SZOROZ(a, b, r1); }});
    operations.push_back({"OSZT by a long divisor" + in, [&] { OSZT(dividend, half, r1, r2); }});
    operations.push_back({"OSZT by a short divisor" + in, [&] { OSZT(dividend, small, r1, r2); }});
    operations.push_back({"OSZT by zero" + in, [&] { OSZT(dividend, zero, r1, r2); }});
    operations.push_back({"LNKO" + in, [&] { raciona5::LNKO(b, dividend, r1, r2, r3); }});
    operations.push_back({"HOSSZUSZOROZ" + in, [&] { raciona5::HOSSZUSZOROZ(a, a, r1, r2); }});
    operations.push_back({"NAGYOBB, NULLA_E, EGYENLO" + in, [&] {
                            (void)NAGYOBB(a, b);
                            (void)NULLA_E(a);
                            (void)raciona5::EGYENLO(a, b);
                          }});
  }

  // Fraction sums: exact; with a carry from the low into the high halves; with
  // a difference that keeps a high half and is cut; a sum onto itself. Then the
  // difference, product, quotient and comparison, on their long ways.
  EGESZSZAM& nines = keep(from_mpz(power(10, 256) - 1, 10));
  EGESZSZAM& ten = keep(from_mpz(10, 10));
  EGESZSZAM& big = keep(from_mpz(power(10, 200), 10));
  EGESZSZAM& minus_one = keep(from_mpz(-1, 10));
  EGESZSZAM& long_denominator = keep(from_mpz(power(10, 60), 10));
  TORT sixth, quarter, carrying, tenth, huge, tiny;
  raciona5::EGESZBOL_TORT(EGY, keep(from_mpz(6, 10)), sixth);
  raciona5::EGESZBOL_TORT(EGY, keep(from_mpz(4, 10)), quarter);
  raciona5::EGESZBOL_TORT(nines, ten, carrying);
  raciona5::EGESZBOL_TORT(EGY, ten, tenth);
  raciona5::EGESZBOL_TORT(big, EGY, huge);
  raciona5::EGESZBOL_TORT(minus_one, long_denominator, tiny);
  operations.push_back({"EGESZBOL_TORT", [&] { raciona5::EGESZBOL_TORT(ten, big, sum); }});
  operations.push_back({"TORTOSSZEAD exact", [&] { raciona5::TORTOSSZEAD(sixth, quarter, sum); }});
  operations.push_back({"TORTOSSZEAD carrying", [&] { raciona5::TORTOSSZEAD(carrying, tenth, sum); }});
  operations.push_back({"TORTOSSZEAD cut", [&] { raciona5::TORTOSSZEAD(huge, tiny, sum); }});
  operations.push_back({"TORTOSSZEAD onto itself", [&] { raciona5::TORTOSSZEAD(huge, huge, huge); }});
  operations.push_back({"TORTKIVON", [&] { raciona5::TORTKIVON(carrying, tiny, sum); }});
  operations.push_back({"TORTSZOROZ exact", [&] { raciona5::TORTSZOROZ(sixth, quarter, sum); }});
  operations.push_back({"TORTSZOROZ cut", [&] { raciona5::TORTSZOROZ(carrying, carrying, sum); }});
  operations.push_back({"TORTOSZT cut", [&] { raciona5::TORTOSZT(carrying, tiny, sum); }});
  operations.push_back({"TORTOSZT by zero", [&] { raciona5::TORTOSZT(sixth, raciona5::NULLATORT, sum); }});
  operations.push_back(
      {"TORTNAGYOBB in double length", [&] { (void)raciona5::TORTNAGYOBB(carrying, huge); }});
  operations.push_back({"start-up of both modules", [] {
                          aritunit::INICIALIZALAS();
                          raciona5::INICIALIZALAS();
                        }});

  for (const Operation& op : operations) {
    TULCSORDULT = false;
    EXPECT_EQ(allocations_in(op.run), 0) << op.name << ", seed " << rnd.seed();
  }

  // The radix-mismatch line goes to the console, still without allocating.
  EGESZSZAM& decimal = keep(from_mpz(12, 10));
  EGESZSZAM& hex = keep(from_mpz(12, 16));
  TULCSORDULT = false;
  long n = -1;
  std::string written = test::console_output([&] { n = allocations_in([&] { OSSZEAD(decimal, hex, r1); }); });
  EXPECT_EQ(n, 0);
  EXPECT_EQ(written, "Kulonbozo szamrendszerek: 10 16\r\n");
}

// The values hold their records in place: their arithmetic, comparison,
// conversion and reading of text allocate nothing either (only what returns a
// string, and an error's exception, do).
TEST_F(NoAllocation, InValueOperations) {
  if (!LONGARITH_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the address sanitizer owns the allocator";
  using longarith::Fraction;
  using longarith::Integer;
  const Integer a = Integer::parse("-123456789012345678901234567890"), b = Integer::parse("987654321");
  const Integer c = Integer::parse("255:1:2", 256);
  const Integer prime = longarith::pow(Integer(2), 255) - 19;
  const Fraction x = Fraction::parse("-577/408"), y = Fraction::parse("1/3");
  const Fraction long_x(Integer::parse(std::string(200, '7')), Integer::parse(std::string(150, '3')));
  const std::string long_text(600, '9');
  raciona5::VALOSSZAM real{};
  const raciona5::TORT long_fraction{long_x.numerator().record(), long_x.denominator().record()};
  struct Operation {
    const char* name;
    std::function<void()> run;
  };
  const Operation operations[] = {
      {"Integer arithmetic", [&] { (void)((a + b) * (a - b) / b % b - a); }},
      {"Integer comparison", [&] { (void)(a < b && a == b && c > a); }},
      {"Integer from text, a number and a record",
       [&] {
         (void)Integer::parse("-255:0", 256);
         (void)Integer(-42, 7);
         (void)Integer(b.record());
       }},
      {"in_radix", [&] { (void)a.in_radix(2).in_radix(256); }},
      {"Integer and Fraction from text in another radix",
       [&] {
         (void)Integer::parse(long_text, 10, 256);
         (void)Fraction::parse("-ffff/100", 16, 256);
       }},
      {"Fraction from positional text", [&] { (void)Fraction::parse("-3.14159", 10, 256); }},
      {"the programs' conversion to digits", [&] { valos::TORTBOL_VALOS(long_fraction, 255, real); }},
      {"Fraction arithmetic", [&] { (void)((x + y) * (x - y) / y); }},
      {"Fraction cut", [&] { (void)(long_x * long_x); }},
      {"Fraction comparison, lowest terms, from text",
       [&] {
         (void)(x < y && x == y);
         (void)x.reduced();
         (void)Fraction::parse("-6/4");
       }},
      {"built-in integers in the operators",
       [&] {
         (void)((c + 1) * -2LL / 3U % 'x' - 7ULL);
         (void)(a < 5 && 5 == b && x + 1 > 2 * y - 3);
       }},
      {"built-in integers and doubles out",
       [&] {
         (void)b.fits<int>();
         (void)b.to<long long>();
         (void)a.to_double();
         (void)long_x.to_double();
         (void)Fraction::from_double(-0.1, 16);
       }},
      {"hashes",
       [&] {
         (void)std::hash<Integer>{}(a);
         (void)std::hash<Fraction>{}(long_x);
       }},
      {"division in one call",
       [&] {
         (void)longarith::div_trunc(a, b);
         (void)longarith::div_floor(a, b);
         (void)longarith::div_euclid(a, b);
       }},
      {"abs, pow, isqrt, gcd, lcm",
       [&] {
         (void)longarith::abs(a);
         (void)longarith::abs(x);
         (void)longarith::pow(b, 9);
         (void)longarith::pow(x, -7);
         (void)longarith::isqrt(b * b * b);
         (void)longarith::gcd(a, b);
         (void)longarith::lcm(a, b);
       }},
      {"gcdext, invert, powmod",
       [&] {
         (void)longarith::gcdext(a, b);
         (void)longarith::invert(a, prime);
         (void)longarith::powmod(a, -b, prime);
       }},
  };
  for (const Operation& op : operations) EXPECT_EQ(allocations_in(op.run), 0) << op.name;
}

}  // namespace
