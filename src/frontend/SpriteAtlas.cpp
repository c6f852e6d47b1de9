/*
 * Paints a sheet of named pictures from distance formulas and looks up, for a loose sprite name,
 * the rectangle to draw. Small functions return shapes as distance formulas; each drawing lays
 * such shapes through a Painter into one float cell, and PaintCell refits and outlines the icons
 * among them. Build runs this over the DRAWINGS table on several workers, rounds the cells to
 * bytes in one sheet, then records rectangles and makes the mip chain once the workers are done.
 * Find goes through Resolve, so a name must end as an entry of DRAWINGS to get its own picture.
 * Colours stay premultiplied by alpha from the first fill to the stored bytes.
 */
#include "frontend/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <future>

namespace frontend {

namespace {

struct P {
    float x, y;
};
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
P operator*(P a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
float Len(P a) {
    return std::sqrt(Dot(a, a));
}

// Plain colour with channels from 0 to 1, not yet multiplied by alpha; Fill does that
// multiplication.
struct Rgb {
    float r, g, b;
};

// Signed distances (negative inside) of the shapes the sprites are made of, in cell units
// (the cell spans -1..1 both ways, y up).
using Shape = std::function<float(P)>;

Shape Circle(P c, float r) {
    return [=](P p) { return Len(p - c) - r; };
}
// The band is centred on the radius and w is its full width: r 0.6 with w 0.07 covers 0.565 to
// 0.635.
Shape Ring(P c, float r, float w) {
    return [=](P p) { return std::fabs(Len(p - c) - r) - w * 0.5f; };
}
// Rounding is taken out of the half size first and added back as distance, so the box keeps its
// outer size. With half.x 0.12 and round 0.1, a point at x 0.12 gives q.x 0.1 and a distance of 0,
// still the edge. Keep round no larger than the smaller half side.
Shape Box(P c, P half, float round = 0) {
    return [=](P p) {
        P q{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
        P o{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Len(o) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}
// Distance to the nearest point of the line from a to b, less r, which gives round ends reaching r
// beyond both points. The points must differ, as the squared length is a divisor.
Shape Segment(P a, P b, float r) {
    return [=](P p) {
        P pa = p - a, ba = b - a;
        float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Len(pa - ba * h) - r;
    };
}
// Takes at least one vertex, with no two neighbours equal, since each edge's squared length is a
// divisor. The last vertex joins the first by itself, and either winding works.
Shape Polygon(std::vector<P> v) {
    return [v = std::move(v)](P p) {
        // Squared distances are compared so that one square root at the end is enough.
        float d = Dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            P e = v[j] - v[i], w = p - v[i];
            P b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            // Tests whether a ray from the point crosses this edge, upwards or downwards. Each
            // crossing flips the sign, so an odd number means inside; counting one end with >= and
            // the other with < stops a shared vertex from counting twice.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
// A point is inside only when both distances are negative, hence the larger one. Both shapes are
// captured by value, so temporaries can be passed in.
Shape Intersect(Shape a, Shape b) {
    return [=](P p) { return std::max(a(p), b(p)); };
}
// A half plane without an end, of use as a cutter in Intersect; Above and Right work the same way.
Shape Below(float y) {
    return [=](P p) { return p.y - y; };
}
Shape Above(float y) {
    return [=](P p) { return y - p.y; };
}
Shape Right(float x) {
    return [=](P p) { return x - p.x; };
}
constexpr float HALF_PI = 1.57079632679f;

// Outer and inner vertices alternate round a full turn, starting with an outer one straight up.
// Five points give ten vertices 36 degrees apart.
Shape Star(P c, float outer, float inner, int points) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = HALF_PI + 4 * HALF_PI * static_cast<float>(i) / static_cast<float>(points * 2);
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Polygon(v);
}

// A cell being painted: shapes laid over one another with antialiased edges.
class Painter {
public:
    // Only a reference is kept, so the buffer must outlive the painter. It must already hold CELL
    // * CELL * 4 floats, because Apply writes without a size check.
    explicit Painter(std::vector<float>& rgba) : rgba_(rgba) {}
    // Shapes are drawn about centre, magnified by zoom (an icon fitted to the common grid).
    void Frame(P centre, float zoom) {
        // Affects later drawing only; pixels already painted stay where they are. The zoom is a
        // divisor in Apply and must be above zero.
        centre_ = centre;
        zoom_ = zoom;
    }

    // Lays the colour over what is there, so later fills cover earlier ones. White at half
    // coverage on an empty pixel stores 0.5 in all four channels, the premultiplied form the rest
    // of the code expects.
    void Fill(const Shape& s, Rgb c, float alpha = 1) {
        Apply(s, [&](float* px, float cov) {
            float a = cov * alpha;
            px[0] = c.r * a + px[0] * (1 - a);
            px[1] = c.g * a + px[1] * (1 - a);
            px[2] = c.b * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        });
    }
    // Cuts a hole: what lies under the shape becomes transparent.
    void Erase(const Shape& s) {
        // Colour and alpha shrink by the same factor, which keeps the pixel premultiplied. Only
        // what is already painted is cut, so a hole must come after the fill it goes through.
        Apply(s, [&](float* px, float cov) {
            for (int k = 0; k < 4; ++k) px[k] *= 1 - cov;
        });
    }

private:
    template <typename F>
    void Apply(const Shape& s, F&& blend) {
        // Width of one pixel in the shapes' own units. Zoom 2 halves it, so shapes look twice as
        // large while their soft edge stays one pixel wide.
        const float pixel = 2.0f / SpriteAtlas::CELL / zoom_;
        for (int y = 0; y < SpriteAtlas::CELL; ++y)
            for (int x = 0; x < SpriteAtlas::CELL; ++x) {
                // Samples at the pixel's centre. Rows run downwards in the buffer while y runs up
                // in the shapes, so y is subtracted from the top edge.
                P p{(static_cast<float>(x) + 0.5f) * pixel - 1 / zoom_,
                    1 / zoom_ - (static_cast<float>(y) + 0.5f) * pixel};
                // Turns distance into coverage: 0.5 on the edge, 1 from half a pixel inside, 0
                // from half a pixel outside. Adding centre_ brings that point of the drawing to
                // the middle of the cell.
                float cov = std::clamp(0.5f - s(p + centre_) / pixel, 0.0f, 1.0f);
                if (cov > 0) blend(&rgba_[static_cast<size_t>(y * SpriteAtlas::CELL + x) * 4], cov);
            }
    }
    std::vector<float>& rgba_;
    // With zoom_ at 1, this start value shows the drawing's -1..1 square exactly as the cell,
    // which PaintCell relies on for its first pass.
    P centre_{0, 0};
    float zoom_ = 1;
};

constexpr Rgb GOLD{1.0f, 0.78f, 0.16f}, GOLD_DARK{0.82f, 0.55f, 0.06f}, GOLD_LIGHT{1.0f, 0.9f, 0.45f};
constexpr Rgb WHITE{1, 1, 1}, DARK{0.16f, 0.16f, 0.2f}, BROWN{0.58f, 0.34f, 0.14f},
    BROWN_LIGHT{0.72f, 0.46f, 0.2f};
constexpr Rgb RED{0.93f, 0.26f, 0.28f}, BLUE{0.25f, 0.55f, 0.98f}, CYAN{0.35f, 0.86f, 1.0f},
    GREY{0.75f, 0.77f, 0.8f};

void Coin(Painter& p) {
    // The light disc of radius 0.8 goes over this one, leaving a dark rim from 0.8 to 0.92.
    p.Fill(Circle({0, 0}, 0.92f), GOLD_DARK);
    p.Fill(Circle({0, 0}, 0.8f), GOLD);
    p.Fill(Ring({0, 0}, 0.6f, 0.07f), GOLD_DARK);
    p.Fill(Box({0, 0}, {0.12f, 0.38f}, 0.1f), GOLD_DARK);
    p.Fill(Circle({-0.35f, 0.42f}, 0.12f), GOLD_LIGHT, 0.8f);
}
void Diamond(Painter& p) {
    p.Fill(Polygon({{-0.92f, 0.3f}, {-0.5f, 0.75f}, {0.5f, 0.75f}, {0.92f, 0.3f}, {0, -0.92f}}),
           {0.2f, 0.62f, 0.9f});
    p.Fill(Polygon({{-0.78f, 0.3f}, {-0.42f, 0.66f}, {0.42f, 0.66f}, {0.78f, 0.3f}}), {0.72f, 0.96f, 1.0f});
    p.Fill(Polygon({{-0.78f, 0.24f}, {0.78f, 0.24f}, {0, -0.78f}}), CYAN);
    p.Fill(Polygon({{-0.28f, 0.24f}, {0.28f, 0.24f}, {0, -0.78f}}), {0.6f, 0.93f, 1.0f});
}
void Key(Painter& p) {
    p.Fill(Ring({-0.5f, 0}, 0.3f, 0.16f), GOLD);
    p.Fill(Box({0.32f, 0}, {0.52f, 0.085f}), GOLD);
    p.Fill(Box({0.62f, -0.2f}, {0.07f, 0.14f}), GOLD);
    p.Fill(Box({0.8f, -0.24f}, {0.05f, 0.18f}), GOLD);
    p.Fill(Ring({-0.5f, 0}, 0.3f, 0.05f), GOLD_DARK, 0.6f);
}
void Lock(Painter& p) {
    // The arch is cut at 0.1 and the two bars carry it down; their half width 0.075 matches half
    // the ring's 0.15. Their lower ends vanish behind the body, whose top is at 0.15, so the body
    // must be filled later.
    p.Fill(Intersect(Ring({0, 0.2f}, 0.4f, 0.15f), Above(0.1f)), GREY);
    p.Fill(Box({-0.4f, 0.05f}, {0.075f, 0.15f}), GREY);
    p.Fill(Box({0.4f, 0.05f}, {0.075f, 0.15f}), GREY);
    p.Fill(Box({0, -0.35f}, {0.65f, 0.5f}, 0.14f), GOLD);
    p.Fill(Circle({0, -0.25f}, 0.13f), DARK);
    p.Fill(Box({0, -0.45f}, {0.05f, 0.16f}), DARK);
}
void Chest(Painter& p) {
    p.Fill(Box({0, -0.28f}, {0.9f, 0.52f}, 0.1f), BROWN);
    p.Fill(Box({0, 0.36f}, {0.9f, 0.32f}, 0.2f), BROWN_LIGHT);
    p.Fill(Box({0, 0.06f}, {0.9f, 0.06f}), GOLD_DARK);
    p.Fill(Box({-0.58f, 0}, {0.08f, 0.78f}), GOLD);
    p.Fill(Box({0.58f, 0}, {0.08f, 0.78f}), GOLD);
    p.Fill(Box({0, 0.02f}, {0.16f, 0.2f}, 0.05f), GOLD);
    p.Fill(Circle({0, 0.04f}, 0.06f), DARK);
}
void Gift(Painter& p) {
    p.Fill(Box({0, -0.3f}, {0.75f, 0.55f}, 0.06f), RED);
    p.Fill(Box({0, 0.32f}, {0.85f, 0.14f}, 0.06f), {0.98f, 0.4f, 0.4f});
    p.Fill(Box({0, -0.15f}, {0.13f, 0.72f}), GOLD);
    p.Fill(Ring({-0.25f, 0.62f}, 0.18f, 0.1f), GOLD);
    p.Fill(Ring({0.25f, 0.62f}, 0.18f, 0.1f), GOLD);
}
void Speed(Painter& p) {
    p.Fill(Polygon({{0.18f, 0.95f},
                    {-0.58f, -0.08f},
                    {-0.06f, -0.08f},
                    {-0.26f, -0.95f},
                    {0.58f, 0.16f},
                    {0.06f, 0.16f}}),
           {1.0f, 0.72f, 0.12f});
    p.Fill(Polygon({{0.1f, 0.7f}, {-0.4f, 0.0f}, {-0.1f, 0.0f}}), {1.0f, 0.92f, 0.5f});
}
void Magnet(Painter& p) {
    // Only the lower half of the ring is kept. The arms start at its cut, y -0.05, and are as wide
    // as the band, 0.34, so the joint does not show.
    p.Fill(Intersect(Ring({0, -0.05f}, 0.5f, 0.34f), Below(-0.05f)), RED);
    p.Fill(Box({-0.5f, 0.25f}, {0.17f, 0.3f}), RED);
    p.Fill(Box({0.5f, 0.25f}, {0.17f, 0.3f}), RED);
    p.Fill(Box({-0.5f, 0.72f}, {0.17f, 0.17f}), GREY);
    p.Fill(Box({0.5f, 0.72f}, {0.17f, 0.17f}), GREY);
}
void Shield(Painter& p) {
    std::vector<P> outline{{0, 0.95f},  {0.82f, 0.62f}, {0.7f, -0.2f},
                           {0, -0.95f}, {-0.7f, -0.2f}, {-0.82f, 0.62f}};
    p.Fill(Polygon(outline), BLUE);
    std::vector<P> inner;
    // Shrinks the outline about the origin and lifts it slightly: the top at 0.95 becomes 0.685.
    for (P v : outline) inner.push_back(v * 0.7f + P{0, 0.02f});
    p.Fill(Polygon(inner), {0.5f, 0.75f, 1.0f});
    // The same inner polygon cut at x 0, so the darker half cannot spill over the border.
    p.Fill(Intersect(Polygon(inner), Right(0)), {0.38f, 0.64f, 1.0f});
}
void StarShape(Painter& p) {
    p.Fill(Star({0, -0.05f}, 0.95f, 0.42f, 5), {1.0f, 0.82f, 0.2f});
}
void Heart(Painter& p) {
    p.Fill(Circle({-0.38f, 0.3f}, 0.42f), RED);
    p.Fill(Circle({0.38f, 0.3f}, 0.42f), RED);
    // The discs meet in the middle, as radius 0.42 exceeds the offset 0.38; the triangle fills in
    // below them down to the point.
    p.Fill(Polygon({{-0.78f, 0.16f}, {0.78f, 0.16f}, {0, -0.85f}}), RED);
}
void Play(Painter& p) {
    p.Fill(Polygon({{-0.5f, 0.75f}, {-0.5f, -0.75f}, {0.8f, 0}}), WHITE);
}
void Pause(Painter& p) {
    p.Fill(Box({-0.35f, 0}, {0.17f, 0.72f}, 0.08f), WHITE);
    p.Fill(Box({0.35f, 0}, {0.17f, 0.72f}, 0.08f), WHITE);
}
void CircleShape(Painter& p) {
    p.Fill(Circle({0, 0}, 0.95f), WHITE);
}
void Rounded(Painter& p) {
    p.Fill(Box({0, 0}, {0.97f, 0.97f}, 0.35f), WHITE);
}
void Speaker(Painter& p) {
    p.Fill(Polygon({{-0.8f, 0.25f},
                    {-0.4f, 0.25f},
                    {0.05f, 0.7f},
                    {0.05f, -0.7f},
                    {-0.4f, -0.25f},
                    {-0.8f, -0.25f}}),
           WHITE);
}
void Sound(Painter& p) {
    Speaker(p);
    // The cut at x 0.25 leaves only an arc on the right, clear of the speaker that ends at 0.05.
    p.Fill(Intersect(Ring({0.05f, 0}, 0.4f, 0.11f), Right(0.25f)), WHITE);
    p.Fill(Intersect(Ring({0.05f, 0}, 0.72f, 0.11f), Right(0.3f)), WHITE);
}
void Mute(Painter& p) {
    Speaker(p);
    p.Fill(Segment({0.35f, 0.35f}, {0.85f, -0.35f}, 0.08f), WHITE);
    p.Fill(Segment({0.35f, -0.35f}, {0.85f, 0.35f}, 0.08f), WHITE);
}
void Music(Painter& p) {
    p.Fill(Circle({-0.35f, -0.55f}, 0.28f), WHITE);
    p.Fill(Box({-0.1f, 0.15f}, {0.07f, 0.72f}), WHITE);
    p.Fill(Polygon({{-0.03f, 0.87f}, {0.6f, 0.55f}, {0.6f, 0.3f}, {-0.03f, 0.6f}}), WHITE);
}
void Vibration(Painter& p) {
    p.Fill(Box({0, 0}, {0.32f, 0.7f}, 0.12f), WHITE);
    p.Erase(Box({0, 0.04f}, {0.22f, 0.52f}, 0.04f));
    for (float s : {-1.0f, 1.0f}) {
        p.Fill(Segment({s * 0.55f, 0.45f}, {s * 0.7f, 0.2f}, 0.06f), WHITE);
        p.Fill(Segment({s * 0.7f, 0.2f}, {s * 0.55f, -0.05f}, 0.06f), WHITE);
        p.Fill(Segment({s * 0.55f, -0.05f}, {s * 0.7f, -0.3f}, 0.06f), WHITE);
    }
}
void Trophy(Painter& p) {
    p.Fill(Polygon({{-0.6f, 0.8f},
                    {0.6f, 0.8f},
                    {0.45f, 0.05f},
                    {0.12f, -0.15f},
                    {-0.12f, -0.15f},
                    {-0.45f, 0.05f}}),
           GOLD);
    p.Fill(Ring({-0.6f, 0.45f}, 0.25f, 0.1f), GOLD);
    p.Fill(Ring({0.6f, 0.45f}, 0.25f, 0.1f), GOLD);
    p.Fill(Box({0, -0.42f}, {0.1f, 0.28f}), GOLD);
    p.Fill(Box({0, -0.78f}, {0.45f, 0.12f}, 0.04f), GOLD_DARK);
}
void Share(Painter& p) {
    p.Fill(Segment({-0.5f, 0}, {0.5f, 0.55f}, 0.08f), WHITE);
    p.Fill(Segment({-0.5f, 0}, {0.5f, -0.55f}, 0.08f), WHITE);
    p.Fill(Circle({-0.5f, 0}, 0.26f), WHITE);
    p.Fill(Circle({0.5f, 0.55f}, 0.26f), WHITE);
    p.Fill(Circle({0.5f, -0.55f}, 0.26f), WHITE);
}
void Gear(Painter& p) {
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn per tooth. The teeth start at 0.45, inside the 0.62 disc filled
        // afterwards, so they join it without gaps.
        float a = 0.785398f * static_cast<float>(i);
        p.Fill(Segment({std::cos(a) * 0.45f, std::sin(a) * 0.45f}, {std::cos(a) * 0.8f, std::sin(a) * 0.8f},
                       0.14f),
               WHITE);
    }
    p.Fill(Circle({0, 0}, 0.62f), WHITE);
    // The hole has to be real transparency, not a dark fill: FinishIcon grows its outline from
    // alpha and so rims the hole too.
    p.Erase(Circle({0, 0}, 0.26f));
}
void Close(Painter& p) {
    p.Fill(Segment({-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f), WHITE);
    p.Fill(Segment({-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f), WHITE);
}
void Plus(Painter& p) {
    p.Fill(Box({0, 0}, {0.7f, 0.15f}, 0.1f), WHITE);
    p.Fill(Box({0, 0}, {0.15f, 0.7f}, 0.1f), WHITE);
}
void ArrowLeft(Painter& p) {
    p.Fill(Segment({-0.55f, 0}, {0.15f, 0.65f}, 0.13f), WHITE);
    p.Fill(Segment({-0.55f, 0}, {0.15f, -0.65f}, 0.13f), WHITE);
    p.Fill(Segment({-0.5f, 0}, {0.7f, 0}, 0.13f), WHITE);
}
void ArrowRight(Painter& p) {
    p.Fill(Segment({0.55f, 0}, {-0.15f, 0.65f}, 0.13f), WHITE);
    p.Fill(Segment({0.55f, 0}, {-0.15f, -0.65f}, 0.13f), WHITE);
    p.Fill(Segment({0.5f, 0}, {-0.7f, 0}, 0.13f), WHITE);
}
void Check(Painter& p) {
    p.Fill(Segment({-0.6f, 0.05f}, {-0.15f, -0.45f}, 0.14f), WHITE);
    p.Fill(Segment({-0.15f, -0.45f}, {0.65f, 0.55f}, 0.14f), WHITE);
}
void Home(Painter& p) {
    p.Fill(Polygon({{0, 0.85f}, {0.85f, 0.05f}, {-0.85f, 0.05f}}), WHITE);
    p.Fill(Box({0, -0.38f}, {0.55f, 0.45f}), WHITE);
    p.Erase(Box({0, -0.5f}, {0.15f, 0.33f}));
}
void Sunburst(Painter& p) {
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart, each 0.12 radians to either side, about 14 degrees in all,
        // which leaves gaps a little wider than the rays. At length 1.4 they run past the cell's
        // edges and are cropped there.
        float a = 0.523599f * static_cast<float>(i), w = 0.12f;
        p.Fill(Polygon({{0, 0},
                        {std::cos(a - w) * 1.4f, std::sin(a - w) * 1.4f},
                        {std::cos(a + w) * 1.4f, std::sin(a + w) * 1.4f}}),
               {1.0f, 0.95f, 0.7f}, 0.55f);
    }
    p.Fill(Circle({0, 0}, 0.3f), {1.0f, 0.97f, 0.8f}, 0.5f);
}
void Video(Painter& p) {
    p.Fill(Box({-0.12f, 0}, {0.62f, 0.45f}, 0.12f), WHITE);
    p.Fill(Polygon({{0.45f, 0.1f}, {0.9f, 0.4f}, {0.9f, -0.4f}, {0.45f, -0.1f}}), WHITE);
    p.Erase(Polygon({{-0.3f, 0.22f}, {-0.3f, -0.22f}, {0.08f, 0}}));
}
void Person(Painter& p) {
    p.Fill(Circle({0, 0.45f}, 0.3f), WHITE);
    // The shoulders reach up to 0.13 and the head down to 0.15. That gap is about a pixel in a
    // 128-pixel cell, so the outline closes it into a dark line.
    p.Fill(Intersect(Circle({0, -0.55f}, 0.68f), Above(-0.85f)), WHITE);
}
void Plain(Painter& p) {
    // The box reaches 2 where the cell ends at 1, so no soft edge falls inside and each pixel is
    // opaque white.
    p.Fill(Box({0, 0}, {2, 2}), WHITE);
}
// A hand pointing up with its forefinger, a tap's ring at the fingertip: "tap here".
void Finger(Painter& p) {
    // Painted first so that the finger covers the lower part of the ring.
    p.Fill(Ring({-0.12f, 0.62f}, 0.3f, 0.08f), WHITE, 0.7f);
    p.Fill(Segment({-0.12f, 0.6f}, {-0.12f, -0.1f}, 0.15f), WHITE);
    for (float x : {0.18f, 0.44f}) p.Fill(Segment({x, 0.02f}, {x, -0.2f}, 0.14f), WHITE);
    p.Fill(Segment({-0.42f, -0.08f}, {-0.3f, -0.4f}, 0.13f), WHITE);  // the thumb
    p.Fill(Box({0.12f, -0.5f}, {0.42f, 0.36f}, 0.2f), WHITE);
}

void Shop(Painter& p) {
    p.Fill(Intersect(Ring({0, 0.32f}, 0.34f, 0.13f), Above(0.3f)), WHITE);
    p.Fill(Polygon({{-0.78f, 0.3f}, {0.78f, 0.3f}, {0.66f, -0.85f}, {-0.66f, -0.85f}}), WHITE);
    p.Erase(Circle({-0.34f, 0.08f}, 0.08f));
    p.Erase(Circle({0.34f, 0.08f}, 0.08f));
}
// Colour-blind shapes: a circle, a square and a triangle.
void Shapes(Painter& p) {
    p.Fill(Circle({-0.45f, 0.4f}, 0.38f), WHITE);
    p.Fill(Box({0.45f, 0.4f}, {0.34f, 0.34f}, 0.06f), WHITE);
    p.Fill(Polygon({{0, -0.05f}, {0.5f, -0.9f}, {-0.5f, -0.9f}}), WHITE);
}

// One row of the DRAWINGS table. The name is both what Resolve returns and what Find searches for.
struct Drawing {
    const char* name;
    // Called twice for an icon, with different frames, so it must draw the same shapes each time
    // and not depend on the frame.
    void (*paint)(Painter&);
    bool icon = true;  // one of the icon family (outlined, shaded, fitted to the grid)
};

// Every icon is drawn to one grid and one finish, so that coin, gear and trophy read as a set:
// its longer side spans the same share of the cell, a dark outline of one weight runs round it and
// a light from above shades it, lighter at the top and darker at the bottom.
constexpr float ICON_SPAN = 1.56f;           // of the cell's 2 units, before the outline
// A radius in pixels that does not follow CELL. At 128 pixels an icon's longer side takes about
// 100, leaving 14 at either end, so 6 of outline still leaves 8 clear; a larger span or radius
// eats into that.
constexpr int OUTLINE_PX = 6;                // at the 128-pixel cell
constexpr Rgb OUTLINE{0.07f, 0.09f, 0.16f};  // the outline's colour
constexpr float SHADE_TOP = 1.1f, SHADE_BOTTOM = 0.8f;

// Where the painted pixels lie (alpha above a trace), in cell units; false for an empty cell.
bool PaintedBounds(const std::vector<float>& rgba, P& lo, P& hi) {
    const int n = SpriteAtlas::CELL;
    // Starts inside out, so the first painted pixel sets all four limits and x1 stays -1 when
    // there is none.
    int x0 = n, y0 = n, x1 = -1, y1 = -1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (rgba[static_cast<size_t>(y * n + x) * 4 + 3] > 0.05f) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return false;
    const float k = 2.0f / static_cast<float>(n);
    // The larger row number is the lower y, hence y1 in lo. The +1 takes the far side of the last
    // pixel: with n 128, columns 32 to 95 give -0.5 to 0.5.
    lo = {static_cast<float>(x0) * k - 1, 1 - static_cast<float>(y1 + 1) * k};
    hi = {static_cast<float>(x1 + 1) * k - 1, 1 - static_cast<float>(y0) * k};
    return true;
}

// The icon's finish: shaded from above, then laid over its outline (its coverage grown by a disc).
void FinishIcon(std::vector<float>& rgba) {
    const int n = SpriteAtlas::CELL;
    // The grown alpha needs a buffer of its own; written back into rgba, it would be read again by
    // later pixels and keep growing.
    std::vector<float> outline(static_cast<size_t>(n) * n, 0.0f);
    std::vector<std::pair<int, int>> disc;
    // Offsets within the radius, worked out once for all pixels; radius 6 gives 113 of them.
    for (int dy = -OUTLINE_PX; dy <= OUTLINE_PX; ++dy)
        for (int dx = -OUTLINE_PX; dx <= OUTLINE_PX; ++dx)
            if (dx * dx + dy * dy <= OUTLINE_PX * OUTLINE_PX) disc.emplace_back(dx, dy);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float a = 0;
            for (auto [dx, dy] : disc) {
                int sx = x + dx, sy = y + dy;
                // Outside the cell counts as transparent, so the outline is simply cut at the
                // border.
                if (sx < 0 || sy < 0 || sx >= n || sy >= n) continue;
                a = std::max(a, rgba[static_cast<size_t>(sy * n + sx) * 4 + 3]);
                // Full coverage cannot be exceeded, so the rest of the disc need not be read.
                if (a >= 1) break;
            }
            outline[static_cast<size_t>(y * n + x)] = a;
        }
    for (int y = 0; y < n; ++y) {
        // Runs from 1.1 in the top row to 0.8 in the bottom one and passes 1 a third of the way
        // down. It follows the cell's height, not the icon's.
        float shade =
            SHADE_TOP + (SHADE_BOTTOM - SHADE_TOP) * static_cast<float>(y) / static_cast<float>(n - 1);
        for (int x = 0; x < n; ++x) {
            float* px = &rgba[static_cast<size_t>(y * n + x) * 4];
            // The old alpha is kept in a because it also caps the shaded colour: an opaque channel
            // of 1.0 times 1.1 is held at 1.0, as a premultiplied channel may not exceed its
            // alpha.
            float o = outline[static_cast<size_t>(y * n + x)], a = px[3];
            // Premultiplied: the shaded icon over the outline.
            for (int k = 0; k < 3; ++k) px[k] = std::min(px[k] * shade, a);
            // The outline shows only where the icon does not cover. At an icon edge with a 0.5 and
            // o 1 the alpha comes to 1, so no see-through seam is left between the two.
            px[0] += OUTLINE.r * o * (1 - a);
            px[1] += OUTLINE.g * o * (1 - a);
            px[2] += OUTLINE.b * o * (1 - a);
            px[3] = a + o * (1 - a);
        }
    }
}

// Paints a drawing into a cleared cell; an icon is painted once to find its size, then again
// fitted to the grid, and finished.
void PaintCell(const Drawing& d, std::vector<float>& cell) {
    // The caller reuses one buffer for many drawings, so the previous picture has to go first.
    std::fill(cell.begin(), cell.end(), 0.0f);
    Painter painter(cell);
    d.paint(painter);
    P lo, hi;
    // A drawing that is not an icon is kept as first painted. An icon that painted nothing also
    // stops here, which keeps a zero span from being divided by; lo and hi are set only when
    // PaintedBounds returns true.
    if (!d.icon || !PaintedBounds(cell, lo, hi)) return;
    // Scaling by the longer side keeps the proportions. The first pass measures only what fell
    // inside the cell, so an icon's shapes should stay within -1..1.
    float span = std::max(hi.x - lo.x, hi.y - lo.y);
    std::fill(cell.begin(), cell.end(), 0.0f);
    // The coin spans about 1.84, so it is drawn at 1.56 / 1.84, roughly 0.85. Painting again
    // rather than resizing the pixels keeps the edges sharp.
    painter.Frame((lo + hi) * 0.5f, ICON_SPAN / span);
    d.paint(painter);
    // Comes after the fitting, so the outline has the same weight in pixels whatever the zoom was.
    FinishIcon(cell);
}
// The order is the order of the cells; "plain" first.
constexpr Drawing DRAWINGS[] = {
    {"plain", Plain, false},
    {"rounded", Rounded, false},
    {"coin", Coin},
    {"diamond", Diamond},
    {"key", Key},
    {"lock", Lock},
    {"chest", Chest},
    {"gift", Gift},
    {"speed", Speed},
    {"magnet", Magnet},
    {"shield", Shield},
    {"star", StarShape},
    {"heart", Heart},
    {"play", Play},
    {"pause", Pause},
    {"circle", CircleShape, false},
    {"sound", Sound},
    {"mute", Mute},
    {"music", Music},
    {"vibration", Vibration},
    {"trophy", Trophy},
    {"share", Share},
    {"gear", Gear},
    {"close", Close},
    {"plus", Plus},
    {"back", ArrowLeft},
    {"next", ArrowRight},
    {"check", Check},
    {"home", Home},
    {"sunburst", Sunburst, false},
    {"video", Video},
    {"person", Person},
    {"shop", Shop},
    {"shapes", Shapes},
    {"finger", Finger},
};

// Words that name a drawing inside a longer sprite name, tried in this order (the longer or
// more particular word first: "player" before "play", "start" before "star", "chest" before "gold").
constexpr std::pair<const char*, const char*> WORDS[] = {
    {"sunburst", "sunburst"}, {"sunray", "sunburst"}, {"rays", "sunburst"},    {"chest", "chest"},
    {"gift", "gift"},         {"unlock", "lock"},     {"lock", "lock"},        {"key", "key"},
    {"coin", "coin"},         {"gold", "coin"},       {"diamond", "diamond"},  {"gem", "diamond"},
    {"speed", "speed"},       {"boost", "speed"},     {"bolt", "speed"},       {"lightning", "speed"},
    {"magnet", "magnet"},     {"shield", "shield"},   {"player", "person"},    {"character", "person"},
    {"person", "person"},     {"start", "play"},      {"play", "play"},        {"pause", "pause"},
    {"star", "star"},         {"heart", "heart"},     {"life", "heart"},       {"mute", "mute"},
    {"soundoff", "mute"},     {"sound", "sound"},     {"speaker", "sound"},    {"volume", "sound"},
    {"music", "music"},       {"note", "music"},      {"vibrat", "vibration"}, {"trophy", "trophy"},
    {"leader", "trophy"},     {"rank", "trophy"},     {"share", "share"},      {"setting", "gear"},
    {"gear", "gear"},         {"option", "gear"},     {"close", "close"},      {"cross", "close"},
    {"exit", "close"},        {"plus", "plus"},       {"back", "back"},        {"prev", "back"},
    {"left", "back"},         {"next", "next"},       {"right", "next"},       {"arrow", "next"},
    {"check", "check"},       {"home", "home"},       {"shop", "shop"},        {"shapes", "shapes"},
    {"video", "video"},       {"advert", "video"},    {"watch", "video"},      {"circle", "circle"},
    {"dot", "circle"},        {"finger", "finger"},   {"hand", "finger"},
};

}  // namespace

// Tries an exact drawing name, then the words, then settles for "rounded". "Btn_SoundOff" becomes
// "btnsoundoff" and gives "mute", since "soundoff" stands before "sound" in WORDS.
std::string SpriteAtlas::Resolve(std::string_view spriteName) {
    // Only a truly empty name gives "plain"; one made of punctuation alone, such as "--", ends as
    // "rounded".
    if (spriteName.empty()) return "plain";
    std::string s;
    // Drops separators and case, so words match across them. The cast is needed because a negative
    // char is not a valid argument for these functions.
    for (char c : spriteName)
        if (std::isalnum(static_cast<unsigned char>(c)))
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Goes before the words because "plain" has no entry there and would otherwise end as
    // "rounded".
    for (const Drawing& d : DRAWINGS)
        if (s == d.name) return d.name;
    // The first entry found anywhere in the name wins, even inside another word: "display" gives
    // "play". The second string of an entry must be a name in DRAWINGS, or Find falls back to the
    // first rectangle.
    for (auto [word, drawing] : WORDS)
        if (s.find(word) != std::string::npos) return drawing;
    return "rounded";
}

std::vector<std::string> SpriteAtlas::Drawings() {
    std::vector<std::string> v;
    for (const Drawing& d : DRAWINGS) v.emplace_back(d.name);
    return v;
}

SpriteAtlas SpriteAtlas::Build() {
    // Adding a drawing beyond the square grid stops the build here instead of writing past the
    // sheet.
    static_assert(std::size(DRAWINGS) <= COLUMNS * COLUMNS);
    SpriteAtlas atlas;
    // Sized before any worker starts and not resized while they write, as they hold addresses into
    // it. Cells without a drawing stay transparent.
    atlas.pixels_.assign(static_cast<size_t>(SIZE) * SIZE * 4, 0);
    // Each worker paints every fourth cell: cells do not overlap, so no locking is needed.
    auto paint = [&atlas](size_t first, size_t step) {
        // Each worker has its own scratch cell, so only the finished sheet is shared.
        std::vector<float> cell(static_cast<size_t>(CELL) * CELL * 4);
        for (size_t i = first; i < std::size(DRAWINGS); i += step) {
            PaintCell(DRAWINGS[i], cell);
            // Cells fill the sheet row by row; the rectangles below repeat this sum, and the two
            // must agree.
            int cx = static_cast<int>(i) % COLUMNS, cy = static_cast<int>(i) / COLUMNS;
            for (int y = 0; y < CELL; ++y)
                for (int x = 0; x < CELL; ++x) {
                    const float* src = &cell[static_cast<size_t>(y * CELL + x) * 4];
                    uint8_t* dst = &atlas.pixels_[(static_cast<size_t>(cy * CELL + y) * SIZE +
                                                   static_cast<size_t>(cx * CELL + x)) *
                                                  4];
                    // The painter works premultiplied, as the texture is kept.
                    for (int k = 0; k < 4; ++k)
                        dst[k] = static_cast<uint8_t>(std::lround(std::clamp(src[k], 0.0f, 1.0f) * 255));
                }
        }
    };
#if defined(__EMSCRIPTEN__)
    const size_t workers = 1;  // the page has no threads to paint on
#else
    const size_t workers = 4;
#endif
    // Declared after atlas and so destroyed before it: if something throws, the futures wait for
    // their workers while the pixels still exist.
    std::vector<std::future<void>> jobs;
    // Starts at 1 because the calling thread takes share 0 itself. With one worker nothing is
    // launched and that share is the whole table.
    for (size_t w = 1; w < workers; ++w) jobs.push_back(std::async(std::launch::async, paint, w, workers));
    paint(0, workers);
    // Waits for each worker and passes on an exception it threw. The mip chain reads the pixels,
    // so it must not be made before this.
    for (auto& j : jobs) j.get();
    for (size_t i = 0; i < std::size(DRAWINGS); ++i) {
        int cx = static_cast<int>(i) % COLUMNS, cy = static_cast<int>(i) / COLUMNS;
        // Half a texel in, so linear filtering never reaches the neighbouring cell.
        float h = 0.5f / SIZE;
        // Edges as fractions of the sheet, low x and y first, then high x and y. Pushed in table
        // order, which puts "plain" at the front for Find.
        atlas.rects_.push_back(
            {DRAWINGS[i].name,
             {static_cast<float>(cx * CELL) / SIZE + h, static_cast<float>(cy * CELL) / SIZE + h,
              static_cast<float>((cx + 1) * CELL) / SIZE - h,
              static_cast<float>((cy + 1) * CELL) / SIZE - h}});
    }
    atlas.mips_ = MakeMipChain(atlas.pixels_, SIZE, SIZE, 4, 3);
    return atlas;
}

// Resolves the name and scans the list on each call, building strings on the way, so a caller
// drawing often may want to keep the result.
SpriteRect SpriteAtlas::Find(std::string_view spriteName) const {
    std::string drawing = Resolve(spriteName);
    for (auto& [name, rect] : rects_)
        if (name == drawing) return rect;
    // Reached when the resolved name has no rectangle, as in an atlas that did not come from
    // Build; with an empty list the answer is a default rectangle.
    return rects_.empty() ? SpriteRect{} : rects_.front().second;
}

}  // namespace frontend
