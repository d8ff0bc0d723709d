// The eight-row highscore table, kept in the settings.
#pragma once

// Reads the table from gSettings.
void loadHighscores();
// Writes the table into gSettings.
void saveHighscores();
