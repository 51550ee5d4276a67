// Conversion between radices beside GMP on the same values: a 200/200-digit
// decimal fraction to 73 digits for the programs (TORTBOL_VALOS) and as text
// (Fraction::digits, 73 and 1000 digits), 105 radix-256 digits to decimal text
// and 253 decimal digits back into radix 256.
#include <cstdio>

#include "longarith.hpp"
#include "support.hpp"
#include "valos.hpp"

namespace bench {
namespace {

// case_count fractions of 200-digit numerators and denominators in radix 10.
struct Fractions {
  // Entry i of x, values, p and q is the same fraction: x as the programs' record, values as a
  // longarith::Fraction, and p and q as GMP's numerator and denominator.
  std::vector<raciona5::TORT> x;
  std::vector<longarith::Fraction> values;
  std::vector<mpz_class> p, q;
};

// The generator is seeded from the operation's name, so the ours and gmp bodies of one pair
// rebuild identical fractions, before their timed loops start.
Fractions fractions(const std::string& operation) {
  auto gen = generator(operation, 10);
  Fractions f;
  for (int i = 0; i < case_count; ++i) {
    // HOSSZ 199 means 200 digits, with a top digit from 1 to 9, so each part has exactly 200
    // decimal digits. A braced initializer is evaluated left to right, so the numerator is always
    // drawn first.
    raciona5::TORT t{random_integer(gen, 10, 199, 9), random_integer(gen, 10, 199, 9)};
    f.x.push_back(t);
    f.values.emplace_back(longarith::Integer(t.SZAMLALO), longarith::Integer(t.NEVEZO));
    f.p.push_back(to_mpz(t.SZAMLALO));
    f.q.push_back(to_mpz(t.NEVEZO));
  }
  return f;
}

// GMP's digits of p/q: p 10^count / q in one multiplication and one
// division, and with `text` the decimal text of the quotient.
Body gmp_digits(const std::string& operation, int count, bool text) {
  return [=](benchmark::State& state) {
    Fractions in = fractions(operation);
    // The power is built once, outside the loop. t and quotient are given room up front, so the
    // timed loop does only the multiplication, the division and the optional text, with no
    // reallocation.
    mpz_class power, t = with_room(), quotient = with_room();
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(count));
    // Because p < 10^200 and q ≥ 10^199, the quotient is below 10^(count+1). Its text therefore
    // needs at most count + 2 bytes, well within count + 1000.
    std::vector<char> buffer(static_cast<std::size_t>(count) + 1000);
    int i = 0;
    for (auto _ : state) {
      mpz_mul(t.get_mpz_t(), in.p[i].get_mpz_t(), power.get_mpz_t());
      mpz_tdiv_q(quotient.get_mpz_t(), t.get_mpz_t(), in.q[i].get_mpz_t());
      if (text) mpz_get_str(buffer.data(), 10, quotient.get_mpz_t());
      // Reading the lowest limb, and the buffer's first byte, after each pass keeps the compiler
      // from dropping the work.
      benchmark::DoNotOptimize(quotient.get_mpz_t()->_mp_d[0]);
      benchmark::DoNotOptimize(buffer[0]);
      i = next_case(i);
    }
  };
}

void add_fraction_digits(int count) {
  // The name is both the table row and the seed, so counts 73 and 1000 get separate rows and
  // separate values.
  const std::string name = "Fraction::digits(" + std::to_string(count) + ") 200/200";
  add_pair(
      name, "radix 10",
      [=](benchmark::State& state) {
        Fractions in = fractions(name);
        int i = 0;
        for (auto _ : state) {
          // The returned string is built and destroyed inside the timed loop, so its construction
          // is timed as well.
          std::string text = in.values[i].digits(count);
          benchmark::DoNotOptimize(text.data());
          i = next_case(i);
        }
      },
      gmp_digits(name, count, true));
}

// case_count positive integers of `hossz` + 1 digits of `radix`.
std::vector<longarith::Integer> integers(const std::string& operation, int radix, int hossz) {
  auto gen = generator(operation, radix);
  std::vector<longarith::Integer> v;
  // A top digit from 1 to radix - 1 fixes the length: HOSSZ 104 gives exactly 105 digits.
  for (int i = 0; i < case_count; ++i) v.emplace_back(random_integer(gen, radix, hossz, radix - 1));
  return v;
}

}  // namespace

void register_conversion_benchmarks() {
  const std::string expand = "TORTBOL_VALOS 200/200 to 73 digits";
  add_pair(
      expand, "radix 10",
      [=](benchmark::State& state) {
        Fractions in = fractions(expand);
        // v is reused, and each call writes it again.
        raciona5::VALOSSZAM v{};
        int i = 0;
        for (auto _ : state) {
          valos::TORTBOL_VALOS(in.x[i], valos::KIIRHOSSZ, v);
          benchmark::DoNotOptimize(v);
          i = next_case(i);
        }
        // The flag is read once, after all iterations; if it is raised, the run is reported as an
        // error instead of a time.
        if (aritunit::TULCSORDULT) state.SkipWithError("TULCSORDULT was raised");
      },
      gmp_digits(expand, valos::KIIRHOSSZ + 1, false));
  add_fraction_digits(73);
  add_fraction_digits(1000);

  // 105 radix-256 digits are 840 bits, 253 decimal digits.
  const std::string to_text = "radix 256 to decimal text, 105 digits";
  add_pair(
      to_text, "radix 256",
      [=](benchmark::State& state) {
        auto in = integers(to_text, 256, 104);
        int i = 0;
        for (auto _ : state) {
          std::string text = in[static_cast<std::size_t>(i)].to_string(10);
          benchmark::DoNotOptimize(text.data());
          i = next_case(i);
        }
      },
      [=](benchmark::State& state) {
        auto in = integers(to_text, 256, 104);
        std::vector<mpz_class> g;
        // The GMP copies are made before timing. to_mpz takes the Integer's record.
        for (const auto& x : in) g.push_back(to_mpz(x.record()));
        // 840 bits is below 10^253, so the text needs at most 253 digits and a terminator.
        char buffer[1000];
        int i = 0;
        for (auto _ : state) {
          mpz_get_str(buffer, 10, g[static_cast<std::size_t>(i)].get_mpz_t());
          benchmark::DoNotOptimize(buffer[0]);
          i = next_case(i);
        }
      });

  const std::string from_text = "decimal text to radix 256, 253 digits";
  add_pair(
      from_text, "radix 256",
      [=](benchmark::State& state) {
        std::vector<std::string> in;
        // Each input is a 253-digit decimal string (HOSSZ 252), written once before timing. Both
        // bodies rebuild the same strings from the same seed.
        for (const auto& x : integers(from_text, 10, 252)) in.push_back(x.to_string());
        int i = 0;
        for (auto _ : state) {
          longarith::Integer x = longarith::Integer::parse(in[static_cast<std::size_t>(i)], 10, 256);
          benchmark::DoNotOptimize(x);
          i = next_case(i);
        }
      },
      [=](benchmark::State& state) {
        std::vector<std::string> in;
        for (const auto& x : integers(from_text, 10, 252)) in.push_back(x.to_string());
        // v gets room in advance, so mpz_set_str does not reallocate while timed.
        mpz_class v = with_room();
        int i = 0;
        for (auto _ : state) {
          mpz_set_str(v.get_mpz_t(), in[static_cast<std::size_t>(i)].c_str(), 10);
          benchmark::DoNotOptimize(v.get_mpz_t()->_mp_d[0]);
          i = next_case(i);
        }
      });
}

}  // namespace bench
