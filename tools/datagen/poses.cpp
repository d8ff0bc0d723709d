/*
 * Builds the body positions for the cells of the fighter sheets and the referee sheet, as plain
 * data that a renderer can turn into pictures. A small builder begins at the fighting stance and
 * chained setters replace parts of it, so a cell states just what differs from standing. Cells
 * that several moves share come from helper functions, and a change there reaches each sheet that
 * uses them. Positions are cell pixels with y growing downwards, and larger x lies in front of the
 * fighter. The order of cells in a list is their order on the sheet.
 */
#include "poses.h"

namespace datagen {

namespace {

// A point given as x relative to the feet (anchor x 73) and absolute y; the floor is y 138.
Vec A(double dx, double y) { return {73 + dx, y}; }

// The pose builder: starts from the fighting stance, each setter returns the pose.
struct P {
    Pose p;
    // These values show through wherever a cell leaves a setter out, so changing one moves many
    // cells at once. The pelvis is 52 px above the foot points, which lie at y 132 and not on the
    // floor line itself.
    P() {
        p.pelvis = A(0, 80);
        p.lean = 5;
        p.footNear = A(20, 132);
        p.footFar = A(-18, 132);
        p.handNear = A(30, 50);
        p.handFar = A(15, 60);
    }
    P& pelvis(double dx, double y, double lean) {
        p.pelvis = A(dx, y);
        p.lean = lean;
        return *this;
    }
    P& tilt(double t) {
        p.headTilt = t;
        return *this;
    }
    // The near limb comes first here and in feet(). Both arguments have the same type, so a
    // swapped pair compiles and merely crosses the limbs.
    P& hands(Vec n, Vec f) {
        p.handNear = n;
        p.handFar = f;
        return *this;
    }
    P& feet(Vec n, Vec f) {
        p.footNear = n;
        p.footFar = f;
        return *this;
    }
    P& lift(double flexNear, double flexFar) {  // both feet off the floor, toes pointed this much
        p.flatNear = p.flatFar = false;
        p.flexNear = flexNear;
        p.flexFar = flexFar;
        return *this;
    }
    // The far foot keeps its flat setting and stays the standing leg of a kick.
    P& liftNear(double flex) {
        p.flatNear = false;
        p.flexNear = flex;
        return *this;
    }
    P& liftFar(double flex) {
        p.flatFar = false;
        p.flexFar = flex;
        return *this;
    }
    // Going by the turning sheet, 1 faces the viewer and values between 0 and 1 are partly turned.
    P& view(double v) {
        p.view = v;
        return *this;
    }
    // The centre is a point in the cell, not an offset from the pelvis, so it stays put when
    // pelvis() is changed.
    P& spin(double deg, Vec centre) {
        p.spin = deg;
        p.spinCentre = centre;
        return *this;
    }
    // Only sets a flag; the coordinates remain those of the unmirrored pose, so cells are written
    // as if facing right.
    P& mirror() {
        p.mirror = true;
        return *this;
    }
    P& open() {
        p.openHands = true;
        return *this;
    }
    P& drop(double d) {
        p.trouserDrop = d;
        return *this;
    }
    // The value is a set of bits that can be joined with |, as the double kick does. It is
    // assigned, so a second call would replace the first.
    P& strike(unsigned s) {
        p.strike = s;
        return *this;
    }
    // Lets a finished chain stand where a Pose is expected, in a cell list or as an argument. It
    // returns a copy, so the temporary builder may vanish afterwards.
    operator Pose() const { return p; }
};

// Moves a whole pose sideways, so that a head lands on a fixed point.
Pose shiftX(Pose p, double dx) {
    // The rotation centre and the mirror axis must travel with the limbs, or a turned or mirrored
    // pose would land elsewhere. A position added to Pose needs a place in this list too.
    for (Vec* v : {&p.pelvis, &p.handNear, &p.handFar, &p.footNear, &p.footFar, &p.spinCentre}) v->x += dx;
    p.mirrorX += dx;
    return p;
}

// Here x is a column of the cell, not an offset from the feet as in A(). A head found at 60 and
// wanted at 47 moves the whole body 13 px left, feet included.
Pose headAtX(const Pose& p, double x) { return shiftX(p, x - headCentre(p).x); }

Pose stance() { return P(); }

// The pelvis sinks 20 px below the stance while the feet stay down. It opens both jumping kicks
// and serves as a landing cell of the backflip.
Pose crouch() { return P().pelvis(0, 100, 16).feet(A(17, 132), A(-15, 132)).hands(A(24, 72), A(10, 82)); }

// Kick cells shared by the single and the combined kicks.
Pose midChamber() {
    // The near knee comes up with the foot 40 px above its standing height. From here to midKick()
    // the foot travels from dx 6 over 34 to 56, while the body leans back further to balance it.
    return P().pelvis(0, 78, -4).feet(A(6, 92), A(-6, 132)).liftNear(30).hands(A(24, 52), A(10, 62));
}
Pose midExtend() {
    return P().pelvis(-2, 78, -14).feet(A(34, 84), A(-7, 132)).liftNear(0).hands(A(18, 50), A(0, 64));
}
Pose midKick() {
    // Only this last cell of the three carries the strike flag, so the raising and stretching
    // cells mark no hitting limb.
    return P()
        .pelvis(-4, 76, -28)
        .feet(A(56, 70), A(-9, 132))
        .liftNear(-5)
        .hands(A(8, 50), A(-30, 60))
        .strike(StrikeFootNear);
}
Pose highKick() {
    // The foot rises to y 28, 104 px above its standing height, but reaches less far forward than
    // the middle kick: dx 42 against 56. The lean of -35 makes room for it.
    return P()
        .pelvis(-6, 70, -35)
        .tilt(20)
        .feet(A(42, 28), A(-10, 131))
        .liftNear(85)
        .hands(A(4, 44), A(-34, 58))
        .strike(StrikeFootNear);
}

// The tucked body of the backflip, turned about its middle.
Pose tuck(double deg) {
    // The body stays curled the same way and only the angle differs between calls. The centre lies
    // at (73, 74), above the pelvis, so the hips circle around it.
    return P()
        .pelvis(0, 88, 30)
        .tilt(10)
        .feet(A(18, 96), A(12, 100))
        .lift(20, 20)
        .hands(A(22, 84), A(18, 88))
        .spin(deg, A(0, 74));
}

std::vector<Pose> walk() {
    // The pelvis moves forward 3, 7 and 10 px while first the near foot and then the far one is
    // raised, to y 125 and 127. Neither uses lift(), so the feet keep their flat setting.
    return {stance(), P().pelvis(3, 79, 5).feet(A(27, 125), A(-17, 132)),
            P().pelvis(7, 81, 6).feet(A(31, 132), A(-14, 132)),
            P().pelvis(10, 79, 5).feet(A(29, 132), A(2, 127))};
}

}  // namespace

std::vector<SheetLayout> fighterSheets() {
    // Entries give name, cell width, anchor and cells; the pick limit stays 0 unless it is set
    // afterwards, as for the last sheet.
    std::vector<SheetLayout> s;
    // The block cell is 138 wide with its feet at x 69.
    s.push_back(
        {"abwehr",
         138,
         69,
         {shiftX(P().pelvis(-4, 81, -6).tilt(6).hands(A(22, 27), A(19, 52)).feet(A(18, 132), A(-24, 132)),
                 -4)}});
    // After the crouch both feet leave the floor, then spread to 56 px on either side, x 17 and
    // 129 in a 146 px cell. Both count as striking.
    s.push_back({"angriff_kick_double",
                 146,
                 73,
                 {crouch(),
                  P().pelvis(0, 78, 0).feet(A(8, 102), A(-8, 104)).lift(20, 20).hands(A(22, 48), A(-10, 52)),
                  P().pelvis(0, 80, 0)
                      .feet(A(56, 58), A(-56, 58))
                      .lift(0, 0)
                      .hands(A(20, 36), A(-20, 40))
                      .strike(StrikeFootNear | StrikeFootFar)}});
    // The last cell leans back by 38 and stretches the near leg, while the far one trails bent
    // below; only the near foot strikes.
    s.push_back({"angriff_kick_jump",
                 146,
                 73,
                 {crouch(),
                  P().pelvis(0, 74, 5).feet(A(12, 100), A(-6, 104)).lift(20, 20).hands(A(26, 48), A(12, 56)),
                  P().pelvis(-8, 64, -38)
                      .feet(A(48, 36), A(-8, 94))
                      .lift(0, 30)
                      .hands(A(4, 44), A(-28, 54))
                      .strike(StrikeFootNear)}});
    // The near fist is drawn back to dx -3 with the far one as guard, then they change places: the
    // near fist shoots to dx 60 and the pelvis follows by 6 px.
    s.push_back({"angriff_punch_mid",
                 146,
                 73,
                 {P().pelvis(2, 80, 4).hands(A(-3, 74), A(30, 52)), P().pelvis(8, 81, 12)
                                                                        .feet(A(29, 132), A(-16, 132))
                                                                        .hands(A(60, 43), A(3, 73))
                                                                        .strike(StrikeHandNear)}});
    // Same exchange of fists as the middle punch, but from a pelvis 12 px below the stance and
    // with the feet 58 px apart. The blow lands at y 66 instead of 43.
    s.push_back({"angriff_punch_low",
                 146,
                 73,
                 {P().pelvis(0, 92, 8).feet(A(30, 132), A(-28, 132)).hands(A(-3, 86), A(26, 62)),
                  P().pelvis(6, 92, 18)
                      .feet(A(32, 132), A(-26, 132))
                      .hands(A(58, 66), A(4, 84))
                      .strike(StrikeHandNear)}});
    s.push_back({"bewegung_gehen", 146, 73, walk()});
    // A sweep along the ground: the far hand goes down to y 126 and 128 to prop the body while the
    // near foot slides out to dx 58 at y 131.
    s.push_back({"angriff_kick_low2",
                 146,
                 73,
                 {P().pelvis(-2, 104, 20).feet(A(18, 132), A(-16, 132)).hands(A(24, 76), A(12, 86)),
                  P().pelvis(-6, 106, -10)
                      .view(0.4)
                      .feet(A(28, 130), A(-8, 132))
                      .liftNear(20)
                      .hands(A(12, 84), A(-24, 126)),
                  P().pelvis(-4, 110, -35)
                      .feet(A(58, 131), A(-6, 132))
                      .liftNear(62)
                      .hands(A(8, 80), A(-36, 128))
                      .strike(StrikeFootNear)}});
    // The foot stops 18 px above its standing height, at y 114.
    s.push_back({"angriff_kick_low",
                 146,
                 73,
                 {P().pelvis(0, 78, -4).feet(A(12, 110), A(-8, 132)).liftNear(10).hands(A(26, 52), A(12, 62)),
                  P().pelvis(4, 78, -12)
                      .feet(A(50, 114), A(-6, 132))
                      .liftNear(-10)
                      .hands(A(22, 50), A(2, 64))
                      .strike(StrikeFootNear)}});
    s.push_back({"angriff_kick_mid", 146, 73, {midChamber(), midExtend(), midKick()}});
    // The near foot climbs from y 84 over 52 to 28, and the last cell is the one the combined kick
    // also ends with.
    s.push_back({"angriff_kick_hi",
                 146,
                 73,
                 {P().pelvis(-2, 74, -8).feet(A(10, 84), A(-8, 132)).liftNear(50).hands(A(22, 48), A(8, 58)),
                  P().pelvis(-4, 72, -20)
                      .tilt(8)
                      .feet(A(30, 52), A(-9, 132))
                      .liftNear(60)
                      .hands(A(14, 46), A(-14, 58)),
                  highKick()}});
    // The fourth cell pulls the foot back from dx 56 to 14 at the same height, so that the second
    // kick starts from a bent leg. Cells three and five strike.
    s.push_back(
        {"angriff_kick_double_mid_hi",
         146,
         73,
         {midChamber(), midExtend(), midKick(),
          P().pelvis(-4, 74, -15).feet(A(14, 70), A(-8, 132)).liftNear(50).hands(A(14, 46), A(-10, 58)),
          highKick()}});
    // Played from the last cell to the first: facing right, the viewer, then nearly left.
    s.push_back(
        {"bewegung_wenden",
         146,
         73,
         {P().pelvis(0, 80, 2).view(0.35).feet(A(12, 132), A(-12, 132)).hands(A(22, 54), A(8, 60)).mirror(),
          P().pelvis(0, 77, 0).view(1).feet(A(11, 132), A(-11, 132)).hands(A(8, 56), A(-8, 56)),
          P().pelvis(0, 80, 2).view(0.35).feet(A(12, 132), A(-12, 132)).hands(A(22, 54), A(8, 60))}});
    // The trunk swings from a lean of -12 to 32 and the hands drop out of the way, from y 46 to
    // 74, so that the head arrives first.
    s.push_back({"angriff_kopfstoss",
                 146,
                 73,
                 {P().pelvis(-2, 80, -12).tilt(6).hands(A(34, 46), A(30, 52)),
                  P().pelvis(6, 82, 18).tilt(-6).feet(A(28, 132), A(-18, 132)).hands(A(36, 52), A(30, 58)),
                  P().pelvis(3, 82, 32)
                      .tilt(-22)
                      .feet(A(26, 132), A(-20, 132))
                      .hands(A(8, 74), A(0, 78))
                      .strike(StrikeHead)}});
    // The tucked cells are 80 degrees apart, from -60 to -300. That leaves 60 degrees to the
    // upright cells on either side, so the turn runs on evenly to a full circle.
    s.push_back({"bewegung_backflip",
                 146,
                 73,
                 {P().pelvis(0, 100, 16).feet(A(17, 132), A(-15, 132)).hands(A(-16, 100), A(-24, 98)),
                  P().pelvis(-4, 74, -20)
                      .tilt(-10)
                      .feet(A(8, 129), A(0, 131))
                      .lift(40, 40)
                      .hands(A(-22, 22), A(-28, 26)),
                  tuck(-60), tuck(-140), tuck(-220), tuck(-300),
                  P().pelvis(0, 92, 20).feet(A(14, 132), A(-10, 132)).hands(A(32, 62), A(26, 68)), crouch(),
                  stance()}});
    // Begins flat with a lean of -90, the lean in which bewegung_ko_links ends, and the pelvis
    // then rises from y 124 to 86.
    s.push_back(
        {"bewegung_aufstehen_links",
         146,
         73,
         {P().pelvis(8, 124, -90).feet(A(62, 127), A(56, 124)).lift(10, 10).hands(A(-10, 133), A(-24, 134)),
          P().pelvis(4, 122, -22).feet(A(28, 132), A(52, 129)).liftFar(0).hands(A(26, 100), A(-26, 132)),
          P().pelvis(-4, 100, 5).feet(A(22, 132), A(-32, 130)).liftFar(60).hands(A(20, 96), A(0, 92)),
          P().pelvis(0, 86, 10).feet(A(16, 132), A(-18, 132)).hands(A(24, 66), A(10, 74))}});
    // The counterpart for a fall onto the front: it starts at a lean of 78 with the hands on the
    // floor ahead and the feet behind.
    s.push_back({"bewegung_aufstehen_rechts",
                 146,
                 73,
                 {P().pelvis(-16, 102, 78)
                      .tilt(-45)
                      .feet(A(-42, 130), A(-48, 128))
                      .lift(60, 60)
                      .hands(A(26, 132), A(20, 133)),
                  P().pelvis(-2, 88, 22).feet(A(20, 132), A(-22, 132)).hands(A(20, 84), A(10, 90))}});
    // The body is first knocked back, then folds forward to a lean of 58, and finally drops to a
    // low seat. The head of that last cell is pinned to column 47, 26 px behind the usual anchor.
    s.push_back(
        {"bewegung_hit",
         146,
         73,
         {P().pelvis(-4, 80, -18).tilt(-15).feet(A(18, 132), A(-24, 132)).hands(A(26, 58), A(-22, 50)),
          P().pelvis(-6, 82, 45).tilt(10).feet(A(14, 132), A(-22, 132)).hands(A(12, 78), A(8, 82)),
          P().pelvis(-8, 86, 58).tilt(12).feet(A(12, 132), A(-24, 132)).hands(A(8, 88), A(4, 90)),
          headAtX(P().pelvis(-10, 107, -20)
                      .tilt(20)
                      .feet(A(16, 132), A(-38, 129))
                      .liftFar(60)
                      .hands(A(8, 108), A(-2, 110)),
                  47)}});
    // The lean doubles from -30 to -60 and ends at -90, while the pelvis sinks 20 px per cell. In
    // the last cell the head position decides where the body lies, so the dx values there are only
    // relative to each other.
    s.push_back({"bewegung_ko_links",
                 146,
                 73,
                 {P().pelvis(-8, 80, -30)
                      .tilt(-20)
                      .feet(A(14, 120), A(-14, 132))
                      .liftNear(20)
                      .hands(A(16, 36), A(-8, 34)),
                  P().pelvis(-14, 100, -60)
                      .tilt(-10)
                      .feet(A(26, 110), A(10, 130))
                      .lift(20, 20)
                      .hands(A(10, 52), A(-4, 46)),
                  // Drawn 5 px lower: its floor is y 133. The head lies under the stars at (8, 95).
                  headAtX(P().pelvis(-4, 120, -90)
                              .feet(A(50, 122), A(46, 126))
                              .lift(10, 10)
                              .hands(A(-30, 127), A(-12, 129)),
                          12)}});
    // Falls forward, with the lean going from 25 to 90. Between the second and third cell the feet
    // change from in front of the anchor to behind it, because the body now lies stretched out on
    // its front.
    s.push_back({"bewegung_ko_rechts",
                 146,
                 73,
                 {P().pelvis(6, 82, 25)
                      .tilt(15)
                      .feet(A(30, 132), A(-16, 127))
                      .liftFar(20)
                      .hands(A(30, 80), A(20, 84)),
                  P().pelvis(8, 92, 55)
                      .tilt(5)
                      .feet(A(28, 132), A(-16, 116))
                      .liftFar(30)
                      .hands(A(48, 110), A(40, 106)),
                  P().pelvis(2, 116, 80)
                      .tilt(-20)
                      .feet(A(-46, 122), A(-42, 129))
                      .lift(40, 40)
                      .hands(A(48, 132), A(38, 134)),
                  // The head lies in front, under the stars at (112, 105).
                  headAtX(P().pelvis(-19, 123, 90)
                              .tilt(-25)
                              .feet(A(-62, 112), A(-58, 116))
                              .lift(50, 50)
                              .hands(A(40, 133), A(4, 133)),
                          110)}});
    // A bow with the feet almost together: the lean goes to 38 while the pelvis keeps its height
    // and shifts back 2 px.
    s.push_back(
        {"special_gruss",
         146,
         73,
         {P().pelvis(0, 77, 0).feet(A(3, 132), A(-3, 132)).hands(A(4, 84), A(-2, 84)).open(),
          P().pelvis(-2, 77, 38).tilt(8).feet(A(3, 132), A(-3, 132)).hands(A(10, 92), A(6, 94)).open()}});
    // The drop value grows from 17 to 22 and ends at 2, as the hands go from raised, down to y
    // 100, and back up to the waist.
    s.push_back(
        {"special_hose",
         146,
         73,
         {P().pelvis(0, 78, 0)
              .tilt(22)
              .feet(A(4, 132), A(-4, 132))
              .hands(A(16, 30), A(-12, 28))
              .open()
              .drop(17),
          P().pelvis(-2, 80, 35).tilt(10).feet(A(6, 132), A(-6, 132)).hands(A(12, 100), A(6, 102)).drop(22),
          P().pelvis(0, 77, -5).feet(A(9, 130), A(-9, 130)).hands(A(15, 70), A(10, 72)).drop(2)}});
    // The fists hold the shield's grip about 31 px in front, at 25, 67 and 102 px above the floor.
    SheetLayout shield{"special_ball_deflection",
                       146,
                       73,
                       {P().pelvis(-4, 104, 35).feet(A(20, 132), A(-24, 132)).hands(A(30, 113), A(27, 115)),
                        P().pelvis(0, 82, 8).hands(A(30, 71), A(27, 74)),
                        P().pelvis(-2, 80, -4).hands(A(30, 36), A(27, 40))}};
    // Measured from the anchor, this puts the limit at column 73 + 38 = 111, 8 px beyond the near
    // fist at dx 30.
    shield.pickLimitDx = 38;  // the shield starts there: the ball must meet it before the body
    s.push_back(shield);
    return s;
}

std::vector<Pose> refereePoses() {
    const Pose point =
        P().pelvis(0, 77, 0).view(0.75).feet(A(10, 132), A(-10, 132)).hands(A(56, 42), A(-19, 86)).open();
    // The other pointing cell is the same pose with the mirror flag set, so an edit to the arm or
    // stance above changes both sides alike.
    Pose left = point;
    left.mirror = true;
    return {point,
            P().pelvis(0, 77, 0).view(1).feet(A(10, 132), A(-10, 132)).hands(A(19, 86), A(-19, 86)).open(),
            left};
}

}  // namespace datagen
