// SPDX-License-Identifier: GPL-3.0-or-later

// A radix-2 fast Fourier transform, enough for the coin distributions of the outlook.
#pragma once

#include <complex>
#include <span>

namespace vellora::analysis {

// The sign of the exponent: A[j] = sum over k of a[k] * exp(sign * 2 pi i j k / n).
enum class FftSign { Negative, Positive };

// Transforms `a` in place, unscaled. Its size must be a power of two (1 included).
void Fft(std::span<std::complex<double>> a, FftSign sign);

}  // namespace vellora::analysis
