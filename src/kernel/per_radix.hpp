// Tables of one entry per radix 2..256, for the kernel's per-radix constants.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace kernel {

// The T(R) of every radix R from 2 to 256, built by the compiler: a program
// pays nothing for it at start, and threads share it without a guard.
template <typename T>
inline constexpr auto per_radix_table = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<T, sizeof...(I)>{T(static_cast<unsigned>(I + 2))...};
}
(std::make_index_sequence<255>{});

// The T(R) of radix R (2..256).
template <typename T>
const T& per_radix(unsigned R) {
  return per_radix_table<T>[R - 2];
}

}  // namespace kernel
