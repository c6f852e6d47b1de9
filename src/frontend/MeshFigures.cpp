// The rider's looks. Every one is a body in the material's colour (the player's colour in a run)
// with a face on its forward (+z) side, two feet, and one accent that gives it its silhouette:
// a sprout, a cap, ears, horns, a crest, an antenna, a ring, wings... Accents are painted in
// fixed colours and kept small, so the body's colour stays what the eye reads first.
#include <algorithm>
#include <cmath>

#include "frontend/MeshBuilder.h"

namespace frontend::mesh {

namespace {

// Body, Face and Backpack each hold their own proportions for these shapes, so a new or changed
// shape has to be fitted in all three.
enum class BodyShape { Egg, Round, Box, Tall, Pear, Gem };
// AccentOf draws these. Two other places look at them: Backpack leaves out the pack for Fin and
// Wings, and Face gives None larger eyes.
enum class Accent {
    Sprout,
    AcornCap,
    Moss,
    Antenna,
    None,
    Flame,
    Ice,
    CatEars,
    Crystal,
    Bolts,
    Ring,
    Fin,
    Horns,
    BunnyEars,
    Wings
};

struct Style {
    const char* name;
    BodyShape shape;
    // Full extents: the drawing code halves them for radii. The height starts a little above the
    // ground, at 0.6 of FOOT_H, and leaves out the accent.
    float width, height;  // of the body
    Accent accent;
    // Also colours the backpack's flap and buckle, so it matters even for a style with
    // Accent::None.
    Tint accentTint;
};

// These must stay above STYLES: constants in one file are initialised from top to bottom, and the
// table copies their values.
const Tint LEAF = Paint(0.30f, 0.78f, 0.25f), BARK = Paint(0.45f, 0.28f, 0.14f),
           GOLD = Paint(1.0f, 0.8f, 0.2f), ICE = Paint(0.75f, 0.95f, 1.0f), INK = Paint(0.12f, 0.1f, 0.16f),
           FLAME = Paint(1.0f, 0.55f, 0.1f), VIOLET = Paint(0.75f, 0.5f, 1.0f),
           PINK = Paint(1.0f, 0.45f, 0.7f), TEAL = Paint(0.1f, 0.75f, 0.75f),
           BONE = Paint(0.96f, 0.92f, 0.8f), SNOW = Paint(0.97f, 0.97f, 1.0f),
           MINT = Paint(0.55f, 1.0f, 0.85f);

// The row number is the style number, and the mesh library adds it to its count of fixed kinds to
// get a kind id. A row put in the middle therefore shifts the ids after it. Row 0 is also the
// fallback for an unknown style.
const Style STYLES[] = {
    {"FigurePip", BodyShape::Egg, 0.5f, 0.9f, Accent::Sprout, LEAF},
    {"FigureAcorn", BodyShape::Round, 0.62f, 0.76f, Accent::AcornCap, BARK},
    {"FigureMoss", BodyShape::Round, 0.66f, 0.92f, Accent::Moss, LEAF},
    {"FigureBolt", BodyShape::Box, 0.56f, 0.86f, Accent::Antenna, GOLD},
    {"FigurePebble", BodyShape::Round, 0.66f, 0.68f, Accent::None, INK},
    {"FigureEmber", BodyShape::Pear, 0.54f, 0.86f, Accent::Flame, FLAME},
    {"FigureFrost", BodyShape::Egg, 0.5f, 0.94f, Accent::Ice, ICE},
    {"FigureShadow", BodyShape::Tall, 0.42f, 1.02f, Accent::CatEars, INK},
    {"FigurePrism", BodyShape::Gem, 0.56f, 0.9f, Accent::Crystal, VIOLET},
    {"FigureSpark", BodyShape::Box, 0.66f, 0.74f, Accent::Bolts, PINK},
    {"FigureNova", BodyShape::Round, 0.58f, 0.82f, Accent::Ring, GOLD},
    {"FigureTide", BodyShape::Pear, 0.56f, 0.84f, Accent::Fin, TEAL},
    {"FigureBlaze", BodyShape::Pear, 0.62f, 0.86f, Accent::Horns, BONE},
    {"FigureAurora", BodyShape::Egg, 0.5f, 0.86f, Accent::BunnyEars, MINT},
    {"FigureZephyr", BodyShape::Egg, 0.48f, 0.84f, Accent::Wings, SNOW},
};

// Height of a foot. Bodies start at 0.6 of it, 0.072, so the feet reach 0.048 up into the body's
// height and no gap shows.
constexpr float FOOT_H = 0.12f;

// The body sits on the feet; a lighter belly on the front keeps the body colour but gives depth.
void Body(MeshBuilder& b, const Style& s) {
    const float w = s.width * 0.5f, h = s.height * 0.5f, y0 = FOOT_H * 0.6f;
    Vector3 c{0, y0 + h, 0};
    // n is the unit direction from the ellipsoid's centre, so the patch keeps its place whatever
    // the radii are.
    auto belly = [](Vector3 n) { return n.z > 0.55f && n.y < 0.3f ? Shade(1.12f) : PLAIN; };
    switch (s.shape) {
        case BodyShape::Egg:
            b.Ellipsoid(c, {w, h, w * 0.92f}, 18, 12, belly);
            break;
        case BodyShape::Round:
            b.Ellipsoid(c, {w, h, w}, 18, 12, belly);
            break;
        case BodyShape::Tall:
            // In units of h above y0, the lower part spans 0 to 1.4 and the head 0.9 to 2. The
            // overlap hides the joint, and the sum still gives the full height.
            b.Ellipsoid({0, y0 + h * 0.7f, 0}, {w, h * 0.7f, w * 0.9f}, 16, 10, belly);
            b.Ellipsoid({0, y0 + h * 1.45f, 0}, {w * 0.88f, h * 0.55f, w * 0.85f}, 16, 10,
                        [](Vector3) { return PLAIN; });
            break;
        case BodyShape::Pear:
            // The same scheme as the tall shape: the lower part spans 0 to 1.5 h and the narrower
            // head 1 to 2 h.
            b.Ellipsoid({0, y0 + h * 0.75f, 0}, {w, h * 0.75f, w}, 18, 10, belly);
            b.Ellipsoid({0, y0 + h * 1.5f, 0}, {w * 0.72f, h * 0.5f, w * 0.72f}, 16, 10,
                        [](Vector3) { return PLAIN; });
            break;
        case BodyShape::Box:
            b.Box({-w, y0, -w * 0.85f}, {w, y0 + 2 * h, w * 0.85f}, PLAIN);
            // The belly plate's back lies in the box's front face at 0.85 w and it stands out by
            // 0.05 w. h must exceed 0.12 or the plate would turn over.
            b.Box({-w * 0.8f, y0 + 0.12f, w * 0.85f}, {w * 0.8f, y0 + h, w * 0.9f}, Shade(1.12f));
            break;
        case BodyShape::Gem: {
            // An even number, so that light and dark facets still alternate where the last one
            // meets the first.
            const int n = 6;
            Vector3 top{0, y0 + 2 * h, 0}, bottom{0, y0, 0};
            for (int i = 0; i < n; ++i) {
                float a0 = 2 * engine::PI * static_cast<float>(i) / n,
                      a1 = 2 * engine::PI * static_cast<float>(i + 1) / n;
                // Angles start at +z, so one corner of the widest ring points straight forward
                // and, with six sides, another straight back.
                Vector3 p0{std::sin(a0) * w, y0 + h * 1.1f, std::cos(a0) * w},
                    p1{std::sin(a1) * w, y0 + h * 1.1f, std::cos(a1) * w};
                b.Triangle(p0, p1, top, Shade(i % 2 ? 1.0f : 1.1f));
                // p1 before p0 here: the facet hangs below the ring, and the order of the upper
                // one would make it face inwards.
                b.Triangle(p1, p0, bottom, Shade(i % 2 ? 0.85f : 0.95f));
            }
            break;
        }
    }
}

// Two eyes with a glint, on the front of the head.
void Face(MeshBuilder& b, const Style& s) {
    // Must equal the top that Body reaches, y0 + 2 * h, or the face slides off the head.
    const float top = FOOT_H * 0.6f + s.height;
    float eyeY = top - s.height * 0.28f;
    // The z of the eye centres, close to the skin at eye height. A box's front is at 0.85 of half
    // the width, so 0.87 puts the eyes just ahead of it.
    float front = s.width * 0.5f * (s.shape == BodyShape::Box ? 0.87f : 0.86f);
    // These two have a separate, smaller head: its depth is 0.72 of half the width for the pear
    // and 0.85 for the tall shape, and the eyes sit slightly inside that.
    if (s.shape == BodyShape::Tall || s.shape == BodyShape::Pear)
        front = s.width * 0.5f * (s.shape == BodyShape::Pear ? 0.66f : 0.8f);
    // The eyes are at 1.44 h, and the gem narrows from full radius at 1.1 h to nothing at 2 h: (2
    // - 1.44) / 0.9 = 0.62.
    if (s.shape == BodyShape::Gem) front = s.width * 0.5f * 0.62f;
    const float eye = s.width * (s.accent == Accent::None ? 0.16f : 0.12f);
    for (float side : {-1.0f, 1.0f}) {
        Vector3 at{side * s.width * 0.19f, eyeY, front};
        b.Ellipsoid(at, {eye * 0.8f, eye, eye * 0.5f}, 10, 6, [](Vector3 n) {
            // Tested first, since a glint point also passes the dark test below. The x test is not
            // mirrored, so both eyes catch the light on the same side.
            if (n.z > 0.8f && n.y > 0.25f && n.x > 0.1f) return Paint(1, 1, 1);
            return n.z > 0.3f ? Paint(0.08f, 0.07f, 0.1f) : Paint(0.95f, 0.95f, 0.97f);
        });
    }
    // A small smile under the eyes.
    b.Box({-s.width * 0.07f, eyeY - eye * 1.6f, front - 0.01f},
          {s.width * 0.07f, eyeY - eye * 1.25f, front + 0.02f}, Paint(0.1f, 0.06f, 0.08f));
}

// The feet swing as the figure runs (rig weights +1 and -1), the rest bobs.
void Feet(MeshBuilder& b, const Style& s) {
    // Vertex copies the builder's current weights, so they have to be set before the feet are
    // drawn. Zero keeps the feet from bobbing; the caller's value is put back at the end.
    float body = b.body;
    b.body = 0;
    for (float side : {-1.0f, 1.0f}) {
        // Opposite signs let one foot go forward while the other goes back.
        b.swing = side;
        // Spans y from 0 to FOOT_H, so the sole touches the ground, and z from -0.09 to 0.17, so
        // the toes point forward.
        b.Ellipsoid({side * s.width * 0.22f, FOOT_H * 0.5f, 0.04f}, {0.09f, FOOT_H * 0.5f, 0.13f}, 10, 6,
                    [](Vector3) { return Paint(0.16f, 0.14f, 0.18f); });
    }
    b.swing = 0;
    b.body = body;
}

// In a run the camera sees the figure from behind: a small backpack high on the back, a darker
// shade of the body's colour with a flap and a buckle in the accent's colour, gives the back a
// design of its own while the player's colour still fills the outline (no pack in a fixed colour
// that could be read as the figure's). Figures whose accent already sits on the back (fin,
// wings) go without.
void Backpack(MeshBuilder& b, const Style& s) {
    if (s.accent == Accent::Fin || s.accent == Accent::Wings) return;
    const float w = s.width * 0.5f, h = s.height * 0.5f, y0 = FOOT_H * 0.6f;
    // The body's part behind the pack: its middle, half-height and depth behind the axis.
    float cy = y0 + h, ry = h, depth = w;
    // Must follow the proportions in Body, or the pack floats off the back or sinks into it.
    switch (s.shape) {
        case BodyShape::Egg:
            depth = w * 0.92f;
            break;
        case BodyShape::Tall:
            cy = y0 + h * 0.7f;
            ry = h * 0.7f;
            depth = w * 0.9f;
            break;
        case BodyShape::Pear:
            cy = y0 + h * 0.75f;
            ry = h * 0.75f;
            break;
        case BodyShape::Box:
            depth = w * 0.85f;
            ry = 0;  // flat back
            break;
        case BodyShape::Gem:
            // At the pack's height, 1.36 h, the gem's rear edge is about 0.71 w from the axis;
            // 0.75 lies just outside it. A zero ry makes this depth count as it is.
            depth = w * 0.75f;
            ry = 0;
            break;
        case BodyShape::Round:
            break;
    }
    const float y = cy + h * 0.36f, pw = w * 0.58f, ph = h * 0.34f;
    // Solves the ellipse for its depth at height y. For the egg, rise is 0.36, the root is 0.93
    // and back is about 0.86 w. A zero ry marks a flat back and also avoids the division.
    float rise = ry > 0 ? (y - cy) / ry : 0;
    float back = depth * std::sqrt(std::max(0.0f, 1 - rise * rise));
    const Tint t = s.accentTint;
    // The centre lies 0.03 inside the skin and the half-depth is 0.11, so the pack stands out by
    // 0.08.
    b.Ellipsoid({0, y, -back + 0.03f}, {pw, ph, 0.11f}, 12, 8, [&](Vector3 n) {
        if (n.y > 0.6f) return Paint(t.r, t.g, t.b, 0.55f);  // the flap
        return Shade(0.62f);
    });
    // Reaches 0.085 behind the skin, 0.005 past the pack's deepest point, so that the buckle
    // shows.
    b.Box({-pw * 0.25f, y - ph * 0.1f, -back - 0.085f}, {pw * 0.25f, y + ph * 0.15f, -back - 0.06f}, t);
}

void AccentOf(MeshBuilder& b, const Style& s) {
    const float top = FOOT_H * 0.6f + s.height, w = s.width * 0.5f;
    const Tint t = s.accentTint;
    switch (s.accent) {
        case Accent::Sprout:
            // The stem starts 0.02 below the top, which hides its open lower end.
            b.Prism(
                {0, top - 0.02f, 0}, {0, top + 0.1f, 0}, 0.018f, 6, [&](int) { return t; }, false, true, t);
            b.Ellipsoid({0.07f, top + 0.12f, 0}, {0.08f, 0.025f, 0.045f}, 8, 4, [&](Vector3) { return t; });
            b.Ellipsoid({-0.06f, top + 0.1f, 0}, {0.06f, 0.02f, 0.035f}, 8, 4, [&](Vector3) { return t; });
            break;
        case Accent::AcornCap:
            // Slightly wider than the body so that it overhangs. Its underside takes a darker
            // shade of the body's colour instead of the accent's.
            b.Ellipsoid({0, top - 0.1f, 0}, {w * 1.05f, 0.14f, w * 1.05f}, 16, 6,
                        [&](Vector3 n) { return n.y > -0.2f ? t : Shade(0.8f); });
            b.Prism(
                {0, top + 0.02f, 0}, {0.02f, top + 0.1f, 0}, 0.025f, 6, [&](int) { return t; }, false, true,
                t);
            break;
        case Accent::Moss:
            for (int i = 0; i < 5; ++i) {
                float a = 2 * engine::PI * static_cast<float>(i) / 5;
                b.Ellipsoid({std::sin(a) * w * 0.45f, top - 0.02f, std::cos(a) * w * 0.45f - 0.02f},
                            {0.08f, 0.06f, 0.08f}, 8, 5, [&](Vector3) { return t; });
            }
            break;
        case Accent::Antenna:
            // No caps are needed: the foot stands on the flat top, and the upper end at 0.16 is
            // inside the ball, which starts at 0.145.
            b.Prism(
                {0, top, 0}, {0, top + 0.16f, 0}, 0.015f, 6, [](int) { return Paint(0.3f, 0.3f, 0.35f); },
                false, false, PLAIN);
            b.Sphere({0, top + 0.19f, 0}, 0.045f, 10, 6, [&](Vector3) { return t; });
            b.Box({-w * 0.7f, top - 0.24f, w * 0.86f}, {w * 0.7f, top - 0.08f, w * 0.9f},
                  Paint(0.2f, 0.25f, 0.35f, 0.85f));
            break;
        case Accent::None:
            // A round pebble with big eyes and a chip of moss on its top.
            b.Ellipsoid({0.06f, top - 0.03f, 0}, {0.1f, 0.03f, 0.08f}, 8, 4, [](Vector3) { return LEAF; });
            break;
        case Accent::Flame:
            // The bases lie below the body's top, so the cones leave out their discs.
            b.Cone({0, top - 0.08f, -0.02f}, {0.02f, top + 0.2f, -0.06f}, 0.1f, 8, t, false);
            b.Cone({0.05f, top - 0.06f, 0.0f}, {0.09f, top + 0.1f, -0.02f}, 0.06f, 8,
                   Paint(1.0f, 0.85f, 0.2f), false);
            break;
        case Accent::Ice:
            for (int i = 0; i < 3; ++i) {
                // Gives -0.55 w, 0 and 0.55 w. The outer tips are at 1.3 times that, so the spikes
                // fan out around a taller middle one.
                float x = (static_cast<float>(i) - 1) * w * 0.55f;
                b.Cone({x, top - 0.06f, 0}, {x * 1.3f, top + (i == 1 ? 0.18f : 0.12f), 0}, 0.05f, 5, t,
                       false);
            }
            break;
        case Accent::CatEars:
            for (float side : {-1.0f, 1.0f})
                b.Cone({side * w * 0.55f, top - 0.06f, 0}, {side * w * 0.75f, top + 0.14f, 0}, 0.07f, 4, t,
                       false);
            b.Box({-w * 0.82f, top - 0.3f, w * 0.7f}, {w * 0.82f, top - 0.18f, w * 0.74f},
                  Paint(0.12f, 0.1f, 0.16f, 0.7f));
            break;
        case Accent::Crystal:
            b.Cone({0, top - 0.04f, 0}, {0, top + 0.16f, 0}, 0.06f, 4, t, false);
            // Base above apex: Cone takes its winding from the axis, so the facets of a downward
            // cone still face outwards.
            b.Cone({0, top + 0.02f, 0}, {0, top - 0.08f, 0}, 0.06f, 4, t, false);
            break;
        case Accent::Bolts:
            for (float side : {-1.0f, 1.0f}) {
                // A zigzag from a out to m and back in to e. Only the free end at e gets a cap;
                // the start is sunk into the body.
                Vector3 a{side * w * 0.5f, top - 0.02f, 0}, m{side * w * 0.8f, top + 0.08f, 0},
                    e{side * w * 0.6f, top + 0.18f, 0};
                b.Prism(
                    a, m, 0.02f, 5, [&](int) { return t; }, false, false, t);
                b.Prism(
                    m, e, 0.02f, 5, [&](int) { return t; }, false, true, t);
            }
            break;
        case Accent::Ring:
            for (int i = 0; i < 16; ++i) {
                float a0 = 2 * engine::PI * static_cast<float>(i) / 16,
                      a1 = 2 * engine::PI * static_cast<float>(i + 1) / 16;
                // 1.35 times the body's half width keeps the ring clear of it. The cosine term
                // below tilts it, 0.06 up at +x and 0.06 down at -x.
                float r = w * 1.35f, y = top - s.height * 0.45f;
                Vector3 p0{std::cos(a0) * r, y + std::cos(a0) * 0.06f, std::sin(a0) * r},
                    p1{std::cos(a1) * r, y + std::cos(a1) * 0.06f, std::sin(a1) * r};
                b.Prism(
                    p0, p1, 0.022f, 5, [&](int) { return t; }, false, false, t);
            }
            break;
        case Accent::Fin:
            b.Triangle({0, top - 0.05f, 0.05f}, {0, top + 0.12f, -0.12f}, {0, top - 0.25f, -w - 0.1f}, t);
            // The same triangle in reverse order, since one winding faces only one side and the
            // fin is seen from both.
            b.Triangle({0, top - 0.25f, -w - 0.1f}, {0, top + 0.12f, -0.12f}, {0, top - 0.05f, 0.05f}, t);
            break;
        case Accent::Horns:
            for (float side : {-1.0f, 1.0f}) {
                b.Cone({side * w * 0.5f, top - 0.08f, 0}, {side * w * 1.1f, top + 0.12f, 0.02f}, 0.05f, 6, t,
                       false);
            }
            break;
        case Accent::BunnyEars:
            for (float side : {-1.0f, 1.0f}) {
                // Spans from 0.04 below the top to 0.28 above it, so the root is buried. Only the
                // front of the ear takes the accent's colour.
                b.Ellipsoid({side * w * 0.4f, top + 0.12f, -0.02f}, {0.05f, 0.16f, 0.03f}, 8, 6,
                            [&](Vector3 n) { return n.z > 0.4f ? t : PLAIN; });
            }
            break;
        case Accent::Wings:
            for (float side : {-1.0f, 1.0f}) {
                // On the rear flank, where the backpack would be in the way.
                Vector3 root{side * w * 0.6f, top - s.height * 0.45f, -w * 0.6f};
                b.Ellipsoid(root + Vector3{side * 0.14f, 0.05f, -0.04f}, {0.16f, 0.09f, 0.025f}, 10, 5,
                            [&](Vector3) { return t; });
            }
            break;
    }
}

}  // namespace

void Figure(MeshBuilder& b, int style) {
    // A style of -1 or one past the end draws row 0 instead of reading outside the table.
    const Style& s = STYLES[style >= 0 && style < FigureStyleCount() ? style : 0];
    // Set before the first part is drawn, so that body, face, pack and accent bob as one. Feet
    // switches it off for itself, and the reset at the end keeps it from reaching whatever the
    // builder draws next.
    b.body = 1;
    Body(b, s);
    Face(b, s);
    Backpack(b, s);
    AccentOf(b, s);
    Feet(b, s);
    b.body = 0;
}

int FigureStyleCount() {
    // Taken from the table, so a new row is counted without a change here.
    return static_cast<int>(std::size(STYLES));
}

const char* FigureStyleName(int style) {
    // Unlike Figure, this uses the index as it comes: style must be from 0 to FigureStyleCount() -
    // 1.
    return STYLES[style].name;
}

}  // namespace frontend::mesh
