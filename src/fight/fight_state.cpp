// The mouse the fight samples, and the score pop-ups.
#include "fight/fight_state.h"

#include "fight/match_world.h"

SDL_Point gFightMouse = {0, 0};

void addScorePopup(int x, int y, int value, SDL_Color colour) {
    ScorePopup popup;
    popup.x = x;
    popup.y = y;
    popup.value = value;
    popup.colour = colour;
    popup.life = SCORE_POPUP_LIFE;
    gMatch.scorePopups.push_back(popup);
}
