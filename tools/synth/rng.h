// A small seeded random source (splitmix64): the same seed gives the same
// lexicon on every machine, whatever the standard library.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vlm::tools::synth {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  // A source of its own for one item, so that items can be made in any
  // order or on any thread and still come out the same.
  Rng(uint64_t seed, uint64_t item)
      : state_(seed ^ (item * 0x9e3779b97f4a7c15 + 0x632be59bd9b4e019)) {
    next();
  }

  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n), n > 0.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(((next() >> 32) * n) >> 32); }
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  bool chance(double p) { return unit() < p; }
  // An index drawn by the given weights (not all zero).
  size_t pick(std::span<const double> weights) {
    double total = 0;
    for (double w : weights) total += w;
    double x = unit() * total;
    for (size_t i = 0; i < weights.size(); ++i) {
      if (x < weights[i]) return i;
      x -= weights[i];
    }
    return weights.size() - 1;
  }
  // Rank k (0-based) of n with probability about 1 / (k + 1)^s: common
  // words first, a long tail after.
  uint32_t zipf(uint32_t n, double s = 1.0) {
    // Inverse of the continuous distribution's CDF over [1, n + 1).
    const double x = unit();
    double k;
    if (std::abs(s - 1.0) < 1e-9) {
      k = std::exp(x * std::log(n + 1.0));
    } else {
      const double a = 1.0 - s;
      k = std::pow(x * (std::pow(n + 1.0, a) - 1.0) + 1.0, 1.0 / a);
    }
    const auto rank = static_cast<uint32_t>(k) - 1;
    return rank < n ? rank : n - 1;
  }

 private:
  uint64_t state_;
};

}  // namespace vlm::tools::synth
