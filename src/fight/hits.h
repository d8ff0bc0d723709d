// Hits in a normal bout: the guard rule (stand-in until the hit step lands).
#pragma once

struct Karateka;

// True when the attack would not count: it strikes no zone, the attacker faces away (unless the
// move strikes all round), or the defender's guard covers every zone it strikes.
[[nodiscard]] bool isAttackStopped(const Karateka& attacker, int attackMove, bool attackerFacingRight,
                                   const Karateka& defender, int defendMove, bool defenderFacingRight,
                                   int look);
