#include "config/ReadQueries.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace navoro {

void SendQueries(unsigned set, const SendSentenceText& send) {
    if (!send) return;
    if (set & kQueryStatus) send("$PTST,,,,,00017");
    if (set & kQuerySsd) send("$AIAIQ,SSD");
    if (set & kQueryVsd) send("$AIAIQ,VSD");
    if (set & kQueryCpa) send("$AIAIQ,CPA");
    if (set & kQueryTsv) send("$AIAIQ,TSV");
    if (set & kQueryPortRates) {
        for (int port = -1; port <= 9; ++port) {
            char text[32];
            std::snprintf(text, sizeof text, "$PLMO,Q,BAU,%d,", port);
            send(text);
        }
    }
    if (set & kQueryClr) send("$AIAIQ,CLR");
    if (set & kQueryDes) send("$AIAIQ,DES");
    if (set & kQueryMbl) send("$AIAIQ,MBL");
}

namespace {

// The meanings of the reason codes transponders give most.
const char* ReasonMeaning(int reason) {
    switch (reason) {
        case 0:
            return "query functionality not supported";
        case 1:
            return "sentence formatter not supported";
        case 2:
            return "sentence formatter supported, but not enabled";
        case 3:
            return "temporarily unavailable";
        case 4:
            return "query for this sentence formatter not supported";
        case 5:
            return "access denied";
        case 6:
            return "bad checksum";
        case 7:
            return "listener processing issue";
        case 10:
            return "cannot perform the requested operation";
        case 11:
            return "problem with a data field";
        default:
            return "";
    }
}

// A text member up to its end, never past it.
template <std::size_t N>
std::string Bounded(const char (&text)[N]) {
    return std::string(text, strnlen(text, N));
}

}  // namespace

std::string RefusalText(const NakRecord& nak) {
    const std::string formatter = Bounded(nak.Formatter);
    std::string text = (formatter.empty() ? std::string("a sentence") : formatter) + " refused";
    std::string why = Bounded(nak.Text);
    if (why.empty() && nak.Reason >= 0) why = ReasonMeaning(nak.Reason);
    if (nak.Reason >= 0) {
        text += " (reason " + std::to_string(nak.Reason) + (why.empty() ? "" : ": " + why) + ")";
    } else if (!why.empty()) {
        text += " (" + why + ")";
    }
    return text;
}

}  // namespace navoro
