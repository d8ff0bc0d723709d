// Reading aloud: libspeechd by dlopen, so it is no dependency of the program's start.
#include "media/speech.h"

#include <dlfcn.h>
#include <libspeechd.h>

#include <cstdio>

namespace {

SpeechSink gSink = nullptr;

// The library and the few calls the game makes.
struct Speechd {
    void* library = nullptr;
    SPDConnection* connection = nullptr;
    decltype(&spd_open) open = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_set_language) setLanguage = nullptr;
    decltype(&spd_close) close = nullptr;
    bool failed = false;  // tried once and gave up: silent from then on
    std::string language;
};
Speechd gSpeechd;

template <typename F>
bool bind(F& slot, const char* name) {
    slot = reinterpret_cast<F>(dlsym(gSpeechd.library, name));
    return slot != nullptr;
}

void giveUp(const char* why) {
    std::printf("[INFO] - Read aloud: %s; going on without speech.\n", why);
    gSpeechd.failed = true;
    // The library stays loaded: a failed spd_open keeps allocations of its own, and a closed
    // library would leave them nameless to the leak check (scripts/lsan.supp names it).
}

bool connect() {
    Speechd& s = gSpeechd;
    if (s.connection) return true;
    if (s.failed) return false;
    s.library = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!s.library) {
        giveUp("libspeechd.so.2 is not installed");
        return false;
    }
    if (!bind(s.open, "spd_open") || !bind(s.say, "spd_say") || !bind(s.cancel, "spd_cancel") ||
        !bind(s.setLanguage, "spd_set_language") || !bind(s.close, "spd_close")) {
        giveUp("libspeechd.so.2 lacks a function the game calls");
        return false;
    }
    s.connection = s.open("senvaro", "menus", nullptr, SPD_MODE_SINGLE);
    if (!s.connection) {
        giveUp("no speech service answers");
        return false;
    }
    return true;
}

}  // namespace

void setSpeechSink(SpeechSink sink) { gSink = sink; }

void speak(const std::string& utf8, const std::string& language) {
    if (utf8.empty()) return;
    if (gSink) {
        gSink(utf8, language);
        return;
    }
    if (!connect()) return;
    Speechd& s = gSpeechd;
    const char* code = language == "ger" ? "de" : "en";
    if (s.language != code) {
        s.setLanguage(s.connection, code);
        s.language = code;
    }
    s.cancel(s.connection);
    if (s.say(s.connection, SPD_TEXT, utf8.c_str()) < 0) {
        s.close(s.connection);
        s.connection = nullptr;
        giveUp("the speech service stopped answering");
    }
}

void closeSpeech() {
    Speechd& s = gSpeechd;
    if (s.connection) s.close(s.connection);
    s.connection = nullptr;
    s.language.clear();
}

bool speechUnavailable() { return gSpeechd.failed; }
