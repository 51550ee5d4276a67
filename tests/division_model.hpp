// A plain model of the long division's digit steps, for checking the step
// counters PLUSZ and SZOR after a division: scaling by R / (top divisor digit
// + 1), then per quotient digit the estimate from the top two window digits,
// the two-digit test, each trial product of the divisor and the subtraction.
// It works on vectors of digits and calls nothing in the library, so a slip in
// the library's counting cannot hide in it. Free of any test framework: the
// tests and the fuzz targets share it.
#pragma once

#include <gmpxx.h>

#include <vector>

#include "aritunit.hpp"

namespace test {

// What the model found: the raw step counts (not held at 32,767) and the
// quotient its digits make, which callers compare with GMP's so that a slip in
// the model shows too.
struct DivisionSteps {
  long plusz = 0;
  long szor = 0;
  mpz_class quotient;
};

// The steps of dividing a by b, both in normal form in one radix with HOSSZ at
// most 255 and |a| >= |b| > 0; signs do not matter.
inline DivisionSteps division_steps(const aritunit::EGESZSZAM& a, const aritunit::EGESZSZAM& b) {
  const long R = a.SZAMRENDSZER;
  std::vector<long> u, v;  // least significant first
  for (int i = 0; i <= a.HOSSZ; ++i) u.push_back(a.JEGY[i]);
  for (int i = 0; i <= b.HOSSZ; ++i) v.push_back(b.JEGY[i]);
  DivisionSteps c;
  const int m = static_cast<int>(v.size()) - 1;
  const long norm = R / (v[m] + 1);
  u.push_back(0);  // the extra top position of the working remainder
  if (norm > 1) {
    c.szor += 3 * static_cast<long>(u.size()) + 3 * (m + 1);
    for (std::vector<long>* digits : {&u, &v}) {
      long carry = 0;
      for (long& d : *digits) {
        long t = d * norm + carry;
        d = t % R;
        carry = t / R;
      }
    }
  }
  std::vector<long> q(u.size(), 0);
  std::vector<long> prod(m + 2);
  for (int n = static_cast<int>(u.size()) - 1; n >= m + 1; --n) {
    long qd;
    if (u[n] == v[m]) {
      qd = R - 1;
    } else {
      qd = (u[n] * R + u[n - 1]) / v[m];
      c.szor += 2;
      c.plusz += 1;
    }
    if (m > 0) {
      while (qd * v[m - 1] > (u[n] * R + u[n - 1] - qd * v[m]) * R + u[n - 2]) {
        --qd;
        c.szor += 4;
        c.plusz += 3;
      }
    }
    // Try products until one fits under the window; each one tried counts.
    for (;;) {
      long carry = 0;
      for (int i = 0; i <= m; ++i) {
        long t = qd * v[i] + carry;
        prod[i] = t % R;
        carry = t / R;
      }
      prod[m + 1] = carry;
      c.szor += 3 * (m + 1);
      c.plusz += 2 * (m + 1);
      int i = m + 1;
      while (i > 0 && u[n - m - 1 + i] == prod[i]) --i;
      if (u[n - m - 1 + i] >= prod[i]) break;
      --qd;
    }
    long borrow = 0;
    for (int i = 0; i <= m + 1; ++i) {
      long x = u[n - m - 1 + i] - prod[i] - borrow;
      borrow = x < 0;
      u[n - m - 1 + i] = x < 0 ? x + R : x;
    }
    c.plusz += m + 2;
    q[n - m - 1] = qd;
  }
  c.quotient = 0;
  for (int i = static_cast<int>(q.size()) - 1; i >= 0; --i) c.quotient = c.quotient * R + q[i];
  return c;
}

// A count as the 16-bit counters hold it: every step adds to them, holding
// them at 32,767 once they reach it.
inline long saturated(long count) { return count > 32767 ? 32767 : count; }

}  // namespace test
