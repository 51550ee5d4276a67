// Values meeting C++'s built-in numbers, against GMP: built-in integers in the
// operators on either side (in the value's radix), fits and to, the correctly
// rounded double of an Integer and of a Fraction, the exact Fraction of a
// double, hashes consistent with ==, and reading from a stream.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "values_support.hpp"

namespace {

using longarith::Fraction;
using longarith::Integer;
using test::Error;
using test::integer;
using test::power;
using test::random_value;
using test::value;

const auto& radices = test::value_radices;

using test::fraction_of;
using test::rational;

// Built from the decimal text of v, so every long long and unsigned long long, LLONG_MIN and
// ULLONG_MAX included, reaches GMP whole. The two overloads keep the signed and unsigned extremes
// apart.
mpz_class big(long long v) { return mpz_class(std::to_string(v)); }
mpz_class big(unsigned long long v) { return mpz_class(std::to_string(v)); }

// ---------------------------------------------------------------------------
// Built-in integers in the operators

// Each operator and comparison with a built-in integer of several types on
// either side, in the value's radix.
TEST(MixedArithmetic, BuiltInIntegersTakeTheValuesRadix) {
  // The seed goes into the trace on the next line, so a failing round can be rerun with the same
  // values.
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix : radices) {
    for (int round = 0; round < 40; ++round) {
      const mpz_class u = random_value(rnd, radix, rnd.uniform(0, 200));
      const Integer a = integer(u, radix);
      // One time in four n is LLONG_MIN, whose negation does not fit in long long. Otherwise it is
      // a multiple of 2^20, of either sign and up to about 2^40 in size.
      const long long n = rnd.uniform(0, 3) == 0
                              ? std::numeric_limits<long long>::min()
                              : static_cast<long long>(rnd.uniform(-1000000, 1000000)) << 20;
      // un is k·2^54 for k from 1 to 1000, so it stays below 2^64. From k = 512 on it is at least
      // 2^63, beyond long long, so the unsigned operand must not be read as signed.
      const auto un = static_cast<unsigned long long>(rnd.uniform(1, 1000)) << 54;
      const short sh = static_cast<short>(rnd.uniform(-32768, 32767));
      const mpz_class m = big(n), um = big(un);
      // Each result must keep a's radix and hold exactly the GMP value v. The message names the
      // operation and the operand.
      auto holds = [&](const Integer& x, const mpz_class& v, const char* what) {
        EXPECT_EQ(x.radix(), radix) << what;
        EXPECT_TRUE(test::holds(x.record(), v)) << what << " on " << u << " in radix " << radix;
      };
      holds(a + n, u + m, "a + long long");
      holds(n + a, m + u, "long long + a");
      holds(a - un, u - um, "a - unsigned long long");
      holds(un - a, um - u, "unsigned long long - a");
      holds(a * sh, u * sh, "a * short");
      holds(sh * a, sh * u, "short * a");
      // The char 'A' takes part as its integer code, 65.
      holds(a + 'A', u + 65, "a + char");
      holds(a * 3U, u * 3, "a * unsigned");
      if (m != 0) {
        // GMP's / and % on mpz_class truncate toward zero, as C++ does. The quotient therefore
        // rounds toward zero and the remainder takes the dividend's sign. The guard keeps a
        // built-in zero divisor out.
        holds(a / n, mpz_class(u / m), "a / long long");
        holds(a % n, mpz_class(u % m), "a % long long");
      }
      if (u != 0) {
        // Here a is the divisor, so only a nonzero u is used.
        holds(n / a, mpz_class(m / u), "long long / a");
        holds(un % a, mpz_class(um % u), "unsigned long long % a");
      }
      // The chain runs +=, -=, *=, /= and %= in turn. The expected value mirrors that order with
      // GMP's truncating / and %, so a wrong step or a wrong order shows.
      Integer c = a;
      c += 7;
      c -= un;
      c *= -2;
      c /= 3;
      c %= 1000000007LL;
      holds(c, mpz_class(mpz_class((u + 7 - um) * -2 / 3) % 1000000007), "compound assignments");
      // Comparisons, == and <=> included, must agree with GMP's with the built-in on either side.
      EXPECT_EQ(a == n, u == m);
      EXPECT_EQ(n == a, m == u);
      EXPECT_EQ(a < un, u < um);
      EXPECT_EQ(un < a, um < u);
      EXPECT_EQ(a >= sh, u >= sh);
      EXPECT_EQ((a <=> n) == 0, u == m);
    }
    // A built-in on the right of == is compared too: 255 + 1 gives 256 whatever the radix.
    EXPECT_EQ(Integer(255, radix) + 1, 256);
    // -1 - ULLONG_MAX is -2^64, below every built-in integer, so the unsigned operand must be
    // widened into the value's digits rather than wrapped.
    EXPECT_EQ(integer(-1, radix) - std::numeric_limits<unsigned long long>::max(),
              integer(mpz_class(-1) - big(std::numeric_limits<unsigned long long>::max()), radix));
    // 0 - LLONG_MIN is 2^63, which long long itself cannot hold.
    EXPECT_EQ(Integer(0, radix) - std::numeric_limits<long long>::min(),
              integer(-big(std::numeric_limits<long long>::min()), radix));
  }
  // The example, and an explicit Integer of another radix.
  EXPECT_EQ((Integer::parse("ff", 16) + 1).to_string(), "100");
  // ff in radix 16 is 255, so a built-in 1 on the left gives 256 as well, written 100 in that
  // radix.
  EXPECT_EQ(1 + Integer::parse("ff", 16), 256);
  // Integer(1) takes no radix and is radix 10, so adding a radix-16 Integer throws. Only a
  // built-in takes the other operand's radix.
  EXPECT_THROW(Integer(1) + Integer::parse("ff", 16), std::invalid_argument);
  // Dividing by a built-in zero throws domain_error.
  EXPECT_THROW(Integer::parse("ff", 16) / 0, std::domain_error);
}

TEST(MixedArithmetic, FractionsWithBuiltInIntegersAndIntegers) {
  for (int radix : radices) {
    // x is -5/6 in every radix, and each expected value below is worked by hand: 1 - x = 11/6, and
    // two / x = 2·(-6/5) = -12/5.
    const Fraction x = fraction_of(-5, 6, radix);
    const Integer two(2, radix);
    EXPECT_EQ(rational(x + 1), mpq_class(1, 6));
    EXPECT_EQ(rational(1 - x), mpq_class(11, 6));
    EXPECT_EQ(rational(x * 3U), mpq_class(-5, 2));
    EXPECT_EQ(rational(-2LL * x), mpq_class(5, 3));
    EXPECT_EQ(rational(x / 5), mpq_class(-1, 6));
    EXPECT_EQ(rational(1 / x), mpq_class(-6, 5));
    EXPECT_EQ(rational(x + two), mpq_class(7, 6));
    EXPECT_EQ(rational(two - x), mpq_class(17, 6));
    EXPECT_EQ(rational(x * two), mpq_class(-5, 3));
    EXPECT_EQ(rational(two / x), mpq_class(-12, 5));
    // Traced: -5/6 + 1 = 1/6, times 6 is 1, minus 2 is -1, and over -1 is 1.
    Fraction y = x;
    y += 1;
    y *= 6;
    y -= two;
    y /= -1;
    EXPECT_EQ(rational(y), 1);
    EXPECT_EQ((x + 1).radix(), radix);
    // fraction_of(4, 2) equals 2 though it is kept unreduced, since comparison goes by value.
    EXPECT_TRUE(x < 0 && 0 > x && x > -1 && -1 < x && x != 0 && fraction_of(4, 2, radix) == 2 && 2 == two);
    EXPECT_TRUE(x < two && two > x && Fraction(two) == two && two == Fraction(two));
    EXPECT_THROW(x / 0, std::domain_error);
    // Integer(1) has radix 10, so mixing it with x throws only when x's radix differs.
    if (radix != 10) {
      EXPECT_THROW(x + Integer(1), std::invalid_argument);
      EXPECT_THROW(Integer(1) * x, std::invalid_argument);
    }
  }
}

// ---------------------------------------------------------------------------
// Out to built-in integers

template <typename T>
void expect_fits(const mpz_class& v, int radix) {
  // The range of T is read through long long and unsigned long long. For bool that range is 0 to
  // 1.
  const bool fits = v >= big(static_cast<long long>(std::numeric_limits<T>::min())) &&
                    v <= big(static_cast<unsigned long long>(std::numeric_limits<T>::max()));
  const Integer x = integer(v, radix);
  EXPECT_EQ(x.fits<T>(), fits) << v << " in radix " << radix;
  // The value read back is widened to long long for GMP. This holds for the types the primary
  // template is called with. unsigned long long, whose maximum long long cannot hold, has its own
  // version below.
  if (fits)
    EXPECT_EQ(big(static_cast<long long>(x.to<T>())) + 0, v) << v;
  else
    EXPECT_THROW((void)x.to<T>(), std::overflow_error) << v;
}

// Compares through big(unsigned long long), so values from 2^63 to 2^64 - 1 are not wrapped into
// negatives.
template <>
void expect_fits<unsigned long long>(const mpz_class& v, int radix) {
  const Integer x = integer(v, radix);
  const bool fits = v >= 0 && v <= big(std::numeric_limits<unsigned long long>::max());
  EXPECT_EQ(x.fits<unsigned long long>(), fits) << v;
  if (fits)
    EXPECT_EQ(big(x.to<unsigned long long>()), v) << v;
  else
    EXPECT_THROW((void)x.to<unsigned long long>(), std::overflow_error) << v;
}

TEST(BuiltInIntegers, FitsAndToAtEveryEdge) {
  // The edges sit on each side of every built-in range tested: 127/128 and -128/-129 for signed
  // char, 255/256 for unsigned char, and so on up to 2^63 and 2^64. 2^1000 lies far past all of
  // them.
  const mpz_class two64 = power(2, 64), two63 = power(2, 63);
  const mpz_class edges[] = {0,      1,          -1,    127,       128,    -128,   -129,
                             255,    256,        32767, -32768,    -32769, 65535,  two63 - 1,
                             -two63, -two63 - 1, two63, two64 - 1, two64,  -two64, power(2, 1000)};
  for (int radix : radices)
    for (const mpz_class& v : edges) {
      // An Integer holds at most 256 digits, so values longer than that in this radix are skipped.
      // 2^1000 in radix 2, for instance, needs 1001 digits.
      if (abs(v) >= power(radix, 256)) continue;
      expect_fits<signed char>(v, radix);
      expect_fits<unsigned char>(v, radix);
      expect_fits<short>(v, radix);
      expect_fits<unsigned short>(v, radix);
      expect_fits<int>(v, radix);
      expect_fits<unsigned>(v, radix);
      expect_fits<long long>(v, radix);
      expect_fits<unsigned long long>(v, radix);
      expect_fits<bool>(v, radix);
    }
  // "-8000000000000000" in radix 16 is -2^63, exactly LLONG_MIN, whose magnitude is one past long
  // long's maximum.
  EXPECT_EQ(Integer::parse("-8000000000000000", 16).to<long long>(), std::numeric_limits<long long>::min());
  EXPECT_EQ(Integer(0).to<bool>(), false);
}

// ---------------------------------------------------------------------------
// Doubles

// d is the double nearest to v, ties to even: no neighbour is nearer, and a
// neighbour as near has an odd significand. DBL_MAX's upper neighbour is 2^1024.
::testing::AssertionResult nearest(double d, const mpq_class& v) {
  // A NaN or infinite d is never the nearest double to a finite v, so it fails outright.
  if (!std::isfinite(d)) return ::testing::AssertionFailure() << d;
  const mpq_class error = abs(v - mpq_class(d));
  // Each of the two neighbours of d must be strictly farther from v than d, or exactly as far with
  // d's significand even.
  for (double toward : {-INFINITY, INFINITY}) {
    const double n = std::nextafter(d, toward);
    // nextafter past DBL_MAX gives infinity, which is replaced by ±2^1024.
    const mpq_class neighbour = std::isinf(n) ? mpq_class(power(2, 1024)) * (n < 0 ? -1 : 1) : mpq_class(n);
    const mpq_class other = abs(v - neighbour);
    int exponent = 0;
    // For a normal d, frexp's fraction in [0.5, 1) times 2^53 is d's 53-bit integer significand,
    // and fmod by 2 reads its last bit.
    const bool odd = std::fmod(std::ldexp(std::frexp(d, &exponent), 53), 2.0) != 0;
    if (other < error || (other == error && odd))
      return ::testing::AssertionFailure() << std::hexfloat << d << " is not the nearest double to " << v
                                           << " (" << n << " is as near or nearer)";
  }
  return ::testing::AssertionSuccess();
}

// Half way from DBL_MAX to 2^1024: from there on a value rounds past double's range.
const mpq_class beyond_range = mpq_class(DBL_MAX) + mpq_class(power(2, 970));

// The double of v (an Integer's or a Fraction's), checked against the
// neighbours or, beyond the range, the overflow.
template <typename Value>
void expect_double(const Value& x, const mpq_class& v) {
  // At exactly the half-way value, the tie rounds to the even 2^1024 rather than to DBL_MAX, whose
  // significand 2^53 - 1 is odd. So the midpoint itself must throw.
  if (abs(v) >= beyond_range) {
    EXPECT_THROW((void)x.to_double(), std::overflow_error) << v;
  } else {
    const double d = x.to_double();
    EXPECT_TRUE(nearest(d, v));
  }
}

TEST(Doubles, IntegersAndFractionsRoundToNearest) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  for (int radix : radices) {
    for (int round = 0; round < 200; ++round) {
      const mpz_class u = random_value(rnd, radix);
      expect_double(integer(u, radix), mpq_class(u));
      mpz_class w = random_value(rnd, radix);
      // A zero w is replaced by 1, and abs moves the sign to the numerator, so q is always
      // positive.
      if (w == 0) w = 1;
      const mpz_class p = u, q = abs(w);
      expect_double(fraction_of(p, q, radix), mpq_class(p, q));
    }
  }
}

// Values exactly half way between two doubles, and just beside them: normal,
// subnormal, at the top of the range, and 0 and the least subnormal.
TEST(Doubles, TiesGoToEven) {
  const mpq_class least(mpz_class(1), power(2, 1074));
  // Each pair is two adjacent doubles, or DBL_MAX with infinity standing for 2^1024. Their
  // midpoint is an exact tie.
  const double pairs[][2] = {{9007199254740992.0, 9007199254740994.0},
                             {1.0, std::nextafter(1.0, 2.0)},
                             {std::nextafter(1.0, 2.0), std::nextafter(std::nextafter(1.0, 2.0), 2.0)},
                             {0x1.fffffffffffffp-1, 1.0},
                             {DBL_MAX, INFINITY},
                             {0.0, 0x1p-1074},
                             {0x1p-1074, 0x1p-1073},
                             {0x1.ffffffffffffep-1023, 0x1.fffffffffffffp-1023},
                             {1e300, std::nextafter(1e300, INFINITY)},
                             {123456789.0, std::nextafter(123456789.0, INFINITY)}};
  for (int radix : radices) {
    const mpz_class limit = power(radix, 256);
    for (const auto& pair : pairs) {
      const mpq_class low(pair[0]);
      const mpq_class high = std::isinf(pair[1]) ? mpq_class(power(2, 1024)) : mpq_class(pair[1]);
      // For 1.0 and its successor 1 + 2^-52, the middle is 1 + 2^-53, with denominator 2^53.
      const mpq_class middle = (low + high) / 2;
      // epsilon = 1/(R^200 · den(middle)) is far below half a unit in the last place. So middle ±
      // epsilon must round to the nearer double of the pair instead of following the tie rule.
      const mpq_class epsilon(mpz_class(1), power(radix, 200) * middle.get_den());
      for (const mpq_class& v : {middle, mpq_class(middle - epsilon), mpq_class(middle + epsilon)}) {
        for (int sign : {1, -1}) {
          const mpq_class s = v * sign;
          // Values whose numerator or denominator would need more than 256 digits in this radix
          // cannot be built, so they are skipped.
          if (abs(s.get_num()) >= limit || s.get_den() >= limit) continue;
          expect_double(fraction_of(s.get_num(), s.get_den(), radix), s);
          // Only integral values also go through Integer, such as 2^53 + 1, the tie of the first
          // pair.
          if (s.get_den() == 1) expect_double(integer(s.get_num(), radix), s);
        }
      }
    }
    // Ties among integers: 2^53 + 1 goes down to 2^53, 2^53 + 3 up to 2^53 + 4.
    EXPECT_EQ(integer(power(2, 53) + 1, radix).to_double(), 9007199254740992.0);
    // 2^53 + 2 has the odd significand 2^52 + 1, so this tie goes up to 2^53 + 4.
    EXPECT_EQ(integer(power(2, 53) + 3, radix).to_double(), 9007199254740996.0);
    EXPECT_EQ(Integer(0, radix).to_double(), 0.0);
    // IEEE division already rounds -1/3 correctly, so the two doubles must be identical.
    EXPECT_EQ(fraction_of(-1, 3, radix).to_double(), -1.0 / 3.0);
  }
  // Far below the least subnormal: zero, keeping the sign.
  const double tiny = fraction_of(-1, power(256, 255), 256).to_double();
  // -1/256^255 is -2^-2040, far below half the least subnormal 2^-1074. == 0 holds for both zeros,
  // so signbit is what shows the result is -0.0.
  EXPECT_TRUE(tiny == 0 && std::signbit(tiny));
}

TEST(Doubles, FromDoubleIsExact) {
  test::Random rnd;
  SCOPED_TRACE("LONGARITH_SEED=" + std::to_string(rnd.seed()));
  std::vector<double> values = {
      0.0, -0.0,     1.0, -0.5, 0.1, 1e300, -1e-300, DBL_MAX, DBL_MIN, 0x1p-1074, 9007199254740993.0,
      3.0, 1.0 / 3.0};
  for (int round = 0; round < 300; ++round) {
    // Four 16-bit pieces make a random 64-bit pattern, which is copied into a double. Infinities
    // and NaNs are dropped, so subnormals and all finite exponents can occur.
    std::uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 16 | static_cast<std::uint64_t>(rnd.uniform(0, 65535));
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) values.push_back(d);
  }
  for (int radix : radices) {
    const mpz_class limit = power(radix, 256);
    for (double d : values) {
      // mpq_class of a double is its exact binary value, in lowest terms.
      const mpq_class v(d);
      // from_double must throw when that exact value does not fit. For example, 2^-1074 has
      // denominator 2^1074, which is 324 decimal digits but only 135 in radix 256.
      if (abs(v.get_num()) >= limit || v.get_den() >= limit) {
        EXPECT_THROW(Fraction::from_double(d, radix), std::overflow_error) << d << " in radix " << radix;
        continue;
      }
      const Fraction x = Fraction::from_double(d, radix);
      EXPECT_EQ(x.radix(), radix);
      EXPECT_EQ(value(x.numerator()), v.get_num()) << d;  // in lowest terms
      EXPECT_EQ(value(x.denominator()), v.get_den()) << d;
      // Exactness means the round trip back to double returns d itself.
      EXPECT_EQ(x.to_double(), d);
    }
  }
  EXPECT_EQ(Fraction::from_double(1.25).to_string(), "5/4");
  // The double nearest -0.1 has denominator 2^55, written 80000000000000 in radix 16.
  EXPECT_EQ(Fraction::from_double(-0.1, 16).to_string(), "-ccccccccccccd/80000000000000");
}

// ---------------------------------------------------------------------------
// Hashes and streams

TEST(Hashes, EqualValuesHashAlike) {
  const std::hash<Integer> hash_integer;
  const std::hash<Fraction> hash_fraction;
  test::Random rnd;
  for (int round = 0; round < 50; ++round) {
    // u is drawn in radix 256 and rebuilt in each radix, so equal values of different radices are
    // compared.
    const mpz_class u = random_value(rnd, 256, rnd.uniform(0, 120));
    const Integer x = integer(u, 256);
    for (int radix : radices) {
      // The 6u/12 of the third check must fit in 256 digits of this radix.
      if (abs(u * 6) >= power(radix, 256)) continue;
      const Integer y = integer(u, radix);
      EXPECT_EQ(hash_integer(y), hash_integer(x)) << u << " in radix " << radix;
      // A Fraction built from an Integer must hash like that Integer.
      EXPECT_EQ(hash_fraction(Fraction(y)), hash_integer(x));
      // 6u/12 and u/2 are equal, yet neither reduced alike nor in the same radix, so the hash must
      // follow the value alone.
      EXPECT_EQ(hash_fraction(fraction_of(u * 6, 12, radix)), hash_fraction(fraction_of(u, 2, 256)));
    }
  }
  // The hash's prime M = 2^61 - 1 in a denominator: 1/2 and M/2M, and 1/M and 2/2M.
  const mpz_class m = power(2, 61) - 1;
  // These denominators are multiples of M, and a multiple of M has no inverse modulo M, so this
  // case needs its own handling to hash like the reduced value.
  EXPECT_EQ(hash_fraction(fraction_of(m, 2 * m, 10)), hash_fraction(fraction_of(1, 2, 16)));
  EXPECT_EQ(hash_fraction(fraction_of(2, 2 * m, 10)), hash_fraction(fraction_of(1, m, 3)));
  EXPECT_EQ(hash_fraction(fraction_of(-2, 2 * m, 10)), hash_fraction(fraction_of(-1, m, 3)));
  // Opposite signs must not collide here.
  EXPECT_NE(hash_fraction(fraction_of(1, 2, 10)), hash_fraction(fraction_of(-1, 2, 10)));
  EXPECT_NE(hash_integer(Integer(1)), hash_integer(Integer(2)));
  // 1/2, 2/4 and 1/10 read in radix 2 (one half) are all equal, so with 1/3 the set keeps two
  // elements.
  const std::unordered_set<Fraction> set = {Fraction::parse("1/2"), Fraction::parse("2/4"),
                                            Fraction::parse("1/10", 2), Fraction::parse("1/3")};
  EXPECT_EQ(set.size(), 2U);
}

TEST(Streams, ReadOneTokenInTheValuesRadix) {
  // x is radix 16, so each token is read in radix 16: "ff" is 255 and "-1A" is -26, while "zz" is
  // not valid.
  std::istringstream in("ff  -1A\nzz 12 +7");
  Integer x(0, 16);
  EXPECT_TRUE(in >> x);
  EXPECT_EQ(x, 255);
  EXPECT_TRUE(in >> x);
  EXPECT_EQ(x, -26);
  EXPECT_FALSE(in >> x);  // zz is not radix-16 text: failbit, x kept
  EXPECT_EQ(x, -26);
  EXPECT_EQ(x.radix(), 16);
  // The failbit must be cleared before any further read. The failed read has already taken "zz",
  // so the next token is "12", which is 18 in radix 16.
  in.clear();
  EXPECT_TRUE(in >> x && x == 18);
  EXPECT_TRUE(in >> x && x == 7);
  // After "+7" nothing is left to read.
  EXPECT_FALSE(in >> x);  // end of input
  EXPECT_EQ(x, 7);

  // The three hundred nines go past 256 digits. "6/-8" moves its sign to the numerator without
  // reducing.
  std::istringstream fractions("-3/4 1/0 " + std::string(300, '9') + " 6/-8");
  // A default Fraction is 0, and the first read overwrites it.
  Fraction y;
  EXPECT_TRUE(fractions >> y);
  EXPECT_EQ(y.to_string(), "-3/4");
  // Each failed read keeps y and needs clear(). The zero denominator fails first, then the long
  // token.
  for (int i = 0; i < 2; ++i) {  // a zero denominator; too long
    EXPECT_FALSE(fractions >> y);
    EXPECT_EQ(y.to_string(), "-3/4");
    fractions.clear();
  }
  EXPECT_TRUE(fractions >> y);
  EXPECT_EQ(y.to_string(), "-6/8");
}

// ---------------------------------------------------------------------------
// Errors

TEST(BuiltInErrors, ThrowAndLeaveTheOperands) {
  // top is the largest 256-digit radix-10 value, so adding 1 overflows. hex_top, 16^256 - 1,
  // equals 2^1024 - 1 and rounds past double's range.
  const Integer top = integer(power(10, 256) - 1, 10), hex(255, 16),
                hex_top = integer(power(16, 256) - 1, 16);
  // tiny fills the Fraction slot of cases that test an Integer. huge, 2^1024 - 1 over 1, is beyond
  // double just as hex_top is.
  const Fraction tiny = fraction_of(1, power(10, 255), 10), huge = fraction_of(power(2, 1024) - 1, 1, 16);
  struct Case {
    const char* what;
    // The captureless lambdas below convert to this function pointer, so one loop runs every case.
    void (*run)(const Integer&, const Fraction&);
    // References to the operands, so the records taken before the call can be compared with them
    // afterward.
    const Integer& a;
    const Fraction& x;
    Error error;
  };
  // DBL_MAX's exact numerator has 1024 binary digits, too long in radix 2. A radix of 1 is
  // rejected as invalid rather than as overflow.
  const Case cases[] = {
      {"to<long long> of 10^256 - 1", [](const Integer& a, const Fraction&) { (void)a.to<long long>(); }, top,
       tiny, Error::overflow},
      {"to<unsigned> of -255", [](const Integer& a, const Fraction&) { (void)(-a).to<unsigned>(); }, hex,
       tiny, Error::overflow},
      {"to_double of 16^256 - 1", [](const Integer& a, const Fraction&) { (void)a.to_double(); }, hex_top,
       tiny, Error::overflow},
      {"to_double of 2^1024 - 1", [](const Integer&, const Fraction& x) { (void)x.to_double(); }, top, huge,
       Error::overflow},
      {"from_double of NaN", [](const Integer&, const Fraction&) { (void)Fraction::from_double(NAN); }, top,
       tiny, Error::domain},
      {"from_double of -infinity",
       [](const Integer&, const Fraction&) { (void)Fraction::from_double(-INFINITY, 16); }, top, tiny,
       Error::domain},
      {"from_double of 2^-1074 in radix 10",
       [](const Integer&, const Fraction&) { (void)Fraction::from_double(0x1p-1074); }, top, tiny,
       Error::overflow},
      {"from_double of DBL_MAX in radix 2",
       [](const Integer&, const Fraction&) { (void)Fraction::from_double(DBL_MAX, 2); }, top, tiny,
       Error::overflow},
      {"from_double in radix 1", [](const Integer&, const Fraction&) { (void)Fraction::from_double(1.0, 1); },
       top, tiny, Error::invalid},
      {"sum past 256 digits with 1", [](const Integer& a, const Fraction&) { (void)(a + 1); }, top, tiny,
       Error::overflow},
      {"Integer of radix 10 plus radix 16", [](const Integer& a, const Fraction&) { (void)(Integer(1) + a); },
       hex, tiny, Error::invalid},
      {"quotient by a built-in 0", [](const Integer& a, const Fraction&) { (void)(a % 0); }, hex, tiny,
       Error::domain},
      {"Fraction over a built-in 0", [](const Integer&, const Fraction& x) { (void)(x / 0U); }, hex, tiny,
       Error::domain},
  };
  for (const Case& c : cases) {
    // The three records are copied before the call that throws.
    const aritunit::EGESZSZAM a0 = c.a.record(), p0 = c.x.numerator().record(),
                              q0 = c.x.denominator().record();
    test::expect_error(
        c.error, [&] { c.run(c.a, c.x); }, c.what);
    // After the exception, a and both parts of x must be unchanged in their records, not just in
    // value.
    EXPECT_TRUE(test::same_record(c.a.record(), a0) && test::same_record(c.x.numerator().record(), p0) &&
                test::same_record(c.x.denominator().record(), q0))
        << c.what;
  }
}

}  // namespace
