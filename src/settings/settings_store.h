// Settings store: every persistent value as text in named sections, with typed access.
#pragma once

#include <map>
#include <string>

#include "settings/settings_key_index.h"

// One section of the store: keys in the order they were first added (the order the writer
// keeps), and beside them an index from key to place, so that a lookup does not walk them.
struct SettingsSection {
    SettingsEntries entries;  // key, value
    SettingsKeyIndex index;   // key to its place in entries
};

class SettingsStore {
public:
    // True when the section exists and holds the key.
    [[nodiscard]] bool hasKey(const std::string& section, const std::string& key) const;
    // Typed reads: the fallback when the key is absent or (bool, int) its value is unreadable.
    [[nodiscard]] bool getBool(const std::string& section, const std::string& key, bool fallback) const;
    [[nodiscard]] int getInt(const std::string& section, const std::string& key, int fallback) const;
    // The first word of the value (possibly empty); the fallback only when the key is absent.
    [[nodiscard]] std::string getString(const std::string& section, const std::string& key,
                                        const std::string& fallback) const;
    // The whole value without white space at either end (names with spaces in them); the
    // fallback only when the key is absent.
    [[nodiscard]] std::string getText(const std::string& section, const std::string& key,
                                      const std::string& fallback) const;
    // Typed writes: replace in place, or append (creating the section).
    void setBool(const std::string& section, const std::string& key, bool value);
    void setInt(const std::string& section, const std::string& key, int value);
    void setString(const std::string& section, const std::string& key, const std::string& value);
    // Removes every section.
    void clearSettings();
    // Creates the section, empty, unless it exists (a header read from the file).
    void createSection(const std::string& section) { sections_[section]; }

    // The raw sections, for the settings file's writer.
    [[nodiscard]] const std::map<std::string, SettingsSection>& sections() const { return sections_; }

private:
    // The stored value, or null when the section or key is absent.
    [[nodiscard]] const std::string* find(const std::string& section, const std::string& key) const;

    std::map<std::string, SettingsSection> sections_;
};

// The one store of the process.
extern SettingsStore gSettings;
