// Values used from several threads at once, against GMP: each thread's modules
// start on its first value operation, and no thread sees another's overflow
// flag, counters or cut flag. Also run under ThreadSanitizer (preset tsan).
#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "values_support.hpp"

namespace {

using longarith::Fraction;
using longarith::Integer;
using test::from_mpz;
using test::power;
using test::value;

constexpr int kThreads = 4;

// p/q with `count` decimal digits, cut off or rounded to the nearest (halves
// away from zero), written by GMP.
std::string decimal_digits(const mpz_class& p, const mpz_class& q, int count, bool nearest) {
  const mpz_class scaled = abs(p) * power(10, static_cast<unsigned>(count));
  const mpz_class t = nearest ? mpz_class((2 * scaled + q) / (2 * q)) : mpz_class(scaled / q);
  std::string digits = t.get_str(10);
  if (static_cast<int>(digits.size()) <= count)
    digits.insert(0, static_cast<std::size_t>(count) + 1 - digits.size(), '0');
  if (count > 0) digits.insert(digits.size() - static_cast<std::size_t>(count), 1, '.');
  return (p < 0 && t != 0 ? "-" : "") + digits;
}

// One thread's work: products, quotients and sums of its own random values
// and of values all threads share, many of them overflowing (so that the flag
// is raised over and over in this thread), their decimal text and their
// quotients' digits, and fraction sums that are cut.
// Returns the number of results that disagree with GMP.
int work(int stream, int radix, const std::vector<Integer>& shared) {
  test::Random rnd(static_cast<std::uint64_t>(stream) + 1);
  int wrong = 0;
  const mpz_class limit = power(radix, 256);
  for (int round = 0; round < 300; ++round) {
    const Integer& s = shared[static_cast<std::size_t>(rnd.uniform(0, static_cast<int>(shared.size()) - 1))];
    const Integer a(rnd.integer(radix, rnd.uniform(0, 255)));
    const Integer b = s.in_radix(radix);
    const mpz_class u = value(a), v = value(b);
    try {
      const Integer p = a * b;
      wrong += abs(u * v) >= limit || value(p) != u * v;
    } catch (const std::overflow_error&) {
      wrong += abs(u * v) < limit;
    }
    try {
      const Integer t = a + b;
      wrong += abs(u + v) >= limit || value(t) != u + v;
    } catch (const std::overflow_error&) {
      wrong += abs(u + v) < limit;
    }
    if (v != 0) {
      mpz_class q;
      mpz_tdiv_q(q.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
      wrong += value(a / b) != q;
    }
    // Text in another radix and back, and a fraction's digits both ways, on
    // the conversion's word buffers.
    const std::string decimal = a.to_string(10);
    wrong += decimal != u.get_str(10);
    const Integer back = Integer::parse(decimal, 10, radix);
    wrong += back.radix() != radix || value(back) != u;
    if (v != 0) {
      const Fraction f(a, b);
      const mpz_class num = v < 0 ? mpz_class(-u) : u, den = abs(v);
      wrong += f.digits(40) != decimal_digits(num, den, 40, false);
      wrong += f.digits(40, 10, longarith::rounding::nearest) != decimal_digits(num, den, 40, true);
    }
    // A sum of fractions, cut when the common denominator outgrows 256 digits
    // (the numerator always fits).
    const Fraction x(Integer(rnd.integer(radix, rnd.uniform(0, 50))),
                     Integer(from_mpz(power(radix, static_cast<unsigned>(rnd.uniform(0, 255))), radix)));
    const Fraction y(Integer(1, radix), Integer(from_mpz(power(radix, 200) - 1, radix)));
    const Fraction sum = x + y;
    const bool fits = value(x.denominator()) * (power(radix, 200) - 1) < limit;
    wrong += sum.inexact() == fits;
    if (fits) {
      mpq_class exact =
          mpq_class(value(x.numerator()), value(x.denominator())) + mpq_class(1, power(radix, 200) - 1);
      exact.canonicalize();
      mpq_class ours(value(sum.numerator()), value(sum.denominator()));
      ours.canonicalize();
      wrong += ours != exact;
    }
  }
  return wrong;
}

TEST(ValuesInThreads, AgreeWithGmpWhileOthersOverflowAndCut) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  // Values made on this thread and read by all of them at once.
  std::vector<Integer> shared;
  for (int i = 0; i < 8; ++i)
    shared.emplace_back(rnd.integer(256, rnd.uniform(0, 30)));  // fits in 256 binary digits
  const int radices[kThreads] = {2, 10, 255, 256};
  std::atomic<int> wrong{0};
  std::latch start(kThreads);  // all threads begin together, so that they overlap
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      wrong += work(t, radices[t], shared);
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

// The division in one call, number theory, doubles and hashes on several
// threads at once, each result against GMP; the shared values are only read.
int number_theory_work(int stream, int radix, const std::vector<Integer>& shared) {
  test::Random rnd(static_cast<std::uint64_t>(stream) + 100);
  int wrong = 0;
  for (int round = 0; round < 40; ++round) {
    const Integer a(rnd.integer(radix, rnd.uniform(0, 255)));
    Integer b =
        shared[static_cast<std::size_t>(rnd.uniform(0, static_cast<int>(shared.size()) - 1))].in_radix(radix);
    if (b.sign() == 0) b = 7;
    const mpz_class u = value(a), v = value(b);
    mpz_class q, r, g, s, t;
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
    const auto [fq, fr] = longarith::div_floor(a, b);
    wrong += value(fq) != q || value(fr) != r;
    mpz_gcdext(g.get_mpz_t(), s.get_mpz_t(), t.get_mpz_t(), u.get_mpz_t(), v.get_mpz_t());
    const longarith::GcdExt e = longarith::gcdext(a, b);
    wrong += value(e.g) != g || value(e.s) != s || value(e.t) != t;
    const mpz_class exponent = rnd.uniform(0, 1000);
    mpz_powm(r.get_mpz_t(), u.get_mpz_t(), exponent.get_mpz_t(), v.get_mpz_t());
    wrong += value(longarith::powmod(a, Integer(exponent.get_si(), radix), b)) != r;
    mpz_sqrt(r.get_mpz_t(), mpz_class(abs(u)).get_mpz_t());
    wrong += value(longarith::isqrt(longarith::abs(a))) != r;
    // A radix-16 double of a short value is exact; its hash is the one of
    // the same value in radix 10.
    const Integer small(rnd.integer(radix, rnd.uniform(0, 5)));
    wrong += small.to_double() != value(small).get_d();
    wrong += std::hash<Integer>{}(small) != std::hash<Integer>{}(small.in_radix(10));
  }
  return wrong;
}

TEST(ValuesInThreads, NumberTheoryAgreesWithGmp) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  std::vector<Integer> shared;
  for (int i = 0; i < 8; ++i) shared.emplace_back(rnd.integer(256, rnd.uniform(0, 30)));
  const int radices[kThreads] = {3, 16, 255, 256};
  std::atomic<int> wrong{0};
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      wrong += number_theory_work(t, radices[t], shared);
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

// Each thread has its own module state: a new thread's modules have not
// started until its first value operation starts them, and a flag raised by
// procedural calls on one thread stays on that thread.
TEST(ValuesInThreads, EachThreadHasItsOwnModuleState) {
  aritunit::INICIALIZALAS();
  raciona5::INICIALIZALAS();
  aritunit::TULCSORDULT = true;
  int radix_before = -1, radix_after = -1, precision_after = -1, one_half_after = -1;
  bool flag_seen = true, flag_after = true;
  std::string product;
  std::thread([&] {
    radix_before = aritunit::NULLA.SZAMRENDSZER;
    flag_seen = aritunit::TULCSORDULT;
    product = (Integer::parse("123456789") * Integer::parse("987654321")).to_string();
    // Started as INICIALIZALAS leaves them, for procedural calls that follow.
    radix_after = aritunit::NULLA.SZAMRENDSZER;
    precision_after = aritunit::PONTOSSAG;
    one_half_after = raciona5::FEL.NEVEZO.JEGY[0];
    flag_after = aritunit::TULCSORDULT;
  }).join();
  EXPECT_EQ(radix_before, 0);
  EXPECT_FALSE(flag_seen);
  EXPECT_EQ(product, "121932631112635269");
  EXPECT_EQ(radix_after, 10);
  EXPECT_EQ(precision_after, 200);
  EXPECT_EQ(one_half_after, 2);
  EXPECT_FALSE(flag_after);
  EXPECT_TRUE(aritunit::TULCSORDULT);
  aritunit::TULCSORDULT = false;
}

}  // namespace
