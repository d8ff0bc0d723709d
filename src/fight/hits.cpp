// Hits in a normal bout: the guard rule, the defender's reaction, points, score and the calls.
#include "fight/hits.h"

#include "fight/match_world.h"
#include "fight/referee.h"
#include "fight/score_table.h"
#include "fighters/animation_catalogue.h"
#include "fighters/fighter_sounds.h"
#include "fighters/karateka.h"
#include "fighters/moves.h"
#include "input/game_controllers.h"
#include "platform/look.h"
#include "platform/random.h"

#include <cmath>

namespace {

// Whether a fighter at x facing the given way faces someone at otherX.
bool facesTowards(double x, bool facingRight, double otherX) {
    // At equal x the second case applies, so a fighter on the same spot counts as facing the other
    // only when facing right.
    return x > otherX ? !facingRight : facingRight;
}

// The sound of the strike itself, by the attacking move.
Mix_Chunk* strikeSound(int move) {
    switch (move) {
        case MoveDoubleKick:
        case MoveJumpKick:
        case MoveKickLow:
        case MoveKickMid:
        case MoveKickHigh:
        case MoveKickMidHigh:
            return gFighterSounds.kick;
        case MovePunchMid:
        case MovePunchLow:
        case MoveKickLow2:
            return gFighterSounds.softPunch;
        case MoveHeadbutt:
            return gFighterSounds.headbutt;
        default:
            return nullptr;
    }
}

}  // namespace

bool isAttackStopped(const Karateka& attacker, int attackMove, bool attackerFacingRight,
                     const Karateka& defender, int defendMove, bool defenderFacingRight, int look) {
    // The look indexes the zone tables below, so it is brought into range first.
    look = normalLook(look);
    // Zones are bits of a mask. The mask stays 0 for an invalid move or one that faces away
    // without striking all round.
    int a = 0;
    if (isValidMove(attackMove) &&
        (attacker.omniAttack[attackMove][look] || facesTowards(attacker.x, attackerFacingRight, defender.x)))
        a = attacker.attackZone[attackMove][look];
    // A guard counts under the same condition as a strike: turned towards the other fighter, or a
    // move marked as working all round.
    int g = 0;
    if (isValidMove(defendMove) &&
        (defender.omniAttack[defendMove][look] || facesTowards(defender.x, defenderFacingRight, attacker.x)))
        g = defender.guardZone[defendMove][look];
    // Every struck zone must be guarded. An attack on zones 6 against a guard of 2 gets through,
    // since 2 is not 6; a guard of 7 stops it. An attack mask of 0 always counts as stopped.
    return (g & a) == a;
}

bool takeHit(Karateka& defender, SDL_Point point, const Karateka& attacker, int look) {
    // The cooldown keeps one strike from counting again on the following frames while the fighters
    // still overlap.
    if (defender.hitCooldown > 0 || isDownOrRisingMove(defender.move)) return false;
    // Fighters 20 pixels apart or closer cannot hit each other.
    if (std::fabs(attacker.x - defender.x) <= 20) return false;
    if (isAttackStopped(attacker, attacker.move, attacker.facingRight, defender, defender.move,
                        defender.facingRight, look))
        return false;

    defender.hitCooldown = 0.5;
    // The cooldown is already set here, so a strike by a move that is not an attack move still
    // counts, but without knock-back, reaction or sounds.
    if (!isAttackMove(attacker.move)) return true;

    const bool front = facesTowards(defender.x, defender.facingRight, attacker.x);
    const bool light = attacker.move == MovePunchLow || attacker.move == MoveKickMid;
    defender.knockbackLeft = 70;
    // Pushes the defender away from the attacker, to the left when the attacker stands on the
    // right.
    defender.knockbackDir = attacker.x > defender.x ? -1 : 1;
    // Must come before the new move is set, or the interrupted move would be lost.
    defender.prevMove = defender.move;
    // A hit from behind gives MoveKoRight whatever the strike; from the front a light strike gives
    // MoveHit and the others MoveKoLeft.
    defender.move = !front ? MoveKoRight : (light ? MoveHit : MoveKoLeft);
    defender.nextMove = defender.move;
    defender.startX = defender.x;
    defender.startY = defender.y;
    defender.downTime = (front && light ? 1.0 : 2.5) + rand01();
    defender.animTime = 0;
    defender.hitFlashTime = 0.6;
    defender.hitPointX = point.x;
    defender.hitPointY = point.y;
    defender.hitFacing = defender.facingRight;
    if (!defender.isComputer) rumblePlayerPad(defender.playerIndex);

    playFighterSound(gFighterSounds.fallWind);
    // One time in ten the knock-out sound plays; otherwise a second draw picks one of nine
    // reactions. The number of draws therefore varies, and adding or moving one changes later
    // random results.
    if (randomInt() % 10 == 0)
        playFighterSound(gFighterSounds.ko);
    else
        playFighterSound(gFighterSounds.hitReact[randomInt() % 9]);
    playFighterSound(strikeSound(attacker.move));
    return true;
}

void addPoints(Karateka& fighter, int halfPoints, int score) {
    // Clamped after adding, so a fighter with 1 half point who loses 2 ends at 0.
    fighter.points += halfPoints;
    if (fighter.points <= 0) fighter.points = 0;
    fighter.score += score;
}

// Relies on the scorer's move still being the one that struck, so it has to follow takeHit
// directly.
void scorePoint(Karateka& scorer, Karateka& victim, SDL_Point p, bool vsComputer, int look) {
    look = normalLook(look);
    if (gMatch.referee) {
        // Drops calls still waiting, so this point is announced at once.
        gMatch.referee->clearMessages();
        gMatch.referee->sayColour(scorer.colourIndex, look, 0, 1.0);
    }
    const bool full = randomInt() % 2 == 1;
    // Stays 0 for an invalid move, which still earns its half points.
    int value = 0;
    if (isValidMove(scorer.move)) {
        // A strike made straight after a turn is valued from a different column.
        const int column = scoreColumn(scorer.prevMove == MoveTurn, full);
        if (gMatch.referee) {
            value = gMatch.referee->scoreTable[scorer.move][column];
        } else {
            int table[MOVE_COUNT][SCORE_COLUMNS];
            fillScoreTable(table);
            value = table[scorer.move][column];
        }
    }
    const int halfPoints = full ? 2 : 1;
    addPoints(scorer, halfPoints, value);
    // Between two players the points move across: with 5 against 3, a full point makes it 7
    // against 1. The victim's score is untouched.
    if (!vsComputer) addPoints(victim, -halfPoints, 0);
    if (gMatch.referee) gMatch.referee->sayPoint(halfPoints);
    addScorePopup(p.x, p.y - 20, value, scorer.colour[look]);
}

// Lets runBoutSteps skip the pick test in frames where neither fighter strikes a zone.
bool attackUnderway(int look) {
    look = normalLook(look);
    for (const auto& k : gMatch.fighters)
        if (k && isValidMove(k->move) && k->attackZone[k->move][look] != 0) return true;
    return false;
}

PickResult fightersPickTest() {
    const Karateka& a = *gMatch.fighters[0];
    const Karateka& b = *gMatch.fighters[1];
    return pickTest(a.pickSurface, b.pickSurface, a.sheetRect, b.sheetRect, a.drawRect, b.drawRect, !a.facingRight,
                    !b.facingRight);
}

void resolveHits(int look) {
    // Has to come before the pick test, which dereferences both fighters.
    if (!gMatch.hasFighters()) return;
    resolveHits(look, fightersPickTest());
}

void resolveHits(int look, const PickResult& r) {
    if (!gMatch.hasFighters() || !r.hit) return;
    Karateka* a = &*gMatch.fighters[0];
    Karateka* b = &*gMatch.fighters[1];
    const bool vsComputer = b->isComputer;
    // Fighter 0's strike is settled first. If it knocks fighter 1 into a reaction move, the strike
    // back below is judged by that new move, so swapping the two changes who scores when both hit
    // in one frame.
    if (r.secondHitCount > 0 && takeHit(*b, r.secondHitPoint, *a, look))
        scorePoint(*a, *b, r.secondHitPoint, vsComputer, look);
    if (r.firstHitCount > 0 && takeHit(*a, r.firstHitPoint, *b, look))
        scorePoint(*b, *a, r.firstHitPoint, vsComputer, look);
}
