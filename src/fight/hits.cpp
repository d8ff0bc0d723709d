// Hits in a normal bout: the guard rule (stand-in until the hit step lands).
#include "fight/hits.h"

#include "fighters/karateka.h"

namespace {

bool validMove(int move) { return move >= 0 && move < MOVE_COUNT; }

// Facing the other fighter: to its left one must face right, to its right face left.
bool faces(const Karateka& self, bool facingRight, const Karateka& other) {
    return self.x > other.x ? !facingRight : facingRight;
}

}  // namespace

bool isAttackStopped(const Karateka& attacker, int attackMove, bool attackerFacingRight,
                     const Karateka& defender, int defendMove, bool defenderFacingRight, int look) {
    int a = 0, g = 0;
    if (validMove(attackMove) &&
        (attacker.omniAttack[attackMove][look] || faces(attacker, attackerFacingRight, defender)))
        a = attacker.attackZone[attackMove][look];
    if (validMove(defendMove) &&
        (defender.omniAttack[defendMove][look] || faces(defender, defenderFacingRight, attacker)))
        g = defender.guardZone[defendMove][look];
    return (g & a) == a;
}
