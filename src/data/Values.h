#pragma once
// Small value types the loader returns, kept free of the engine so the loader stands alone.

namespace data {

// A colour with components in 0..1; alpha is 1 unless the file says otherwise.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(Rgba, Rgba) = default;
};

// Three finite numbers: a position, a scale or Euler angles.
struct Vec3f {
    float x = 0, y = 0, z = 0;
    friend bool operator==(Vec3f, Vec3f) = default;
};

}  // namespace data
