// The settings file "app_config.cfg": strict line reader and fixed-layout writer over gSettings.
#pragma once

#include <string>

// Fills gSettings from "app_config.cfg"; the result is not used.
void loadSettings();
// Writes gSettings to "app_config.cfg"; the result is not used.
void saveSettings();
// Clears gSettings and loads the file; true when it was read to its end without a syntax error.
bool loadSettingsFile(const std::string& path);
// Writes gSettings to the file in the write directory; true only when every byte reached the file.
// The old file stays untouched on failure. A file that was not fully loaded is first kept
// as <path>.bak.
bool saveSettingsFile(const std::string& path);
