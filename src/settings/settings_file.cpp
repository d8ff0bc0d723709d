// The settings file: a validation pass, a load pass, and a writer that replaces the file only
// once the new text is safely written.
#include "settings/settings_file.h"

#include <physfs.h>

#include <cstdio>
#include <filesystem>
#include <istream>
#include <set>
#include <sstream>
#include <streambuf>
#include <system_error>
#include <vector>

#include "platform/asset_file.h"
#include "platform/regular_file.h"
#include "settings/settings_store.h"

namespace {

const char* const CONFIG_FILE = "app_config.cfg";
constexpr int LINE_BUFFER = 1024;
// The most of a settings file that is read: the game's own file, highscores and all, holds a
// few kilobytes. The rest of a larger file is not read, and the file counts as not fully loaded.
constexpr std::size_t MAX_SETTINGS_BYTES = std::size_t{4} << 20;

// Lowered paths of files that exist but were not fully loaded: they are kept as .bak before
// the writer first replaces them, so a rejected file (with its highscores) is not lost.
std::set<std::string> gPartlyLoaded;

enum class LineKind { Blank, Section, Entry, SectionError, EntryError };

bool endsLine(char c) { return c == '\0' || c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || endsLine(c); }

// Classifies one line held in a NUL-terminated buffer of LINE_BUFFER bytes; fills name, or key and value.
LineKind scanLine(const char* line, std::string& name, std::string& key, std::string& value) {
    name.clear();
    key.clear();
    value.clear();
    if (line[0] == '[') {
        for (int i = 1; i < LINE_BUFFER; ++i) {
            const char c = line[i];
            if (endsLine(c)) return LineKind::SectionError;
            if (c == ']') return LineKind::Section;
            name += c;
        }
        return LineKind::SectionError;
    }
    bool allBlank = true;
    bool seenEquals = false;
    for (int i = 0; i < LINE_BUFFER; ++i) {
        const char c = line[i];
        if (endsLine(c)) {
            if (seenEquals) return LineKind::Entry;
            return allBlank ? LineKind::Blank : LineKind::EntryError;
        }
        if (!isBlank(c)) allBlank = false;
        if (!seenEquals && c == '=') {
            seenEquals = true;
        } else if (seenEquals) {
            value += c;
        } else {
            key += c;
        }
    }
    return seenEquals ? LineKind::Entry : (allBlank ? LineKind::Blank : LineKind::EntryError);
}

enum class PassResult { Complete, IoError, SyntaxError };

// The text of a settings file, read once; the passes read it as a stream.
struct SettingsText {
    std::vector<char> bytes;
    bool cut = false;  // the file holds more than MAX_SETTINGS_BYTES
};

// A stream buffer over bytes held elsewhere.
class MemoryBuffer : public std::streambuf {
public:
    explicit MemoryBuffer(std::vector<char>& bytes) {
        setg(bytes.data(), bytes.data(), bytes.data() + bytes.size());
    }
};

// What reading the settings file gave.
enum class TextRead { Read, NotFound, NotReadable, ReadFailed, LinkToNothing };

// The real path of a file in PhysicsFS's write directory.
std::filesystem::path realWritePath(const std::string& lowered) {
    const char* writeDir = PHYSFS_getWriteDir();
    return std::filesystem::path(writeDir ? writeDir : "") / lowered;
}

// Reads at most MAX_SETTINGS_BYTES of the file. A cut file ends at its last whole line within
// the limit. The user's own copy in the save folder may be a symbolic link (a setup that keeps
// its dotfiles elsewhere): it is read through the link, though the search path takes no links.
TextRead readSettingsText(const std::string& lowered, SettingsText& text, std::string& linkTarget) {
    TextRead result = TextRead::Read;
    const std::string own = realWritePath(lowered).string();
    if (PHYSFS_isInit() && PHYSFS_getWriteDir() && isSymbolicLink(own)) {
        bool dangling = false;
        const std::string file = resolveLinks(own, dangling, linkTarget);
        if (dangling) return TextRead::LinkToNothing;
        FileKind kind = FileKind::Missing;
        const FileHandle handle = openRegularFile(file, kind);
        if (!handle) return TextRead::NotReadable;
        if (!readUpTo(handle, MAX_SETTINGS_BYTES, text.bytes, text.cut)) result = TextRead::ReadFailed;
    } else {
        switch (readAssetUpTo(lowered, MAX_SETTINGS_BYTES, text.bytes, text.cut)) {
            case AssetRead::Read:
                break;
            case AssetRead::NotFound:
                return TextRead::NotFound;
            case AssetRead::OpenFailed:
                return TextRead::NotReadable;
            case AssetRead::ReadFailed:
                result = TextRead::ReadFailed;
                break;
        }
    }
    if (text.cut) {
        std::size_t end = text.bytes.size();
        while (end > 0 && text.bytes[end - 1] != '\n') --end;
        text.bytes.resize(end);
    }
    return result;
}

// Runs a pass over the text.
PassResult runPass(std::vector<char>& bytes, const std::string& path, bool store);

// Reads the stream line by line; stores entries when store is set. Prints the pass's messages.
PassResult runPass(std::istream& in, const std::string& path, bool store) {
    char line[LINE_BUFFER];
    std::string name;
    std::string key;
    std::string value;
    std::string section;
    for (;;) {
        if (in.eof()) return PassResult::Complete;
        if (in.fail()) {
            std::printf("[ERROR] : Config file %s not parsed until end. IO Error.\n", path.c_str());
            return PassResult::IoError;
        }
        line[0] = '\0';
        in.getline(line, LINE_BUFFER);
        line[LINE_BUFFER - 1] = '\0';
        switch (scanLine(line, name, key, value)) {
            case LineKind::Blank:
                break;
            case LineKind::Section:
                if (store) {
                    section = name;
                    gSettings.createSection(section);
                }
                break;
            case LineKind::Entry:
                if (store) gSettings.setString(section, key, value);
                break;
            case LineKind::SectionError:
                std::printf(
                    "[ERROR] : Could not parse config file %s. Invalid syntax parsing section. >>> %s <<<\n",
                    path.c_str(), line);
                return PassResult::SyntaxError;
            case LineKind::EntryError:
                std::printf(
                    "[ERROR] : Could not parse config file %s. Invalid syntax parsing entry key value pair. "
                    ">>> %s <<<\n",
                    path.c_str(), line);
                return PassResult::SyntaxError;
        }
    }
}

PassResult runPass(std::vector<char>& bytes, const std::string& path, bool store) {
    MemoryBuffer buffer(bytes);
    std::istream in(&buffer);
    return runPass(in, path, store);
}

// Writes the store in the fixed layout; false at the first failed write.
bool writeStore(std::ostream& out) {
    const auto& sections = gSettings.sections();
    auto unnamed = sections.find("");
    if (unnamed != sections.end()) {
        for (const auto& entry : unnamed->second.entries) out << entry.first << '=' << entry.second << "\n\n";
        out << "\n\n";
    }
    for (const auto& section : sections) {
        if (section.first.empty()) continue;
        out << '[' << section.first << "]\n\n";
        for (const auto& entry : section.second.entries) out << entry.first << '=' << entry.second << '\n';
        out << "\n\n";
        if (!out.good()) return false;
    }
    return out.good();
}

// Keeps a copy of a not fully loaded file before it is replaced; false when the copy failed.
bool keepBackup(const std::string& lowered, const std::string& path) {
    if (!gPartlyLoaded.count(lowered)) return true;
    const std::string real = realWritePath(lowered).string();
    if (fileKindAt(real) != FileKind::Regular) return true;  // nothing of the user's to lose
    if (!copyRegularFile(real, real + ".bak")) return false;
    std::printf("[WARN] : Config file %s was not fully loaded. Kept a copy as %s.bak\n", path.c_str(),
                path.c_str());
    gPartlyLoaded.erase(lowered);
    return true;
}

}  // namespace

bool loadSettingsFile(const std::string& path) {
    gSettings.clearSettings();
    const std::string lowered = toLowerPath(path);
    gPartlyLoaded.erase(lowered);
    SettingsText text;
    std::string linkTarget;
    switch (readSettingsText(lowered, text, linkTarget)) {
        case TextRead::Read:
            break;
        case TextRead::NotFound:
            std::printf("[WARN] : Could not open config file %s. File not found.\n", path.c_str());
            return false;
        case TextRead::LinkToNothing:
            std::printf(
                "[WARN] : Could not open config file %s. File not found: it is a link to %s, which points "
                "nowhere.\n",
                path.c_str(), linkTarget.c_str());
            return false;
        case TextRead::NotReadable:
            // A FIFO, device or folder is not waited on: the defaults are used, and it is no
            // file of the user's to keep.
            std::printf("[WARN] : Could not open config file %s. Not a readable file.\n", path.c_str());
            return false;
        case TextRead::ReadFailed:
            gPartlyLoaded.insert(lowered);
            std::printf("[ERROR] : Config file %s not parsed until end. IO Error.\n", path.c_str());
            return false;
    }
    gPartlyLoaded.insert(lowered);
    const PassResult validation = runPass(text.bytes, path, false);
    if (validation == PassResult::SyntaxError) return false;
    const PassResult load = runPass(text.bytes, path, true);
    // Whatever was read before an IO error stays loaded, but the file was not read whole.
    if (load != PassResult::Complete || validation != PassResult::Complete) return false;
    if (text.cut) {
        std::printf("[ERROR] : Config file %s not parsed until end. Larger than %zu bytes.\n", path.c_str(),
                    MAX_SETTINGS_BYTES);
        return false;
    }
    gPartlyLoaded.erase(lowered);
    return true;
}

bool saveSettingsFile(const std::string& path) {
    const std::string lowered = toLowerPath(path);
    if (!PHYSFS_isInit() || PHYSFS_getWriteDir() == nullptr) {
        std::printf("[ERROR] : Could not write config file %s.\n", path.c_str());
        return false;
    }
    // Through a symbolic link (the settings kept elsewhere) the link's file is replaced, in its
    // own folder, and the link stays.
    bool dangling = false;
    std::string linkTarget;
    const std::string target = resolveLinks(realWritePath(lowered).string(), dangling, linkTarget);
    const std::string temporary = target + ".tmp";
    std::ostringstream text;
    // A loop of links names no file to write.
    bool ok = !(dangling && isSymbolicLink(target)) && writeStore(text);
    // A FIFO, a folder or a link in place of the temporary file refuses at once.
    if (ok) {
        FileHandle out = createRegularFile(temporary);
        const std::string bytes = text.str();
        ok = out && writeAll(out, bytes.data(), bytes.size());
        ok = out.close() && ok;
    }
    // The real file is replaced only by a completely written one.
    if (ok) ok = keepBackup(lowered, path);
    std::error_code error;
    if (ok) {
        std::filesystem::rename(temporary, target, error);
        ok = !error;
    }
    if (!ok) {
        std::filesystem::remove(temporary, error);
        std::printf("[ERROR] : Could not write config file %s.\n", path.c_str());
        return false;
    }
    return true;
}

void loadSettings() { (void)loadSettingsFile(CONFIG_FILE); }

void saveSettings() { (void)saveSettingsFile(CONFIG_FILE); }
