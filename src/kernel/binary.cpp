// Binary limbs for the power-of-two radices: repacking, product and division.
#include "kernel/binary.hpp"

#include <bit>
#include <cstring>

namespace kernel {

namespace {

__extension__ typedef unsigned __int128 double_limb;

constexpr int limb_bits = 64;

// r[0..n-1] := x[0..n-1] shifted left by s (0..63) bits; returns the bits
// shifted out of the top limb. r may be x.
limb shift_left(const limb* x, int n, unsigned s, limb* r) {
  if (s == 0) {
    std::memmove(r, x, sizeof(limb) * static_cast<std::size_t>(n));
    return 0;
  }
  limb out = 0;
  for (int i = n - 1; i >= 0; --i) {
    const limb w = x[i];
    if (i == n - 1) out = w >> (limb_bits - s);
    r[i] = (w << s) | (i > 0 ? x[i - 1] >> (limb_bits - s) : 0);
  }
  return out;
}

}  // namespace

bool binary_radix(unsigned R) { return R == 2 || R == 4 || R == 16 || R == 256; }

unsigned digit_bits(unsigned R) { return static_cast<unsigned>(std::countr_zero(R)); }

int pack_bits(const std::uint8_t* d, int n, limb* w, unsigned bits) {
  const int nw = (n * static_cast<int>(bits) + limb_bits - 1) / limb_bits;
  if (nw > 0) std::memset(w, 0, sizeof(limb) * static_cast<std::size_t>(nw));
  if (bits == 8 && std::endian::native == std::endian::little) {
    if (n > 0) std::memcpy(w, d, static_cast<std::size_t>(n));  // the bytes already are the limbs
    return nw;
  }
  for (int i = 0; i < n; ++i) {
    const unsigned at = static_cast<unsigned>(i) * bits;
    w[at / limb_bits] |= limb{d[i]} << (at % limb_bits);
  }
  return nw;
}

void unpack_bits(const limb* w, int nw, std::uint8_t* d, int n, unsigned bits) {
  if (bits == 8 && std::endian::native == std::endian::little) {
    const int have = nw * 8 < n ? nw * 8 : n;
    if (have > 0) std::memcpy(d, w, static_cast<std::size_t>(have));
    if (n > have) std::memset(d + have, 0, static_cast<std::size_t>(n - have));
    return;
  }
  const limb mask = (limb{1} << bits) - 1;
  for (int i = 0; i < n; ++i) {
    const unsigned at = static_cast<unsigned>(i) * bits;
    const int index = static_cast<int>(at / limb_bits);
    d[i] = static_cast<std::uint8_t>(index < nw ? (w[index] >> (at % limb_bits)) & mask : 0);
  }
}

limb add_limbs(const limb* x, const limb* y, limb* s, int n) {
  limb carry = 0;
  for (int i = 0; i < n; ++i) {
    const limb t = x[i] + carry;
    const limb carry_in = t < carry ? 1 : 0;  // x[i] was all ones and the carry one
    s[i] = t + y[i];
    carry = carry_in + (s[i] < t ? 1 : 0);
  }
  return carry;
}

void multiply_limbs(const limb* a, int na, const limb* b, int nb, limb* p) {
  std::memset(p, 0, sizeof(limb) * static_cast<std::size_t>(na + nb));
  for (int i = 0; i < na; ++i) {
    limb carry = 0;
    for (int j = 0; j < nb; ++j) {
      // At most (2^64 - 1)^2 + 2 (2^64 - 1) = 2^128 - 1.
      const double_limb t = static_cast<double_limb>(a[i]) * b[j] + p[i + j] + carry;
      p[i + j] = static_cast<limb>(t);
      carry = static_cast<limb>(t >> limb_bits);
    }
    p[i + nb] = carry;
  }
}

limb multiply_limbs_by(const limb* x, int n, limb f, limb* r) {
  limb carry = 0;
  for (int i = 0; i < n; ++i) {
    const double_limb t = static_cast<double_limb>(x[i]) * f + carry;
    r[i] = static_cast<limb>(t);
    carry = static_cast<limb>(t >> limb_bits);
  }
  return carry;
}

bool multiply_subtract_limbs(limb* u, const limb* v, int n, limb f) {
  limb carry = 0, borrow = 0;
  for (int i = 0; i < n; ++i) {
    const double_limb p = static_cast<double_limb>(f) * v[i] + carry;
    carry = static_cast<limb>(p >> limb_bits);
    const auto low = static_cast<limb>(p);
    const limb x = u[i];
    const limb t = x - low;
    const limb b1 = x < low;
    u[i] = t - borrow;
    borrow = b1 + (t < borrow);
  }
  const double_limb owed = static_cast<double_limb>(carry) + borrow;
  const bool negative = u[n] < owed;
  u[n] = static_cast<limb>(u[n] - owed);
  return negative;
}

// Knuth's Algorithm D in base 2^64.
void divide_limbs(const limb* u, int nu, const limb* v, int nv, limb* q, limb* r) {
  if (nv == 1) {
    limb rest = 0;
    for (int i = nu - 1; i >= 0; --i) {
      const double_limb t = (static_cast<double_limb>(rest) << limb_bits) | u[i];
      q[i] = static_cast<limb>(t / v[0]);
      rest = static_cast<limb>(t % v[0]);
    }
    r[0] = rest;
    return;
  }
  // D1 normalize: shift both so that the divisor's top bit is set.
  const auto s = static_cast<unsigned>(std::countl_zero(v[nv - 1]));
  limb un[max_limbs], vn[max_limbs];
  shift_left(v, nv, s, vn);
  un[nu] = shift_left(u, nu, s, un);
  const limb v1 = vn[nv - 1], v2 = vn[nv - 2];
  // D2-D7: one quotient limb per step, from the top.
  for (int j = nu - nv; j >= 0; --j) {
    // D3: estimate from the top two limbs, refined by the next divisor limb.
    const double_limb top = (static_cast<double_limb>(un[j + nv]) << limb_bits) | un[j + nv - 1];
    double_limb qhat = top / v1;
    double_limb rhat = top - qhat * v1;
    while ((qhat >> limb_bits) != 0 || qhat * v2 > ((rhat << limb_bits) | un[j + nv - 2])) {
      --qhat;
      rhat += v1;
      if ((rhat >> limb_bits) != 0) break;
    }
    // D4: subtract qhat times the divisor from the window.
    // D5, D6: one too large: add the divisor back, dropping the carry out.
    if (multiply_subtract_limbs(un + j, vn, nv, static_cast<limb>(qhat))) {
      --qhat;
      limb c = 0;
      for (int i = 0; i < nv; ++i) {
        const double_limb t = static_cast<double_limb>(un[i + j]) + vn[i] + c;
        un[i + j] = static_cast<limb>(t);
        c = static_cast<limb>(t >> limb_bits);
      }
      un[j + nv] += c;
    }
    q[j] = static_cast<limb>(qhat);
  }
  // D8 unnormalize: the remainder is un[0..nv-1] shifted back.
  for (int i = 0; i < nv; ++i) {
    r[i] = s == 0 ? un[i] : (un[i] >> s) | (un[i + 1] << (limb_bits - s));
  }
}

}  // namespace kernel
