// The kind of a bout: a normal bout or one of the two bonus rounds.
#pragma once

enum BonusKind { BonusNone = 0, BonusBalls = 1, BonusBombs = 2 };
