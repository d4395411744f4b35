// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/fft.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace vellora::analysis {

// Reorders the input by mirrored index bits, then merges transforms of 1, 2, 4 and more points in
// place until one covers the whole span; an empty span is rejected.
void Fft(std::span<std::complex<double>> a, FftSign sign) {
    const std::size_t n = a.size();
    if (n == 0 || (n & (n - 1)) != 0) throw std::invalid_argument("an FFT size must be a power of two");
    // j follows i with its bits mirrored, so the carry runs down from the top bit: for n = 8 it
    // goes 4, 2, 6, 1, 5, 3, 7.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) j ^= bit;
        j ^= bit;
        // Without i < j each pair would be swapped back again.
        if (i < j) std::swap(a[i], a[j]);
    }
    const double direction = sign == FftSign::Positive ? 1.0 : -1.0;
    for (std::size_t half = 1; half < n; half <<= 1) {
        // The twiddles of this stage straight from sin and cos, so errors do not build up along a stage.
        const double step = direction * std::numbers::pi / static_cast<double>(half);
        for (std::size_t k = 0; k < half; ++k) {
            const double angle = step * static_cast<double>(k);
            const double wr = std::cos(angle), wi = std::sin(angle);
            for (std::size_t start = 0; start < n; start += 2 * half) {
                std::complex<double>& x = a[start + k];
                std::complex<double>& y = a[start + k + half];
                const double yr = y.real() * wr - y.imag() * wi;
                const double yi = y.real() * wi + y.imag() * wr;
                // y is written first, as both results need the old x.
                y = {x.real() - yr, x.imag() - yi};
                x = {x.real() + yr, x.imag() + yi};
            }
        }
    }
}

}  // namespace vellora::analysis
