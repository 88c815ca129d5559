// Gradient noise (Perlin's improved noise) in two and three dimensions with a permutation
// made from a seed, and the fractal sums the terrains, skies and textures are built from.
// Values lie roughly in [-1, 1].
#pragma once

#include <array>
#include <cstdint>

namespace Tools::MakeData {

class Noise {
public:
    explicit Noise(std::uint64_t seed);

    double at(double x, double y) const;
    double at(double x, double y, double z) const;

    // Sums of octaves, each at twice the frequency and half the weight of the one before,
    // normalised by the total weight.
    double fbm(double x, double y, int octaves) const;
    double fbm(double x, double y, double z, int octaves) const;
    // Ridged sum: sharp crests where the noise crosses zero; 0 to 1.
    double ridged(double x, double y, int octaves) const;

private:
    std::array<std::uint8_t, 512> perm_;
};

} // namespace Tools::MakeData
