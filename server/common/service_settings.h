// The settings of a service program: "--key value" options over "key = value" lines of its
// config file over the defaults, shared by senvaro-scores and senvaro-lobby.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Takes one setting; false with the problem.
using ApplySetting = std::function<bool(const std::string& key, const std::string& value, std::string& why)>;

// What the command line asked besides the settings.
struct ServiceArgs {
    bool help = false;     // --help or -h: nothing else was read
    bool version = false;  // --version: nothing else was read
    std::string file;      // the config file read (--config FILE, else the default)
};

// Reads the arguments: --config FILE (else defaultFile, which may be missing), the file's lines
// (a '#' starts a comment), then every other --key value over them. False with the problem: a
// file's line as "PATH line N: ...", an option's as "--...".
bool readServiceSettings(const std::vector<std::string>& args, const std::string& defaultFile,
                         const ApplySetting& apply, ServiceArgs& out, std::string& why);
// A setting's number: decimal digits only, within low..high.
[[nodiscard]] bool settingNumber(const std::string& text, long low, long high, long& value);
