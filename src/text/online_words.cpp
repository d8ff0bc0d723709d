// The words of online play in English and German, listed in the order of OnlineWords.
#include "text/online_words.h"

#include "text/text_layout.h"

// Two constant tables hold the online texts, and onlineEndText turns an ending into one finished
// message. It picks a table through onlineWordsFor and selects the entry by the ending; an entry
// without placeholders is returned as it stands, while the others go through formatWide with
// values from the detail. Strings in that detail pass through shown first. Both tables are filled
// by position, so an entry added or moved in OnlineWords needs the same change in each; as the
// fields are all pointers of one type, a swapped pair still compiles.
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

    L"THE HOST IS BUSY WITH ANOTHER MATCH.",
    L"PACKETS REFUSED",
    L"%d STEP",
    L"WAITING FOR THE OTHER PLAYER - %d S",
    L"ATTEMPT %d - %d S LEFT",
    L"A PLAYER WAS REFUSED:",
    L"THE ROUTER OPENED THE PORT: %s PORT %d",
    L"ASKING THE ROUTER TO OPEN THE PORT ...",
    L"THE ROUTER DID NOT OPEN THE PORT: FORWARD UDP PORT %d BY HAND",
    L"ROUND TRIP: %d MS",
    L"SUGGESTED INPUT DELAY: %d",
    L"INPUT DELAY: %d",
    L"LEFT OR RIGHT - CHANGE THE DELAY",
    L"RETURN OR A - READY",
    L"READY. WAITING FOR THE OTHER PLAYER.",
    L"THE OTHER PLAYER IS READY.",
    L"RETURN OR A - REMATCH    ESCAPE OR B - LEAVE",
    L"REMATCH CHOSEN. WAITING FOR THE OTHER PLAYER.",
    L"THE OTHER PLAYER WANTS A REMATCH.",
    L"HOST A MATCH",
    L"JOIN A MATCH",
    L"BACK",
    L"PORT %d",
    L"THE HOST'S ADDRESS:",
    L"RECENT HOSTS",
    L"TYPE, RETURN - JOIN, ESCAPE - BACK",
    L"MEASURING THE ROUND TRIP ...",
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

    L"DER GASTGEBER IST IN EINEM ANDEREN KAMPF.",
    L"ABGEWIESENE PAKETE",
    L"%d SCHRITT",
    L"WARTE AUF DEN ANDEREN SPIELER - %d S",
    L"VERSUCH %d - NOCH %d S",
    L"EIN SPIELER WURDE ABGEWIESEN:",
    L"DER ROUTER HAT DEN PORT GE\u00D6FFNET: %s PORT %d",
    L"FRAGE DEN ROUTER NACH DEM PORT ...",
    L"DER ROUTER HAT DEN PORT NICHT GE\u00D6FFNET: UDP-PORT %d VON HAND WEITERLEITEN",
    L"UMLAUFZEIT: %d MS",
    L"VORGESCHLAGENE EINGABEVERZ\u00D6GERUNG: %d",
    L"EINGABEVERZ\u00D6GERUNG: %d",
    L"LINKS ODER RECHTS - VERZ\u00D6GERUNG \u00C4NDERN",
    L"RETURN ODER A - BEREIT",
    L"BEREIT. WARTE AUF DEN ANDEREN SPIELER.",
    L"DER ANDERE SPIELER IST BEREIT.",
    L"RETURN ODER A - REVANCHE    ESCAPE ODER B - VERLASSEN",
    L"REVANCHE GEW\u00C4HLT. WARTE AUF DEN ANDEREN SPIELER.",
    L"DER ANDERE SPIELER WILL EINE REVANCHE.",
    L"KAMPF ANBIETEN",
    L"KAMPF BEITRETEN",
    L"ZUR\u00DCCK",
    L"PORT %d",
    L"DIE ADRESSE DES GASTGEBERS:",
    L"LETZTE GASTGEBER",
    L"TIPPEN, RETURN - BEITRETEN, ESCAPE - ZUR\u00DCCK",
    L"MESSE DIE UMLAUFZEIT ...",
};

namespace {

// A string from the other machine made safe to show: at most 40 printable ASCII characters.
std::string shown(const std::string& text) {
    // The cut counts bytes, not letters. A shorter or empty string comes through whole.
    std::string safe = text.substr(0, 40);
    for (char& c : safe) {
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    return safe;
}

}  // namespace

// The reference is to a table that lives as long as the program, so callers may keep it and its
// pointers. The comparison is case-sensitive: "GER" gets English.
const OnlineWords& onlineWordsFor(const std::string& language) {
    return language == "ger" ? GERMAN_ONLINE_WORDS : ENGLISH_ONLINE_WORDS;
}

// The result is a string of its own, so neither the local buffer nor the detail has to outlive the
// call. Only the detail fields that belong to the given ending are read.
std::wstring onlineEndText(OnlineEnd end, const OnlineEndDetail& detail, const std::string& language) {
    const OnlineWords& w = onlineWordsFor(language);
    // formatWide is given no size and cuts at FORMAT_WIDE_CAPACITY, so a smaller buffer could be
    // overrun.
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    switch (end) {
        case OnlineEnd::None:
            return L"";
        case OnlineEnd::Finished:
            return w.finished;
        case OnlineEnd::Cancelled:
            return w.cancelled;
        case OnlineEnd::ConnectFailed:
            // The narrow string suits a plain %s here, which formatWide widens itself; a wide one
            // would need %ls. The temporary from shown lives until the end of this statement, long
            // enough for the call to read it.
            formatWide(buffer, w.connectFailed, shown(detail.host).c_str(), detail.port);
            return buffer;
        case OnlineEnd::VersionRefused:
            formatWide(buffer, w.versionRefused, shown(detail.ourVersion).c_str(),
                       shown(detail.theirVersion).c_str());
            return buffer;
        case OnlineEnd::DataRefused:
            formatWide(buffer, w.dataRefused, shown(detail.ourData).c_str(), shown(detail.theirData).c_str());
            return buffer;
        case OnlineEnd::HostBusy:
            return w.hostBusy;
        case OnlineEnd::PeerLeft:
            return w.peerLeft;
        case OnlineEnd::PeerSilent:
            return w.peerSilent;
        case OnlineEnd::Desync:
            formatWide(buffer, w.desync, detail.step);
            return buffer;
    }
    // Reached only by a value without a case above, so a new ending shows an empty message until
    // it gets one.
    return L"";
}
