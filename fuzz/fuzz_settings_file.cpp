// Fuzzes the settings reader through PhysicsFS: any file loads or is rejected, never a bad
// read; a file it accepts survives the writer and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "vfs_sandbox.h"

namespace {

// The store without an unnamed section that holds nothing (the writer leaves no trace of it).
std::map<std::string, SettingsSection> comparable() {
    std::map<std::string, SettingsSection> sections = gSettings.sections();
    auto unnamed = sections.find("");
    if (unnamed != sections.end() && unnamed->second.entries.empty()) sections.erase(unnamed);
    return sections;
}

bool sameSections(const std::map<std::string, SettingsSection>& a,
                  const std::map<std::string, SettingsSection>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.entries != j->second.entries) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzSandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    putSandboxFile("app_config.cfg", data, size);
    removeSandboxFile("app_config.cfg.bak");
    if (loadSettingsFile("app_config.cfg")) {
        const auto loaded = comparable();
        if (!saveSettingsFile("app_config.cfg")) {
            std::fprintf(stderr, "a loaded store could not be written\n");
            std::abort();
        }
        if (!loadSettingsFile("app_config.cfg") || !sameSections(loaded, comparable())) {
            std::fprintf(stderr, "the written file does not read back as the same store\n");
            std::abort();
        }
    }
    gSettings.clearSettings();
    return 0;
}
