// The karateka figure: a posable skeleton drawn as a fighter in a gi, layer by layer.
#pragma once

#include <cairo.h>

#include "canvas.h"

namespace datagen {

// A point in cell coordinates (x right, y down).
struct Vec {
    double x = 0, y = 0;
};

// Which parts of the figure strike in a pose (they become red in the pick image).
enum StrikeFlags : unsigned {
    StrikeNone = 0,
    StrikeHandNear = 1u << 0,  // fist and forearm of the arm drawn in front of the body
    StrikeHandFar = 1u << 1,
    StrikeFootNear = 1u << 2,  // foot and shin of the leg drawn in front
    StrikeFootFar = 1u << 3,
    StrikeHead = 1u << 4,  // the forehead
};

// One pose of the skeleton for a right-facing figure. Hands and feet are targets that
// two-bone inverse kinematics reaches (knees bend forward, elbows down and back).
struct Pose {
    Vec pelvis;                            // hip joint centre
    double lean = 0;                       // spine direction in degrees: 0 upright, + leaning forward
    double headTilt = 0;                   // head rotation relative to the spine, + nodding forward
    Vec handNear, handFar;                 // fist centres
    Vec footNear, footFar;                 // ankles
    double flexNear = 0, flexFar = 0;      // toe pointing in degrees (+ pointed) for a lifted foot
    bool flatNear = true, flatFar = true;  // a foot on the floor lies flat whatever the shin
    double view = 0;                       // 0 profile, 1 facing the viewer (wider torso, both eyes)
    double spin = 0;                       // whole-figure rotation about `spinCentre`, degrees (+ clockwise)
    Vec spinCentre{73, 80};
    bool mirror = false;  // drawn facing left (mirrored about x = mirrorX)
    double mirrorX = 73;
    bool openHands = false;  // flat hands instead of fists
    double trouserDrop = 0;  // the comic slipping trousers: their waist sits this far down the thigh
    unsigned strike = StrikeNone;
};

// Colours of one figure in the drawn sheet.
struct FigureStyle {
    int gi = 236;       // grey of the lit gi
    int giShade = 196;  // grey of the gi in shadow
    int belt = 150;     // grey of the belt on the sheet
    int beltShade = 118;
    bool darkGi = false;  // the referee: a dark gi drawn in colour on the sheet itself
    int hairR = 52, hairG = 36, hairB = 28;
    double scale = 1.0;  // size about the anchor (the referee stands further back)
    Vec anchor{73, 138};
};

// What one drawing pass produces.
enum class Layer {
    Sheet,  // the full-colour figure
    Gi,     // coloring1: the jacket and trousers in greys, everything else cleared
    Belt,   // coloring2: the belt in greys
    Pick,   // colorpick: blue body, red striking parts, exact colours
};

// Draws the posed figure into cr (already translated to the cell) for one layer.
// `detail` adds the 16-bit look's shading, folds and hair strands.
void drawFigure(cairo_t* cr, const Pose& pose, const FigureStyle& style, Layer layer, bool detail);

// Where the head's centre ends up for a pose (used to place heads on fixed points).
Vec headCentre(const Pose& pose);

}  // namespace datagen
