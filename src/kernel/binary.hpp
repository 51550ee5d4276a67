// Binary limbs for the power-of-two radices (2, 4, 16, 256): a digit string is
// then a plain string of bits, so packing it into 64-bit limbs is a repack and
// the arithmetic runs on full machine words (GMP's representation), with no
// carry to split by a base. Magnitudes are little-endian limb strings; zero
// limbs on top are allowed unless a routine says otherwise. No routine
// allocates or touches module state. Overlap as in the word layer: outputs
// overlap no input and no other output, two inputs may be one string, and a
// routine that may write over an input says so.
#pragma once

#include <cstdint>

namespace kernel {

using limb = std::uint64_t;

// Longest limb string: a double-length product of 512 digits of 8 bits, plus one.
inline constexpr int max_limbs = 512 * 8 / 64 + 1;

// True when R is 2, 4, 16 or 256: its digits never straddle two limbs. (Radix 8
// and 32, 64, 128 have digits that would, and take the word layer instead.)
bool binary_radix(unsigned R);

// Bits per digit of a binary radix R.
unsigned digit_bits(unsigned R);

// w[0..] := the digits d[0..n-1] of `bits` bits each (least significant
// first); returns the limb count, ceil(n bits / 64).
int pack_bits(const std::uint8_t* d, int n, limb* w, unsigned bits);

// d[0..n-1] := the lowest n digits of `bits` bits of w[0..nw-1] (limbs above nw
// count as zero).
void unpack_bits(const limb* w, int nw, std::uint8_t* d, int n, unsigned bits);

// p[0..na+nb-1] := a[0..na-1] * b[0..nb-1].
void multiply_limbs(const limb* a, int na, const limb* b, int nb, limb* p);

// s[0..n-1] := x[0..n-1] + y[0..n-1] less the carry out, which is returned (0
// or 1). s may be x or y.
limb add_limbs(const limb* x, const limb* y, limb* s, int n);

// r[0..n-1] := x[0..n-1] * f; returns the carry out of the top limb. r may be x.
limb multiply_limbs_by(const limb* x, int n, limb f, limb* r);

// u[0..n] := u[0..n] - f * v[0..n-1]; returns true when that borrows out of
// u[n] (the limbs then hold the difference plus 2^(64 (n + 1))). u and v do not
// overlap.
bool multiply_subtract_limbs(limb* u, const limb* v, int n, limb f);

// q[0..nu-nv] := u / v and r[0..nv-1] := u mod v, for nu >= nv >= 1 and a
// non-zero top limb v[nv-1]; nu at most max_limbs - 1.
void divide_limbs(const limb* u, int nu, const limb* v, int nv, limb* q, limb* r);

}  // namespace kernel
