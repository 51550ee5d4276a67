// Tables of one entry per radix 2..256, for the kernel's per-radix constants.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace kernel {

// The T(R) of radix R (2..256), from a table of all 255 built on first use (a
// static local: initialised once, also with threads).
template <typename T>
const T& per_radix(unsigned R) {
  static const auto table = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<T, sizeof...(I)>{T(static_cast<unsigned>(I + 2))...};
  }
  (std::make_index_sequence<255>{});
  return table[R - 2];
}

}  // namespace kernel
