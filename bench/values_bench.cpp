// Value operations beside GMP's: a modular power with a 256-digit modulus and
// a 32-digit exponent, the extended gcd of two 256-digit values, a floor
// division of 256 by 128 digits, and the correctly rounded double of a
// 256-digit fraction (against mpq_get_d, which truncates).
#include <array>

#include "longarith.hpp"
#include "support.hpp"

namespace bench {
namespace {

using longarith::Integer;

// case_count values of HOSSZ `hossz` and either sign, as ours and GMP's.
struct Values {
  std::vector<Integer> ours;
  std::vector<mpz_class> gmp;
};

Values values(std::mt19937_64& gen, int radix, int hossz, bool signed_values) {
  Values v;
  for (int i = 0; i < case_count; ++i) {
    EGESZSZAM x = random_integer(gen, radix, hossz, radix - 1);
    if (signed_values && gen() % 2) x.ELOJEL = aritunit::NEG;
    v.ours.emplace_back(x);
    v.gmp.push_back(to_mpz(x));
  }
  return v;
}

// One value operation of ours and GMP's on the same operand triples.
template <typename Ours, typename Gmp>
void add_values(const std::string& name, int radix, int ha, int hb, int hc, bool signed_values, Ours ours,
                Gmp gmp) {
  auto make = [=] {
    auto gen = generator(name, radix);
    return std::array<Values, 3>{values(gen, radix, ha, signed_values), values(gen, radix, hb, signed_values),
                                 values(gen, radix, hc, false)};
  };
  add_pair(
      name, "radix " + std::to_string(radix),
      [=](benchmark::State& state) {
        const auto in = make();
        int i = 0;
        for (auto _ : state) {
          ours(in[0].ours[i], in[1].ours[i], in[2].ours[i]);
          i = next_case(i);
        }
      },
      [=](benchmark::State& state) {
        const auto in = make();
        int i = 0;
        for (auto _ : state) {
          gmp(in[0].gmp[i], in[1].gmp[i], in[2].gmp[i]);
          i = next_case(i);
        }
      });
}

}  // namespace

void register_value_benchmarks(int radix) {
  add_values(
      "powmod 256^32 mod 256", radix, 255, 31, 255, false,
      [](const Integer& a, const Integer& e, const Integer& m) {
        benchmark::DoNotOptimize(longarith::powmod(a, e, m));
      },
      [](const mpz_class& a, const mpz_class& e, const mpz_class& m) {
        mpz_class r = with_room();
        mpz_powm(r.get_mpz_t(), a.get_mpz_t(), e.get_mpz_t(), m.get_mpz_t());
        benchmark::DoNotOptimize(r.get_mpz_t()->_mp_d[0]);
      });
  add_values(
      "gcdext 256, 256", radix, 255, 255, 0, true,
      [](const Integer& a, const Integer& b, const Integer&) {
        benchmark::DoNotOptimize(longarith::gcdext(a, b));
      },
      [](const mpz_class& a, const mpz_class& b, const mpz_class&) {
        mpz_class g = with_room(), s = with_room(), t = with_room();
        mpz_gcdext(g.get_mpz_t(), s.get_mpz_t(), t.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
        benchmark::DoNotOptimize(g.get_mpz_t()->_mp_d[0]);
      });
  add_values(
      "div_floor 256/128", radix, 255, 127, 0, true,
      [](const Integer& a, const Integer& b, const Integer&) {
        benchmark::DoNotOptimize(longarith::div_floor(a, b));
      },
      [](const mpz_class& a, const mpz_class& b, const mpz_class&) {
        mpz_class q = with_room(), r = with_room();
        mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
        benchmark::DoNotOptimize(q.get_mpz_t()->_mp_d[0]);
      });
  add_values(
      "Fraction::to_double 256/256", radix, 255, 255, 0, false,
      [](const Integer& p, const Integer& q, const Integer&) {
        benchmark::DoNotOptimize(longarith::Fraction(p, q).to_double());
      },
      [](const mpz_class& p, const mpz_class& q, const mpz_class&) {
        mpq_class x(p, q);
        benchmark::DoNotOptimize(x.get_d());
      });
}

}  // namespace bench
