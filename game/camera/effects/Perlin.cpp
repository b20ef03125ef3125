/*
 * Computes gradient noise from tables filled once at construction. Each Noise call finds the
 * lattice cell of its coordinates, picks a gradient for each corner through the permutation table,
 * takes its dot product with the offset from that corner, and blends the results along one axis
 * after another. The value is 0 at whole coordinates, since the offset from the nearest corner is
 * zero there.
 */
#include "game/camera/effects/Perlin.h"

#include <cmath>

#include "engine/platform/Random.h"

namespace game {

namespace {

float SCurve(float t) { return t * t * (3.f - 2.f * t); }
float Lerp(float t, float a, float b) { return a + t * (b - a); }

// The lattice cell of one coordinate: its two corner indices and the offsets from them. The
// cell index wraps by floor and modulo, so any finite coordinate stays inside the tables.
struct Lattice {
    int b0 = 0, b1 = 0;
    float r0 = 0.f, r1 = 0.f;
};
Lattice Cell(float v) {
    // N is a multiple of B, so adding it does not change the cell. For v = -1.25, t is 4094.75,
    // which gives b0 = 254, b1 = 255, r0 = 0.75 and r1 = -0.25.
    const double t = static_cast<double>(v) + Perlin::N;
    const double whole = std::floor(t);
    Lattice c;
    // fmod keeps the sign of its argument, so coordinates below -N would give a negative index
    // without the added B.
    c.b0 = static_cast<int>(std::fmod(std::fmod(whole, Perlin::B) + Perlin::B, Perlin::B)) & Perlin::BM;
    c.b1 = (c.b0 + 1) & Perlin::BM;
    c.r0 = static_cast<float>(t - whole);
    c.r1 = c.r0 - 1.f;
    return c;
}

bool Finite(float a) { return std::isfinite(a); }

// Scales v to unit length; a zero gradient stays zero instead of turning into NaN.
template <size_t K>
void Normalize(std::array<float, K>& v) {
    float sq = 0.f;
    for (float c : v) sq += c * c;
    if (sq <= 0.f) return;
    const float s = 1.f / std::sqrt(sq);
    for (float& c : v) c *= s;
}

}  // namespace

Perlin::Perlin() { Fill(engine::Random::Default()); }
Perlin::Perlin(engine::RandomGenerator& random) { Fill(random); }

void Perlin::Fill(engine::RandomGenerator& random) {
    auto draw = [&] { return static_cast<float>(random.Range(0, B + B) - B) / B; };
    // A fixed seed reproduces the same tables only while the order of these draws and of the
    // shuffle below stays the same.
    for (int i = 0; i < B; ++i) {
        p[i] = i;
        g1[i] = draw();
        for (float& c : g2[i]) c = draw();
        Normalize(g2[i]);
        for (float& c : g3[i]) c = draw();
        Normalize(g3[i]);
    }
    // Swapping entries keeps p a permutation of 0..255. This must come before the copy below, or
    // the upper half would hold the unshuffled order.
    for (int i = B - 1; i > 0; --i) {
        const int j = random.Range(0, B);
        const int k = p[i];
        p[i] = p[j];
        p[j] = k;
    }
    // Repeating the tables past B lets a permutation value plus a corner index, at most 255 + 255
    // = 510, be looked up without wrapping again.
    for (int i = 0; i < B + 2; ++i) {
        p[B + i] = p[i];
        g1[B + i] = g1[i];
        g2[B + i] = g2[i];
        g3[B + i] = g3[i];
    }
}

float Perlin::Noise(float x) const {
    if (!Finite(x)) return 0.f;
    const Lattice cx = Cell(x);
    const float sx = SCurve(cx.r0);
    const float u = cx.r0 * g1[p[cx.b0]];
    const float v = cx.r1 * g1[p[cx.b1]];
    return Lerp(sx, u, v);
}

float Perlin::Noise(float x, float y) const {
    if (!Finite(x) || !Finite(y)) return 0.f;
    const Lattice cx = Cell(x), cy = Cell(y);
    const int i = p[cx.b0], j = p[cx.b1];
    // Chaining the lookups, x first and then y, gives each of the four corners its own mixed index
    // into the gradients.
    const int b00 = p[i + cy.b0], b10 = p[j + cy.b0], b01 = p[i + cy.b1], b11 = p[j + cy.b1];
    const float sx = SCurve(cx.r0), sy = SCurve(cy.r0);
    auto at = [&](int b, float rx, float ry) { return rx * g2[b][0] + ry * g2[b][1]; };
    const float a = Lerp(sx, at(b00, cx.r0, cy.r0), at(b10, cx.r1, cy.r0));
    const float b = Lerp(sx, at(b01, cx.r0, cy.r1), at(b11, cx.r1, cy.r1));
    return Lerp(sy, a, b);
}

float Perlin::Noise(float x, float y, float z) const {
    if (!Finite(x) || !Finite(y) || !Finite(z)) return 0.f;
    const Lattice cx = Cell(x), cy = Cell(y), cz = Cell(z);
    const int i = p[cx.b0], j = p[cx.b1];
    const int b00 = p[i + cy.b0], b10 = p[j + cy.b0], b01 = p[i + cy.b1], b11 = p[j + cy.b1];
    const float t = SCurve(cx.r0), sy = SCurve(cy.r0), sz = SCurve(cz.r0);
    auto at = [&](int b, float rx, float ry, float rz) { return rx * g3[b][0] + ry * g3[b][1] + rz * g3[b][2]; };
    float a = Lerp(t, at(b00 + cz.b0, cx.r0, cy.r0, cz.r0), at(b10 + cz.b0, cx.r1, cy.r0, cz.r0));
    float b = Lerp(t, at(b01 + cz.b0, cx.r0, cy.r1, cz.r0), at(b11 + cz.b0, cx.r1, cy.r1, cz.r0));
    // c is the blend on the near z face of the cell and d the one on the far face; sz then mixes
    // the two.
    const float c = Lerp(sy, a, b);
    a = Lerp(t, at(b00 + cz.b1, cx.r0, cy.r0, cz.r1), at(b10 + cz.b1, cx.r1, cy.r0, cz.r1));
    b = Lerp(t, at(b01 + cz.b1, cx.r0, cy.r1, cz.r1), at(b11 + cz.b1, cx.r1, cy.r1, cz.r1));
    const float d = Lerp(sy, a, b);
    return Lerp(sz, c, d);
}

}  // namespace game
