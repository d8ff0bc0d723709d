// The words of online play in English and German, listed in the order of OnlineWords.
#include "text/online_words.h"

#include "text/text_layout.h"

// Supplies the fixed wording of online play per language and builds the sentence that tells why a
// match or connection ended. The language code picks one of two constant tables, the kind of
// ending picks an entry in it, and entries with placeholders are filled in by formatWide. Text
// from the detail passes through a filter first. The tables are filled by position and nearly
// every entry has the same type, so a swapped pair would still build and show the wrong text.
const OnlineWords ENGLISH_ONLINE_WORDS = {
    L"ONLINE MATCH",
    L"WAITING FOR A PLAYER",
    L"GIVE YOUR FRIEND ONE OF THESE ADDRESSES:",
    L"AND THE PORT %d",
    L"NO NETWORK ADDRESS FOUND",
    L"CONNECTING TO %s, PORT %d",
    L"ESCAPE OR BACK - CANCEL",
    L"RETURN OR ESCAPE - BACK TO THE MENU",

    L"THE MATCH IS OVER.",
    L"CANCELLED.",
    L"COULD NOT CONNECT TO %s, PORT %d.",
    L"THE VERSIONS DIFFER: THIS GAME IS %s, THE OTHER IS %s.",
    L"THE GAME DATA DIFFER: CHECKSUM %s HERE, %s THERE.",
    L"THE OTHER PLAYER LEFT THE MATCH.",
    L"NOTHING HEARD FROM THE OTHER PLAYER FOR 5 SECONDS.",
    L"THE TWO GAMES WENT APART AT STEP %d.",

    L"ROUND TRIP",
    L"%d MS",
    L"INPUT DELAY",
    L"%d STEPS",
    L"ROLLBACKS PER SECOND",
    L"LONGEST ROLLBACK",
    L"%d STEPS",
    L"PACKETS LOST",
};

const OnlineWords GERMAN_ONLINE_WORDS = {
    L"ONLINE-KAMPF",
    L"WARTE AUF EINEN SPIELER",
    L"GIB DEINEM FREUND EINE DIESER ADRESSEN:",
    L"UND DEN PORT %d",
    L"KEINE NETZWERKADRESSE GEFUNDEN",
    L"VERBINDE MIT %s, PORT %d",
    L"ESCAPE ODER BACK - ABBRECHEN",
    L"RETURN ODER ESCAPE - ZUR\u00DCCK ZUM MEN\u00DC",

    L"DER KAMPF IST VORBEI.",
    L"ABGEBROCHEN.",
    L"KEINE VERBINDUNG ZU %s, PORT %d.",
    L"DIE VERSIONEN SIND VERSCHIEDEN: DIESES SPIEL IST %s, DAS ANDERE %s.",
    L"DIE SPIELDATEN SIND VERSCHIEDEN: PR\u00DCFSUMME HIER %s, DR\u00DCBEN %s.",
    L"DER ANDERE SPIELER HAT DEN KAMPF VERLASSEN.",
    L"5 SEKUNDEN LANG NICHTS VOM ANDEREN SPIELER GEH\u00D6RT.",
    L"DIE BEIDEN SPIELE SIND BEI SCHRITT %d AUSEINANDERGELAUFEN.",

    L"UMLAUFZEIT",
    L"%d MS",
    L"EINGABEVERZ\u00D6GERUNG",
    L"%d SCHRITTE",
    L"ROLLBACKS PRO SEKUNDE",
    L"L\u00C4NGSTER ROLLBACK",
    L"%d SCHRITTE",
    L"VERLORENE PAKETE",
};

namespace {

// A string from the other machine made safe to show: at most 40 printable ASCII characters.
std::string shown(const std::string& text) {
    std::string safe = text.substr(0, 40);
    for (char& c : safe) {
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    return safe;
}

}  // namespace

const OnlineWords& onlineWordsFor(const std::string& language) {
    return language == "ger" ? GERMAN_ONLINE_WORDS : ENGLISH_ONLINE_WORDS;
}

std::wstring onlineEndText(OnlineEnd end, const OnlineEndDetail& detail, const std::string& language) {
    const OnlineWords& w = onlineWordsFor(language);
    // formatWide is not told the buffer's size and cuts at this capacity, so the array must not be
    // smaller.
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    switch (end) {
        case OnlineEnd::None:
            return L"";
        case OnlineEnd::Finished:
            return w.finished;
        case OnlineEnd::Cancelled:
            return w.cancelled;
        case OnlineEnd::ConnectFailed:
            // The temporary from shown lives until the call ends, long enough for its c_str. A
            // plain %s takes narrow strings here.
            formatWide(buffer, w.connectFailed, shown(detail.host).c_str(), detail.port);
            return buffer;
        case OnlineEnd::VersionRefused:
            formatWide(buffer, w.versionRefused, shown(detail.ourVersion).c_str(),
                       shown(detail.theirVersion).c_str());
            return buffer;
        case OnlineEnd::DataRefused:
            formatWide(buffer, w.dataRefused, shown(detail.ourData).c_str(), shown(detail.theirData).c_str());
            return buffer;
        case OnlineEnd::PeerLeft:
            return w.peerLeft;
        case OnlineEnd::PeerSilent:
            return w.peerSilent;
        case OnlineEnd::Desync:
            formatWide(buffer, w.desync, detail.step);
            return buffer;
    }
    // Reached only by a value outside the listed endings.
    return L"";
}
