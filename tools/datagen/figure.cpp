/*
 * Turns a pose into a drawn fighter, in full colour or as one of the matching layers. drawFigure
 * first solves the pose into joint positions, then sets up the placement, mirroring and spin, and
 * paints the body parts from far to near. The parts name materials instead of colours, and Painter
 * translates these for the chosen layer, so the same geometry yields pictures that line up.
 * headCentre uses the same solver to tell where the head ends up without drawing anything.
 * Coordinates are cell pixels with y pointing down.
 */
#include "figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui_draw.h"

namespace datagen {

namespace {

constexpr double PI = 3.14159265358979323846;
double rad(double deg) { return deg * PI / 180.0; }

// Bone lengths and widths of the figure, in cell pixels.
constexpr double SPINE = 42, SHOULDER_UP = 38.5, NECK_LOW = 39, NECK_TOP = 47, HEAD_R = 11;
// The sums limit the reach: a leg spans at most 58 pixels and an arm 44. Pose targets beyond that
// are pulled in by solveLimb.
constexpr double THIGH = 30, SHIN = 28, UPPER_ARM = 21, FOREARM = 23;
// The trousers and sleeves are wider than the skin beneath them, so painting cloth after skin
// hides the limb up to the hem or cuff.
constexpr double THIGH_W = 14, TROUSER_SHIN_W = 12, SHIN_W = 8.5;
constexpr double SLEEVE_W = 11, FOREARM_W = 7.5, NECK_W = 8;

Vec add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec mul(Vec a, double k) { return {a.x * k, a.y * k}; }
Vec lerp(Vec a, Vec b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
double len(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// With y pointing down a positive angle turns clockwise on the picture, the same sense as
// cairo_rotate. headCentre relies on that match.
Vec rot(Vec a, double deg) {
    const double c = std::cos(rad(deg)), s = std::sin(rad(deg));
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

// Two-bone inverse kinematics: the middle joint on the bend side (+1 knees, -1 elbows).
// A target out of reach straightens the limb towards it.
// bend 0 picks the elbow's side: the lower one in the body's frame, else the one behind
// (in profile) or the outer one (facing the viewer, `side` +1 for the near arm, -1 the far).
void solveLimb(Vec root, Vec target, double l1, double l2, double bend, Vec& mid, Vec& end, Vec up = {0, -1},
               Vec fwd = {1, 0}, double view = 0, double side = 0) {
    Vec d = sub(target, root);
    double dist = len(d);
    // When target and root coincide there is no direction to normalise, so the limb points
    // straight down.
    Vec dir = dist > 1e-6 ? mul(d, 1.0 / dist) : Vec{0, 1};
    // The two bones and this distance must form a triangle. For an arm the range is 2.5 to 43.99,
    // which also keeps the division below away from zero.
    dist = std::clamp(dist, std::fabs(l1 - l2) + 0.5, l1 + l2 - 0.01);
    // The end is the reachable point, not the requested one, so callers must go on with `end`
    // rather than the pose's target.
    end = add(root, mul(dir, dist));
    // The law of cosines gives the joint's foot on the line from root to end. For an arm at
    // distance 40 it is (441 - 529 + 1600) / 80 = 18.9, and the joint then sits about 9.15 to the
    // side.
    const double along = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
    // Rounding can push the difference slightly below zero for a nearly straight limb, and the
    // square root would then give NaN.
    const double h = std::sqrt(std::max(0.0, l1 * l1 - along * along));
    // For a limb hanging straight down this points to positive x, so a bend of +1 puts a knee in
    // front.
    Vec perp{dir.y, -dir.x};
    if (bend == 0) {
        // In profile the weight is -0.35, which favours the elbow behind the body. Facing the
        // viewer it is +0.6 or -0.6 by side, which pushes each elbow outwards.
        const double fwdWeight = -0.35 * (1 - view) + 0.6 * view * side;
        auto score = [&](Vec e) {
            return -(e.x * up.x + e.y * up.y) + fwdWeight * (e.x * fwd.x + e.y * fwd.y);
        };
        // A tie goes to +1. For an upright figure in profile with a hanging arm, the forward side
        // scores -0.35 and the back +0.35, so the bend becomes -1.
        bend = score(perp) >= score(mul(perp, -1)) ? 1 : -1;
    }
    mid = add(add(root, mul(dir, along)), mul(perp, h * bend));
}

// The solved skeleton of one pose.
struct Skeleton {
    // Joints are held before mirroring, spin and style scaling; drawFigure leaves those to cairo's
    // matrix. The ankles and hands are the solved ends, which can differ from the pose's targets.
    Vec up, fwd;  // spine axes
    Vec pelvis, shoulderNear, shoulderFar, hipNear, hipFar, neckLow, neckTop, head;
    Vec elbowNear, elbowFar, handNear, handFar, kneeNear, kneeFar, ankleNear, ankleFar;
    double footNear = 0, footFar = 0;  // foot direction angles in degrees
    double headAngle = 0;
};

// A flat foot lies level once the ankle is at y 125 or lower. Otherwise the foot stands at right
// angles to the shin, plus flex: a shin pointing straight down gives 0 degrees, one kicked
// straight forward gives -90, toes up.
double footAngle(Vec knee, Vec ankle, double flex, bool flat) {
    if (flat && ankle.y >= 125) return 0;
    Vec shin = sub(ankle, knee);
    Vec foot{shin.y, -shin.x};
    return std::atan2(foot.y, foot.x) * 180.0 / PI + flex;
}

// Builds the spine axes first, hangs shoulders, hips and head on them, and then solves the limbs.
// The foot angles come last because they need the solved knees and ankles.
Skeleton solve(const Pose& p) {
    Skeleton s;
    // A lean of 0 gives up = (0, -1) and forward = (1, 0). Positive values tip the body forward,
    // and at 90 degrees up becomes (1, 0).
    s.up = {std::sin(rad(p.lean)), -std::cos(rad(p.lean))};
    s.fwd = {std::cos(rad(p.lean)), std::sin(rad(p.lean))};
    s.pelvis = p.pelvis;
    // Places a point f pixels forward and u pixels up from the pelvis along the leaning spine.
    auto at = [&](double f, double u) { return add(p.pelvis, add(mul(s.fwd, f), mul(s.up, u))); };
    // View runs from 0 in profile to 1 facing the viewer and spreads the pairs apart. The
    // shoulders are 3 pixels apart at 0 (+1 and -2) and 31 at 1 (+15 and -16).
    const double sw = 14 * p.view, hw = 7 * p.view;
    s.shoulderNear = at(1 + sw, SHOULDER_UP);
    s.shoulderFar = at(-2 - sw, SHOULDER_UP);
    s.hipNear = at(1 + hw, 0);
    s.hipFar = at(-1 - hw, 0);
    s.neckLow = at(0.5, NECK_LOW);
    s.neckTop = at(1, NECK_TOP);
    s.headAngle = p.lean + p.headTilt;
    Vec hd{std::sin(rad(s.headAngle)), -std::cos(rad(s.headAngle))};
    // The tilt pivots just below the top of the neck, so the head stays attached at any angle.
    // Without tilt its centre lies 46 + 10 = 56 above the pelvis.
    s.head = add(at(1, NECK_TOP - 1), mul(hd, HEAD_R - 1));
    // Bend 0 lets solveLimb choose the elbow's side, which is why the arms pass the spine axes and
    // the view. The legs give a fixed bend and need none of these.
    solveLimb(s.shoulderNear, p.handNear, UPPER_ARM, FOREARM, 0, s.elbowNear, s.handNear, s.up, s.fwd,
              p.view, 1);
    solveLimb(s.shoulderFar, p.handFar, UPPER_ARM, FOREARM, 0, s.elbowFar, s.handFar, s.up, s.fwd, p.view,
              -1);
    solveLimb(s.hipNear, p.footNear, THIGH, SHIN, 1, s.kneeNear, s.ankleNear);
    // Facing the viewer both knees point outwards.
    solveLimb(s.hipFar, p.footFar, THIGH, SHIN, p.view > 0.5 ? -1 : 1, s.kneeFar, s.ankleFar);
    s.footNear = footAngle(s.kneeNear, s.ankleNear, p.flexNear, p.flatNear);
    s.footFar = footAngle(s.kneeFar, s.ankleFar, p.flexFar, p.flatFar);
    return s;
}

// What a surface is made of, not its colour. The Shade variants also serve for the far limbs,
// which sets them back behind the near ones.
enum class Mat { Outline, Skin, SkinShade, Hair, Gi, GiShade, GiLine, Belt, BeltShade, Eye, Light };

// Sets colours and operators per layer, so one drawing routine makes all four pictures.
class Painter {
public:
    // Holds the style by reference and the context as a borrowed pointer, so both must outlive the
    // painter.
    Painter(cairo_t* cr, const FigureStyle& st, Layer layer, bool detail)
        : cr_(cr), st_(st), layer_(layer), detail_(detail) {}

    bool detail() const { return detail_; }
    double outline() const { return detail_ ? 1.6 : 2.0; }
    cairo_t* cr() const { return cr_; }

    // Painting consumes the path unless `preserve` is set, which lets an outline, a fill and a
    // clip share one path.
    void fill(Mat m, bool preserve = false) {
        apply(m);
        preserve ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    }
    void stroke(Mat m, double width, bool preserve = false) {
        apply(m);
        cairo_set_line_width(cr_, width);
        preserve ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
    }

private:
    void apply(Mat m) {
        // A previous material may have left the CLEAR operator set, so each call starts again from
        // OVER.
        cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
        const bool gi = m == Mat::Gi || m == Mat::GiShade || m == Mat::GiLine;
        const bool belt = m == Mat::Belt || m == Mat::BeltShade;
        switch (layer_) {
            // The pick image is a flat blue silhouette, outlines included. drawStrikes later
            // recolours parts of it.
            case Layer::Pick:
                setRgba(cr_, 0, 0, 255);
                return;
            case Layer::Gi:
            case Layer::Belt:
                // Painting full transparency with OVER changes nothing. Erasing here would cut the
                // highlight's shape out of the cloth below it.
                if (m == Mat::Light) {  // highlights belong to the sheet only
                    setRgba(cr_, 0, 0, 0, 0);
                    return;
                }
                // Materials outside the layer erase what they cover, so an arm in front of the
                // jacket leaves a matching hole in the cloth layer. With a dark gi both layers
                // stay empty. These layers need a surface of their own, as this would erase other
                // drawings too.
                if (st_.darkGi || !(layer_ == Layer::Gi ? gi : belt)) {
                    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
                    return;
                }
                if (layer_ == Layer::Gi) {
                    // Lit cloth near white so that the tint shows at full strength.
                    const int g = m == Mat::Gi ? 250 : m == Mat::GiShade ? 204 : 150;
                    setRgba(cr_, g, g, g);
                } else {
                    // The belt layer holds two greys for the main surface and its shade, leaving
                    // the actual colour to the tint.
                    const int g = m == Mat::Belt ? 246 : 196;
                    setRgba(cr_, g, g, g);
                }
                return;
            case Layer::Sheet:
                break;
        }
        switch (m) {
            case Mat::Outline:
                setRgba(cr_, 36, 28, 32);
                break;
            case Mat::Skin:
                setRgba(cr_, 232, 184, 146);
                break;
            case Mat::SkinShade:
                setRgba(cr_, 198, 146, 110);
                break;
            case Mat::Hair:
                setRgba(cr_, st_.hairR, st_.hairG, st_.hairB);
                break;
            case Mat::Eye:
                setRgba(cr_, 30, 20, 22);
                break;
            case Mat::Light:
                setRgba(cr_, 255, 255, 255, 90);
                break;
            case Mat::Gi:
                st_.darkGi ? setRgba(cr_, 64, 64, 78) : setRgba(cr_, st_.gi, st_.gi, st_.gi);
                break;
            case Mat::GiShade:
                st_.darkGi ? setRgba(cr_, 44, 44, 56) : setRgba(cr_, st_.giShade, st_.giShade, st_.giShade);
                break;
            case Mat::GiLine:
                // Seams are derived from the shade so that they stay darker than it: a giShade of
                // 180 gives 128, 128, 130.
                st_.darkGi ? setRgba(cr_, 26, 26, 34)
                           : setRgba(cr_, st_.giShade - 52, st_.giShade - 52, st_.giShade - 50);
                break;
            case Mat::Belt:
                setRgba(cr_, st_.belt, st_.belt, st_.belt);
                break;
            case Mat::BeltShade:
                setRgba(cr_, st_.beltShade, st_.beltShade, st_.beltShade);
                break;
        }
    }

    cairo_t* cr_;
    const FigureStyle& st_;
    Layer layer_;
    bool detail_;
};

// Each call starts a new sub-path without dropping the current one, so several lines can be
// collected and stroked together.
void polyline(cairo_t* cr, std::initializer_list<Vec> pts) {
    bool first = true;
    for (Vec v : pts) {
        first ? cairo_move_to(cr, v.x, v.y) : cairo_line_to(cr, v.x, v.y);
        first = false;
    }
}

// A closed smooth curve through the points (Catmull-Rom turned into Bezier segments).
void smoothClosed(cairo_t* cr, const std::vector<Vec>& p) {
    // The list must not be empty. Indexes wrap around, and adding n before subtracting 1 keeps the
    // unsigned index from underflowing at i = 0.
    const size_t n = p.size();
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        Vec p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
        // A Catmull-Rom tangent is half the distance between the neighbours and a Bezier handle a
        // third of the tangent, hence 1/6. Neighbours at x 0 and 12 around a point at 6 put its
        // handle at 8.
        Vec c1 = add(p1, mul(sub(p2, p0), 1.0 / 6)), c2 = sub(p2, mul(sub(p3, p1), 1.0 / 6));
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// Round caps turn thick strokes into capsule-shaped limbs that meet smoothly at the joints. The
// setting stays on the context for all body parts.
void setRound(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// Builds the path of a fist or open hand at `hand`, pointing from `elbow`.
void handPath(cairo_t* cr, Vec elbow, Vec hand, bool open, double grow) {
    // `grow` widens the shape on each side for the outline. Only the path is built here; restoring
    // the matrix keeps the path but not the rotation or scale, so later strokes keep an even
    // width.
    Vec d = sub(hand, elbow);
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, std::atan2(d.y, d.x));
    if (open) {
        cairo_translate(cr, 1, 0);
        cairo_scale(cr, 6.5 + grow, 3.6 + grow);
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    } else {
        // The fist is 10 by 9.5, shifted half a pixel towards the fingers. With grow 1.6 it
        // becomes 13.2 by 12.7 about the same centre.
        const double w = 10 + 2 * grow, h = 9.5 + 2 * grow, r = 3 + grow, x = -w / 2 + 0.5, y = -h / 2;
        roundRect(cr, x, y, w, h, r);
    }
    cairo_restore(cr);
}

// Builds the path of a bare foot at `ankle` pointing along `angle` (sole on the clockwise side).
void footPath(cairo_t* cr, Vec ankle, double angle, double grow) {
    // At angle 0 the toes point to positive x, up to 14 from the ankle, the heel reaches back to
    // -6 and the sole lies at y 6.
    cairo_save(cr);
    cairo_translate(cr, ankle.x, ankle.y);
    cairo_rotate(cr, rad(angle));
    const double g = grow;
    smoothClosed(cr, {{-4 - g, -3 - g},
                      {2, -3.5 - g},
                      {9, 0 - g},
                      {14 + g, 2.5},
                      {13 + g, 6 + g},
                      {4, 6 + g},
                      {-5 - g, 6 + g},
                      {-6 - g, 2}});
    cairo_restore(cr);
}

void drawArm(Painter& pt, Vec shoulder, Vec elbow, Vec hand, bool far, bool open) {
    cairo_t* cr = pt.cr();
    const double ol = pt.outline();
    // The sleeve ends 45 percent of the way down the forearm and leaves the rest bare.
    const Vec cuff = lerp(elbow, hand, 0.45);
    const Mat skin = far ? Mat::SkinShade : Mat::Skin;
    // Silhouette first, then the fills, so the sleeve and the hand share one outline.
    polyline(cr, {elbow, hand});
    // Twice the outline is added because a stroke's width spreads over both sides of its line.
    pt.stroke(Mat::Outline, FOREARM_W + 2 * ol);
    handPath(cr, elbow, hand, open, ol);
    pt.fill(Mat::Outline);
    polyline(cr, {shoulder, elbow, cuff});
    pt.stroke(Mat::Outline, SLEEVE_W + 2 * ol);
    polyline(cr, {elbow, hand});
    pt.stroke(skin, FOREARM_W);
    handPath(cr, elbow, hand, open, 0);
    pt.fill(skin);
    if (pt.detail() && !open) {  // knuckle line
        Vec d = sub(hand, elbow);
        double l = len(d);
        // Falls back to a fixed direction when elbow and hand coincide, which avoids a division by
        // zero.
        Vec u = l > 0 ? mul(d, 1 / l) : Vec{1, 0};
        Vec n{-u.y, u.x};
        Vec a = add(add(hand, mul(u, 2)), mul(n, -3.5)), b = add(add(hand, mul(u, 2)), mul(n, 3.5));
        polyline(cr, {a, b});
        pt.stroke(Mat::SkinShade, 1.0);
    }
    // The sleeve comes after the skin and hides the forearm down to the cuff.
    polyline(cr, {shoulder, elbow, cuff});
    pt.stroke(far ? Mat::GiShade : Mat::Gi, SLEEVE_W);
    if (pt.detail() && !far) {
        // Lit upper side of the sleeve and a fold at the elbow.
        cairo_save(cr);
        cairo_translate(cr, -1.2, -1.6);
        polyline(cr, {shoulder, elbow, cuff});
        cairo_restore(cr);
        pt.stroke(Mat::Gi, SLEEVE_W * 0.45);
        Vec e1 = lerp(elbow, shoulder, 0.18), e2 = lerp(elbow, cuff, 0.25);
        polyline(cr, {e1, elbow, e2});
        pt.stroke(Mat::GiShade, 1.2);
    }
}

void drawLeg(Painter& pt, Vec hip, Vec knee, Vec ankle, double footAng, bool far, double drop) {
    cairo_t* cr = pt.cr();
    const double ol = pt.outline();
    // Slipped trousers push the hem towards the ankle. A drop of 7 moves it from 0.66 to 0.91 of
    // the shin, and the cap at 0.98 stops it from passing the ankle.
    const double hemT = std::min(0.98, 0.66 + drop / SHIN);
    const Vec hem = lerp(knee, ankle, hemT);
    // The waistband slides down the thigh by the same drop: 7 pixels of 30 is about 0.23. The cap
    // of 0.9 keeps some cloth above the knee.
    const Vec top = drop > 0 ? lerp(hip, knee, std::min(0.9, drop / THIGH)) : hip;
    const Mat skin = far ? Mat::SkinShade : Mat::Skin;
    polyline(cr, {knee, ankle});
    pt.stroke(Mat::Outline, SHIN_W + 2 * ol);
    footPath(cr, ankle, footAng, ol);
    pt.fill(Mat::Outline);
    polyline(cr, {hip, knee});
    pt.stroke(Mat::Outline, THIGH_W + 2 * ol);
    polyline(cr, {knee, hem});
    pt.stroke(Mat::Outline, TROUSER_SHIN_W + 2 * ol);
    polyline(cr, {knee, ankle});
    pt.stroke(skin, SHIN_W);
    footPath(cr, ankle, footAng, 0);
    pt.fill(skin);
    if (drop > 0) {  // bare thigh above the slipped trousers
        polyline(cr, {hip, top});
        pt.stroke(skin, THIGH_W - 2);
    }
    const Mat cloth = far ? Mat::GiShade : Mat::Gi;
    polyline(cr, {top, knee});
    if (drop > 0) cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);  // a cut waistband, not a rounded one
    pt.stroke(cloth, THIGH_W);
    // Round caps must come back here, since drawFigure sets them just once and the remaining parts
    // depend on them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    polyline(cr, {knee, hem});
    pt.stroke(cloth, TROUSER_SHIN_W);
    if (pt.detail()) {
        // A crease behind the knee and the lit front of the trouser leg.
        if (!far) {
            cairo_save(cr);
            cairo_translate(cr, 1.0, -1.4);
            polyline(cr, {lerp(top, knee, 0.15), knee, lerp(knee, hem, 0.8)});
            cairo_restore(cr);
            pt.stroke(Mat::Gi, THIGH_W * 0.4);
        }
        // The crease bends with the knee, from 22 percent up the thigh to 30 percent of the way to
        // the hem. The far leg takes the darker line colour because its cloth is already in the
        // shade colour.
        Vec k1 = lerp(knee, top, 0.22), k2 = lerp(knee, hem, 0.3);
        polyline(cr, {k1, knee, k2});
        pt.stroke(far ? Mat::GiLine : Mat::GiShade, 1.2);
    }
    if (drop > 0) {  // the bunched waistband
        Vec d = sub(knee, hip);
        double l = len(d);
        // A unit vector across the thigh, used to lay the band over its full width. It falls back
        // to horizontal when hip and knee coincide.
        Vec n = l > 0 ? Vec{-d.y / l, d.x / l} : Vec{1, 0};
        polyline(cr, {add(top, mul(n, THIGH_W / 2)), add(top, mul(n, -THIGH_W / 2))});
        pt.stroke(Mat::GiLine, 2.0);
    }
}

// The torso in spine coordinates: x forward, y down, pelvis at 0, neck at -SPINE.
std::vector<Vec> torsoShape(double view) {
    // Only widths grow with the view. At 1 the half width goes from 12.5 to about 18.1 while the
    // heights stay.
    const double w = 1 + 0.45 * view;
    std::vector<Vec> pts = {{-11, 10}, {-12.5, -8}, {-12, -26},  {-10, -38}, {-4, -44}, {4, -44},
                            {10, -39}, {12.5, -28}, {11.5, -16}, {11, -5},   {12.5, 10}};
    for (Vec& v : pts) v.x *= w;
    return pts;
}

void drawTorso(Painter& pt, const Pose& p, const Skeleton& s) {
    cairo_t* cr = pt.cr();
    const double ol = pt.outline();
    // Must stay the same factor as in torsoShape, or the collar, shading and belt would no longer
    // fit the widened body.
    const double w = 1 + 0.45 * p.view;
    cairo_save(cr);
    cairo_translate(cr, s.pelvis.x, s.pelvis.y);
    cairo_rotate(cr, rad(p.lean));
    const auto shape = torsoShape(p.view);
    smoothClosed(cr, shape);
    // One path serves three steps: the outline, the fill that covers the outline's inner half, and
    // the clip that follows.
    pt.stroke(Mat::Outline, 2 * ol, true);
    pt.fill(Mat::Gi, true);
    // This inner save holds the clip alone, so it can be lifted later while the torso's position
    // and lean remain for the knot.
    cairo_save(cr);
    cairo_clip(cr);
    if (pt.detail()) {
        // Shadowed back, lit chest.
        cairo_rectangle(cr, -20 * w, -50, (9 + 4 * p.view) * w, 70);
        pt.fill(Mat::GiShade);
        cairo_move_to(cr, 4 * w, -36);
        cairo_curve_to(cr, 8 * w, -30, 9 * w, -20, 8 * w, -12);
        pt.stroke(Mat::Light, 3);
    }
    // The open collar and the lapels.
    if (p.view < 0.5) {
        polyline(cr, {{2, -45}, {10.5, -40}, {7, -32}});
        cairo_close_path(cr);
        pt.fill(Mat::Skin);
        polyline(cr, {{7, -32}, {8.5, -22}, {10, -8}});
        pt.stroke(Mat::GiLine, 1.3);
        polyline(cr, {{2, -44}, {7, -32}});
        pt.stroke(Mat::GiLine, 1.3);
    } else {
        polyline(cr, {{-6 * w, -45}, {6 * w, -45}, {0, -27}});
        cairo_close_path(cr);
        pt.fill(Mat::Skin);
        polyline(cr, {{-6 * w, -45}, {0, -27}, {5 * w, -8}});
        pt.stroke(Mat::GiLine, 1.3);
        polyline(cr, {{6 * w, -45}, {0, -27}});
        pt.stroke(Mat::GiLine, 1.3);
    }
    if (pt.detail()) {  // jacket hem and a fold
        polyline(cr, {{-12 * w, 8.5}, {13 * w, 8.5}});
        pt.stroke(Mat::GiShade, 1.2);
        polyline(cr, {{-9 * w, -30}, {-6 * w, -20}});
        pt.stroke(Mat::GiLine, 1.0);
    }
    // The belt round the waist.
    cairo_rectangle(cr, -20 * w, -9, 40 * w, 6);
    pt.fill(Mat::Belt);
    if (pt.detail()) {
        cairo_rectangle(cr, -20 * w, -4.5, 40 * w, 1.5);
        pt.fill(Mat::BeltShade);
    }
    cairo_restore(cr);  // unclip
    // Knot and tails: in front in profile, in the middle facing the viewer.
    const double kx = p.view < 0.5 ? 10.5 : 0;
    // Both tails are outlined before either is filled, so the outline of one does not cut across
    // the other. They are drawn unclipped because in profile they hang out to x 14, past the front
    // of the jacket.
    polyline(cr, {{kx - 0.5, -5}, {kx + 0.5, 4}});
    polyline(cr, {{kx + 0.5, -5}, {kx + 3.5, 3}});
    pt.stroke(Mat::Outline, 2.2 + 2 * ol);
    polyline(cr, {{kx - 0.5, -5}, {kx + 0.5, 4}});
    polyline(cr, {{kx + 0.5, -5}, {kx + 3.5, 3}});
    pt.stroke(Mat::BeltShade, 2.2);
    // Drawn after the tails to cover their upper ends, which start at y -5 inside the knot's -8.2
    // to -3.8.
    cairo_rectangle(cr, kx - 2.2, -8.2, 4.4, 4.4);
    pt.stroke(Mat::Outline, 2 * ol, true);
    pt.fill(Mat::Belt);
    cairo_restore(cr);
}

// Drawn before the torso and the head, which then cover its round ends. The shade colour sets it
// back under the chin.
void drawNeck(Painter& pt, const Skeleton& s) {
    polyline(pt.cr(), {s.neckLow, s.neckTop});
    pt.stroke(Mat::Outline, NECK_W + 2 * pt.outline());
    polyline(pt.cr(), {s.neckLow, s.neckTop});
    pt.stroke(Mat::SkinShade, NECK_W);
}

void drawHead(Painter& pt, const Pose& p, const Skeleton& s) {
    cairo_t* cr = pt.cr();
    const double ol = pt.outline(), v = p.view;
    // From here on the head's centre is the origin and the face looks towards positive x, so the
    // features tilt along with the head.
    cairo_save(cr);
    cairo_translate(cr, s.head.x, s.head.y);
    cairo_rotate(cr, rad(s.headAngle));
    cairo_arc(cr, 0, 0, HEAD_R, 0, 2 * PI);
    pt.stroke(Mat::Outline, 2 * ol, true);
    pt.fill(Mat::Skin);
    // Nose in profile.
    if (v < 0.6) {
        // The open line leaves the side towards the face without a stroke, and the fill closes it,
        // so the nose merges with the head.
        polyline(cr, {{9.5, -2.5}, {13, 2.5}, {9.5, 3.5}});
        pt.stroke(Mat::Outline, 2 * ol, true);
        pt.fill(Mat::Skin);
    }
    // Hair: the back and top in profile, a cap facing the viewer.
    const Vec side[] = {{-15, -15}, {15, -15}, {11, -8}, {3, -8.5}, {-2, -5}, {-6, -1}, {-9.5, 4}, {-15, 5}};
    const Vec front[] = {{-15, -15}, {15, -15}, {12, -2}, {7, -6}, {2, -7}, {-3, -7}, {-8, -5}, {-12, -2}};
    cairo_save(cr);
    // The hair's corner points lie far outside the head. This clip cuts them to a circle slightly
    // larger than the skull.
    cairo_arc(cr, 0, 0, HEAD_R + 0.3, 0, 2 * PI);
    cairo_clip(cr);
    for (int i = 0; i < 8; ++i) {
        // Blends the two hairlines point by point, so both lists need eight points in matching
        // order.
        Vec h = lerp(side[i], front[i], v);
        i == 0 ? cairo_move_to(cr, h.x, h.y) : cairo_line_to(cr, h.x, h.y);
    }
    cairo_close_path(cr);
    pt.fill(Mat::Hair);
    if (pt.detail()) {  // strands
        for (int i = 0; i < 4; ++i) {
            const double a = -2.6 + i * 0.35;
            cairo_move_to(cr, 9 * std::cos(a), 9 * std::sin(a));
            cairo_line_to(cr, 4 * std::cos(a - 0.5), 4 * std::sin(a - 0.5) - 3);
        }
        pt.stroke(Mat::Light, 1.0);
    }
    cairo_restore(cr);
    // The hair has covered part of the rim, so the outline is drawn again on top, outside the
    // clip.
    cairo_arc(cr, 0, 0, HEAD_R, 0, 2 * PI);
    pt.stroke(Mat::Outline, 1.2 * ol);
    // Ear in profile.
    if (v < 0.5) {
        cairo_save(cr);
        cairo_translate(cr, -1, 1.5);
        cairo_scale(cr, 1.8, 2.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_restore(cr);
        pt.stroke(Mat::Outline, ol, true);
        pt.fill(Mat::SkinShade);
    }
    // Eyes, brows and mouth.
    const double ex = 6 - 2 * v;
    cairo_rectangle(cr, ex - 1, -2, 2.2, 2.8);
    if (v > 0.5) cairo_rectangle(cr, -ex - 1.2, -2, 2.2, 2.8);
    pt.fill(Mat::Eye);
    if (pt.detail()) {
        polyline(cr, {{ex - 2, -4.2}, {ex + 2, -4.8}});
        if (v > 0.5) polyline(cr, {{-ex + 2, -4.2}, {-ex - 2, -4.8}});
        pt.stroke(Mat::Hair, 1.2);
    }
    if (v > 0.5) {
        polyline(cr, {{-2.5, 6}, {2.5, 6}});
    } else {
        polyline(cr, {{6.5, 6.5}, {9.5, 6}});
    }
    pt.stroke(Mat::Outline, 1.1);
    cairo_restore(cr);
}

// The striking parts again, in red over the blue body only (ATOP keeps the silhouette).
void drawStrikes(cairo_t* cr, const Pose& p, const Skeleton& s, double ol) {
    // ATOP paints only where the surface already has alpha, so this must run after the whole body
    // is drawn. Red also lands on nearer parts that cover a striking limb.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setRgba(cr, 255, 0, 0);
    auto arm = [&](Vec elbow, Vec hand) {
        polyline(cr, {elbow, hand});
        cairo_set_line_width(cr, SLEEVE_W + 2 * ol);
        cairo_stroke(cr);
        // The extra half pixel carries the red past the outline's edge, and ATOP drops whatever
        // falls outside the body.
        handPath(cr, elbow, hand, p.openHands, ol + 0.5);
        cairo_fill(cr);
    };
    auto leg = [&](Vec knee, Vec ankle, double ang) {
        polyline(cr, {knee, ankle});
        cairo_set_line_width(cr, TROUSER_SHIN_W + 2 * ol);
        cairo_stroke(cr);
        footPath(cr, ankle, ang, ol + 0.5);
        cairo_fill(cr);
    };
    // `strike` is a set of bits, so one pose can mark several limbs at once.
    if (p.strike & StrikeHandNear) arm(s.elbowNear, s.handNear);
    if (p.strike & StrikeHandFar) arm(s.elbowFar, s.handFar);
    if (p.strike & StrikeFootNear) leg(s.kneeNear, s.ankleNear, s.footNear);
    if (p.strike & StrikeFootFar) leg(s.kneeFar, s.ankleFar, s.footFar);
    if (p.strike & StrikeHead) {
        cairo_save(cr);
        cairo_translate(cr, s.head.x, s.head.y);
        cairo_rotate(cr, rad(s.headAngle));
        // Marks the upper front of the head rather than all of it: a circle of radius 9 set 5
        // forward and 3 up.
        cairo_arc(cr, 5, -3, 9, 0, 2 * PI);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

// Repeats the spin and the mirroring that drawFigure applies through cairo, and must change along
// with it. The style's scale and anchor are not included, so the result is in unscaled cell
// coordinates.
Vec headCentre(const Pose& pose) {
    Vec h = solve(pose).head;
    if (pose.spin != 0) h = add(pose.spinCentre, rot(sub(h, pose.spinCentre), pose.spin));
    // Reflects about the vertical line at mirrorX: with mirrorX 73, a head at x 80 moves to 66.
    if (pose.mirror) h.x = 2 * pose.mirrorX - h.x;
    return h;
}

// The outer save and restore give the caller back its matrix and pen settings. Calling this with
// the same pose and style for different layers yields pictures that match in shape.
void drawFigure(cairo_t* cr, const Pose& pose, const FigureStyle& style, Layer layer, bool detail) {
    const Skeleton s = solve(pose);
    Painter pt(cr, style, layer, detail);
    cairo_save(cr);
    setRound(cr);
    if (style.scale != 1.0) {
        // Poses are laid out around the point (73, 138). Moving it to the origin before scaling
        // makes the figure grow or shrink about that point, which then lands on the style's
        // anchor.
        cairo_translate(cr, style.anchor.x, style.anchor.y);
        cairo_scale(cr, style.scale, style.scale);
        cairo_translate(cr, -73, -138);
    } else if (style.anchor.x != 73 || style.anchor.y != 138) {
        cairo_translate(cr, style.anchor.x - 73, style.anchor.y - 138);
    }
    // Cairo applies the transform added last to the points first, so a pose is spun first, then
    // mirrored, then scaled and placed.
    if (pose.mirror) {
        cairo_translate(cr, 2 * pose.mirrorX, 0);
        cairo_scale(cr, -1, 1);
    }
    if (pose.spin != 0) {
        cairo_translate(cr, pose.spinCentre.x, pose.spinCentre.y);
        cairo_rotate(cr, rad(pose.spin));
        cairo_translate(cr, -pose.spinCentre.x, -pose.spinCentre.y);
    }
    // The order is the depth: later parts cover earlier ones, from the far arm to the near arm.
    // The torso follows the legs so that the jacket hides the tops of the trousers.
    drawArm(pt, s.shoulderFar, s.elbowFar, s.handFar, true, pose.openHands);
    drawLeg(pt, s.hipFar, s.kneeFar, s.ankleFar, s.footFar, true, pose.trouserDrop);
    drawLeg(pt, s.hipNear, s.kneeNear, s.ankleNear, s.footNear, false, pose.trouserDrop);
    drawNeck(pt, s);
    drawTorso(pt, pose, s);
    drawHead(pt, pose, s);
    drawArm(pt, s.shoulderNear, s.elbowNear, s.handNear, false, pose.openHands);
    // The strikes need the same matrix as the body, so they are painted before the restore.
    if (layer == Layer::Pick && pose.strike != StrikeNone) drawStrikes(cr, pose, s, pt.outline());
    cairo_restore(cr);
}

}  // namespace datagen
