// navoro-config: configuration files on the command line, and the
// transponder itself: reads its configuration into a file, writes a file to it
// tab by tab and reads it back, on one port or on several at once.
//
// A transponder that speaks only the standard sentences (another maker's) is
// read and written through SSD and VSD: SHIP DATA and VOYAGE; the other tabs
// are named as skipped.
//
// Exit status: 0 ok, 1 a file could not be read or the device could not be
// reached or refused a sentence (NAK), 2 usage or a file that breaks a rule,
// 3 the files differ or a value read back differs from the one written.

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/ConfigFile.h"
#include "config/tabs/BaudRateTab.h"
#include "config/tabs/ShipDataTab.h"
#include "link/ConnectionManager.h"
#include "tools/config/Transponder.h"
#include "ui/Product.h"

namespace {

constexpr int kOk = 0, kDeviceError = 1, kUsage = 2, kDiffers = 3;

constexpr const char* kHelp =
    "Usage: navoro-config [--json] read --port PATH [--rate N|--auto] [--timeout S]\n"
    "                     [--tabs LIST] [--except LIST] [--template] [-o FILE]\n"
    "       navoro-config [--json] write --port PATH [--rate N|--auto] [--timeout S]\n"
    "                     [--tabs LIST] [--except LIST] [--identity] FILE\n"
    "       navoro-config [--json] write [--tabs LIST] [--except LIST] --dry-run FILE\n"
    "       navoro-config [--json] diff FILE1 FILE2\n"
    "Configuration files of the transponder (JSON, format navoro-config/1).\n"
    "\n"
    "  read               connect as the window does, read every tab and print the\n"
    "                     configuration file (or write it to -o FILE)\n"
    "  read --template    the same without the identity (the device section, ship and\n"
    "                     the USB port's rate), named on standard error: a file for\n"
    "                     other ships\n"
    "  write              check every value of FILE, write it tab by tab (the rate last,\n"
    "                     then connect again at the new rate), read it back and report\n"
    "                     each tab: \"written and read back\" or \"differs: ...\"\n"
    "                     When FILE's identity (ship.mmsi, device.serialNumber) is not\n"
    "                     the transponder's (or it tells none to compare), ship and the\n"
    "                     USB port's rate are left alone, the rest is written, and a\n"
    "                     line per port says so (--identity writes them too)\n"
    "  write --dry-run    only check every value of FILE by the write rules; nothing is sent\n"
    "  diff FILE1 FILE2   print each setting that differs (exit 3 when any does)\n"
    "\n"
    "A transponder that speaks only the standard sentences (another maker's) offers\n"
    "ship and voyage (SSD, VSD; not the MMSI and IMO): read and write work on those and\n"
    "name the tabs skipped on standard error, a NAK fails the write with its reason,\n"
    "and diff of such a read with a fuller file skips what it does not offer.\n"
    "\n"
    "  --port PATH        the transponder's serial port; repeat it to work on several\n"
    "                     transponders at once, one thread per port, reported per port\n"
    "  --rate N           connect at N bit/s: 4800, 9600, 19200, 38400, 57600 or 115200\n"
    "                     (default 115200)\n"
    "  --auto             try each rate until the transponder answers\n"
    "  --timeout SECONDS  the longest a connection attempt may take (default 25)\n"
    "  -o, --output FILE  read: write the configuration file to FILE (one port only)\n"
    "  --tabs LIST        only these tabs (comma-separated, any case: ship,voyage,cpa,\n"
    "                     transceiver,longRange,destinations,mob,encryption,baud);\n"
    "                     a write with none of them in FILE is an error (exit 2)\n"
    "  --except LIST      every tab but these (with --tabs: those of --tabs but these)\n"
    "  --identity         write: write ship and the USB port's rate also to a\n"
    "                     transponder whose MMSI or serial number is not FILE's\n"
    "  --template         read: leave the identity out of the file\n"
    "  --json             print the result as one JSON object\n"
    "  -h, --help         print this help\n"
    "  --version          print the version\n"
    "\n"
    "Progress goes to standard error when it is a terminal.\n"
    "Exit status: 0 ok, 1 file or device error (no answer, hang-up, NAK), 2 usage or a\n"
    "broken value (nothing is written), 3 the files differ or a value read back differs.\n";

struct Options {
    bool Json = false, DryRun = false, Auto = false, Identity = false, Template = false;
    int Rate = 0;
    int TimeoutSeconds = 25;
    std::string Tabs, Except, Output;
    std::vector<std::string> Ports;
    std::vector<std::string> Args;
};

// Prints a JSON report on one line. Paths and texts that are not UTF-8 (a
// file name is any bytes) come out with U+FFFD in place of the broken bytes.
template <typename Json>
void PrintJson(const Json& j) {
    std::printf("%s\n", j.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
}

int Usage(const char* message) {
    std::fprintf(stderr, "navoro-config: %s\nTry 'navoro-config --help'.\n", message);
    return kUsage;
}

// Reads at most one byte more than a configuration file may hold (the
// reader refuses a larger one).
bool Slurp(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(navoro::kConfigFileSizeMax + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

// A comma-separated list of tab names with each name as the file spells it
// (case does not matter: "CPA" is cpa); the names that are no tab go to
// `unknown` ("'foo', 'bar'").
std::string CanonicalTabs(const std::string& list, std::string& unknown) {
    std::string canonical;
    std::stringstream names(list);
    std::string name;
    while (std::getline(names, name, ',')) {
        std::size_t found = navoro::kTabCount;
        for (std::size_t tab = 0; tab < navoro::kTabCount; ++tab) {
            const std::string_view key = navoro::kTabInfos[tab].Key;
            if (key.size() == name.size() &&
                std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) ==
                           std::tolower(static_cast<unsigned char>(b));
                }))
                found = tab;
        }
        if (found == navoro::kTabCount) {
            unknown += (unknown.empty() ? "'" : ", '") + name + "'";
            continue;
        }
        canonical += (canonical.empty() ? "" : ",") + std::string(navoro::kTabInfos[found].Key);
    }
    if (canonical.empty() && unknown.empty()) unknown = "'' (an empty list)";
    return canonical;
}

// The tab of each name in a comma-separated list; false for a name that is no tab.
bool TabsNamed(const std::string& list, std::vector<bool>& keep) {
    keep.assign(navoro::kTabCount, list.empty());
    if (list.empty()) return true;
    std::stringstream names(list);
    std::string name;
    while (std::getline(names, name, ',')) {
        const std::size_t tab = navoro::FindTab(name);
        if (tab >= navoro::kTabCount) return false;
        keep[tab] = true;
    }
    return true;
}

// Keeps only the tabs named in the list; false for a name that is no tab.
bool KeepTabs(const std::string& list, navoro::ConfigFile& f) {
    std::vector<bool> keep;
    if (!TabsNamed(list, keep)) return false;
    for (std::size_t tab = 0; tab < navoro::kTabCount; ++tab) {
        if (!keep[tab]) f.Tabs.Drop(tab);
    }
    return true;
}

// Prints the problems of a file.
void PrintProblems(const Options& o, const std::string& path,
                   const std::vector<navoro::ConfigFileProblem>& problems) {
    if (o.Json) {
        nlohmann::ordered_json j;
        j["file"] = path;
        for (const auto& p : problems)
            j["problems"].push_back({{"name", p.Name}, {"message", p.Message}});
        PrintJson(j);
    } else {
        for (const auto& p : problems)
            std::fprintf(stderr, "%s: %s%s%s\n", path.c_str(), p.Name.c_str(),
                         p.Name.empty() ? "" : ": ", p.Message.c_str());
    }
}

// Reads a file; prints its problems and gives the exit status when it cannot
// be used. With `deferred`, the broken rules of the values a standard
// interface does not write (the MMSI, the IMO number, the inland section) go
// there instead, when they are all: they matter only when the transponder
// turns out to be our maker's.
int Load(const Options& o, const std::string& path, navoro::ConfigFileRead& read,
         std::vector<navoro::ConfigFileProblem>* deferred = nullptr) {
    std::string text;
    if (!Slurp(path, text)) {
        std::fprintf(stderr, "navoro-config: %s: %s\n", path.c_str(), std::strerror(errno));
        return kDeviceError;
    }
    read = navoro::ReadConfigFile(text);
    std::vector<bool> keep;
    if (!TabsNamed(o.Tabs, keep)) return Usage("--tabs names a tab that does not exist");
    KeepTabs(o.Tabs, read.File);
    // The problems of the tabs left out do not matter.
    std::erase_if(read.Problems, [&keep](const navoro::ConfigFileProblem& p) {
        return p.Tab < navoro::kTabCount && !keep[p.Tab];
    });
    if (deferred != nullptr) {
        const auto standardNeedsNot = [](const navoro::ConfigFileProblem& p) {
            return p.BrokenRule && navoro::ShipDataTab::NotWrittenByStandardSentences(p.Name);
        };
        const bool onlyThose =
            std::all_of(read.Problems.begin(), read.Problems.end(), standardNeedsNot);
        if (onlyThose) {
            deferred->insert(deferred->end(), read.Problems.begin(), read.Problems.end());
            read.Problems.clear();
        }
    }
    if (read.Problems.empty()) return kOk;
    PrintProblems(o, path, read.Problems);
    return kUsage;
}

// "cpa, transceiver, baud"
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

constexpr const char* kNotOffered = "not offered over the standard sentences";

// True when the file holds some tab and only tabs a transponder that speaks
// only the standard sentences offers: what a read of one gives.
bool OnlyStandardTabs(const navoro::ConfigFile& f) {
    bool any = false;
    for (std::size_t tab = 0; tab < navoro::kTabCount; ++tab) {
        if (!f.Tabs.Has(tab)) continue;
        if (!navoro::OfferedByStandardTransponder(tab)) return false;
        any = true;
    }
    return any;
}

int Diff(const Options& o) {
    if (o.Args.size() != 3) return Usage("diff takes two files");
    // A file without an MMSI (a read in standard mode) compares: only a
    // write to our maker's transponder needs one.
    navoro::ConfigFileRead a, b;
    std::vector<navoro::ConfigFileProblem> writeOnly;
    if (const int status = Load(o, o.Args[1], a, &writeOnly)) return status;
    if (const int status = Load(o, o.Args[2], b, &writeOnly)) return status;
    // A file read from a transponder that speaks only the standard sentences
    // against one with more: the tabs it does not offer are skipped, and so
    // are the values it cannot tell (the MMSI) when its file lacks them.
    const bool standardA = OnlyStandardTabs(a.File) && !OnlyStandardTabs(b.File);
    const bool standardB = OnlyStandardTabs(b.File) && !OnlyStandardTabs(a.File);
    std::vector<std::string> skipped;
    if (standardA || standardB) {
        navoro::ConfigFile& fuller = standardA ? b.File : a.File;
        for (const std::size_t tab : navoro::WriteOrder()) {
            if (navoro::OfferedByStandardTransponder(tab) || !fuller.Tabs.Has(tab)) continue;
            fuller.Tabs.Drop(tab);
            skipped.emplace_back(navoro::kTabInfos[tab].Key);
        }
    }
    std::vector<std::string> lines;
    for (const auto& line : navoro::DiffConfigFiles(a.File, b.File)) {
        const std::string name = line.substr(0, line.find(": "));
        const bool untold = (standardA && line.find(": (absent) -> ") != std::string::npos) ||
                            (standardB && line.ends_with(" -> (absent)"));
        if (untold && navoro::ShipDataTab::NotWrittenByStandardSentences(name)) {
            // Named by its section ("ship.inland"), once.
            const std::string section = name.substr(0, name.find('.', name.find('.') + 1));
            if (std::find(skipped.begin(), skipped.end(), section) == skipped.end())
                skipped.push_back(section);
        } else
            lines.push_back(line);
    }
    if (o.Json) {
        nlohmann::ordered_json j;
        j["equal"] = lines.empty();
        j["differences"] = lines;
        if (!skipped.empty()) j["skipped"] = skipped;
        PrintJson(j);
    } else {
        if (!skipped.empty())
            std::fprintf(stderr, "navoro-config: skipped %s: %s\n", Joined(skipped).c_str(),
                         kNotOffered);
        for (const auto& line : lines)
            std::printf("%s\n", line.c_str());
    }
    return lines.empty() ? kOk : kDiffers;
}

// ---- the device -------------------------------------------------------------

std::mutex progressMutex;

navoro::SessionOptions SessionFor(const Options& o, const std::string& port) {
    navoro::SessionOptions s;
    s.Port = port;
    s.Rate = o.Auto ? 0 : (o.Rate == 0 ? 115200 : o.Rate);
    s.ConnectTimeout = std::chrono::seconds(o.TimeoutSeconds);
    if (isatty(STDERR_FILENO)) {
        s.Progress = [port](const std::string& text) {
            std::lock_guard lock(progressMutex);
            std::fprintf(stderr, "%s: %s\n", port.c_str(), text.c_str());
        };
    }
    return s;
}

// Runs `work` for each port, each on its own thread.
template <typename Result>
std::vector<Result> ForEachPort(const Options& o,
                                const std::function<Result(const std::string&)>& work) {
    std::vector<Result> results(o.Ports.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < o.Ports.size(); ++i)
        threads.emplace_back([&, i] { results[i] = work(o.Ports[i]); });
    for (auto& thread : threads)
        thread.join();
    return results;
}

struct PortRead {
    bool Got = false;  // the device answered the read (some tabs may be missing)
    std::string Error;
    std::vector<std::string> Missing;
    // Tabs a transponder that speaks only the standard sentences does not offer.
    std::vector<std::string> Skipped;
    // --template: what the file leaves out of what was read.
    std::vector<std::string> LeftOut;
    navoro::ConfigFile File;
};

// ---- identity ----------------------------------------------------------------

// In standard mode the MMSI comes with the transponder's next own-ship
// report (about once a second) and the serial number with its VER reply.
constexpr std::chrono::milliseconds kIdentityWait{3000};

constexpr std::size_t kShipTab = navoro::TabIndex<navoro::ShipDataTab>();

std::optional<std::uint32_t> FileMmsi(const navoro::ConfigFile& f) {
    const auto& ship = f.Tabs.Get<navoro::ShipDataTab>();
    return ship ? ship->Mmsi : std::nullopt;
}

// "MMSI 211234560, serial number SN123"
std::string IdentityText(const std::optional<std::uint32_t>& mmsi, const std::string& serial,
                         const char* noMmsi) {
    std::string text = mmsi ? "MMSI " + std::to_string(*mmsi) : std::string(noMmsi);
    if (!serial.empty()) text += ", serial number " + serial;
    return text;
}

// The identity a write left on the device, when the file's was another's.
struct IdentityKept {
    std::vector<std::string> NotWritten;  // "ship", "baud.ports[\"-1\"]"
    std::string Text;                     // "identity kept (...): ...; use --identity ..."
    std::optional<std::uint32_t> FileMmsi, DeviceMmsi;
    std::string FileSerialNumber, DeviceSerialNumber;
};

// The file is this transponder's when every identity value both tell (the
// MMSI, the serial number) is equal and at least one is told by both. A value
// the device has not told (a standard transponder's MMSI before its first
// own-ship report) proves nothing: with nothing to compare, the file counts as
// another's, so that the identity is kept rather than overwritten. Then the
// file's identity is taken out of it: SHIP DATA (MMSI, IMO, name, call sign,
// antennas are one tab) and the USB port's rate; what was taken is returned.
std::optional<IdentityKept> KeepIdentity(navoro::ConfigFile& f,
                                         const navoro::ConnectedDevice& device) {
    const std::optional<std::uint32_t> mmsi = FileMmsi(f);
    bool compared = false, differs = false;
    if (mmsi && device.Mmsi) {
        compared = true;
        differs = differs || *mmsi != *device.Mmsi;
    }
    if (!f.SerialNumber.empty() && !device.SerialNumber.empty()) {
        compared = true;
        differs = differs || f.SerialNumber != device.SerialNumber;
    }
    if (compared && !differs) return std::nullopt;
    IdentityKept kept;
    kept.FileMmsi = mmsi;
    kept.DeviceMmsi = device.Mmsi;
    kept.FileSerialNumber = f.SerialNumber;
    kept.DeviceSerialNumber = device.SerialNumber;
    std::vector<std::string> words;
    kept.NotWritten = navoro::DropIdentity(f);
    for (const std::string& taken : kept.NotWritten)
        words.emplace_back(taken == "ship" ? "ship" : "the USB port's rate");
    // Nothing of the identity was to be written: nothing to say.
    if (kept.NotWritten.empty()) return std::nullopt;
    std::string what;
    for (std::size_t i = 0; i < words.size(); ++i)
        what += (i == 0 ? "" : " and ") + words[i];
    kept.Text = "identity kept (file " + IdentityText(mmsi, f.SerialNumber, "no MMSI") +
                "; device " + IdentityText(device.Mmsi, device.SerialNumber, "MMSI unknown") +
                "): " + what + " not written; use --identity to write " +
                (words.size() == 1 ? "it" : "them");
    return kept;
}

// True when `tab` is one of the --tabs list (every tab when there is none).
bool Listed(const Options& o, const std::string& tab) {
    return o.Tabs.empty() || ("," + o.Tabs + ",").find("," + tab + ",") != std::string::npos;
}

// A template: the file without the identity of the transponder it was read
// from (SHIP DATA, the device section, the USB port's rate); a write of it
// leaves those of the transponder it is written to alone. Names what it took.
std::vector<std::string> MakeTemplate(navoro::ConfigFile& f) {
    std::vector<std::string> leftOut;
    if (!f.Firmware.empty() || !f.SerialNumber.empty()) leftOut.emplace_back("device");
    f.Firmware.clear();
    f.SerialNumber.clear();
    for (std::string& taken : navoro::DropIdentity(f))
        leftOut.push_back(std::move(taken));
    return leftOut;
}

int Read(const Options& o) {
    if (o.Args.size() != 1) return Usage("read takes no file (use -o FILE)");
    if (o.Ports.empty()) return Usage("read needs --port PATH");
    if (!o.Output.empty() && o.Ports.size() > 1) return Usage("-o takes one port");
    navoro::ConfigFile none;
    if (!KeepTabs(o.Tabs, none)) return Usage("--tabs names a tab that does not exist");

    const auto reads = ForEachPort<PortRead>(o, [&](const std::string& port) {
        PortRead r;
        navoro::Transponder session(SessionFor(o, port));
        if (session.Connect() && session.Read(r.File, r.Missing)) {
            r.Got = true;
            KeepTabs(o.Tabs, r.File);
            if (o.Template) r.LeftOut = MakeTemplate(r.File);
            std::erase_if(r.Missing, [&](const std::string& tab) { return !Listed(o, tab); });
            r.Skipped = session.SkippedTabs();
            std::erase_if(r.Skipped, [&](const std::string& tab) { return !Listed(o, tab); });
            // A tab whose query was refused says why; the others did not answer.
            std::vector<std::string> refusals;
            for (const auto& refusal : session.ReadRefusals()) {
                const std::string tab = refusal.substr(0, refusal.find(':'));
                if (!Listed(o, tab)) continue;
                refusals.push_back(refusal);
            }
            std::string silent;
            for (const auto& tab : r.Missing) {
                const bool refused = std::any_of(refusals.begin(), refusals.end(),
                                                 [&tab](const std::string& refusal) {
                                                     return refusal.rfind(tab + ":", 0) == 0;
                                                 });
                if (!refused) silent += " " + tab;
            }
            if (!silent.empty()) r.Error = port + ": no answer for" + silent;
            for (const auto& refusal : refusals)
                r.Error += (r.Error.empty() ? "" : "; ") + port + ": " + refusal;
        } else {
            r.Error = session.Error();
        }
        session.Disconnect();
        return r;
    });

    int status = kOk;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        if (!reads[i].Error.empty()) status = kDeviceError;
        if (!reads[i].LeftOut.empty())
            std::fprintf(stderr, "navoro-config: %s: template: left out the identity: %s\n",
                         o.Ports[i].c_str(), Joined(reads[i].LeftOut).c_str());
    }
    // -o: the one port's file (when the device answered at all).
    if (!o.Output.empty() && reads.front().Got) {
        std::ofstream out(o.Output, std::ios::binary | std::ios::trunc);
        out << navoro::WriteConfigFile(reads.front().File);
        out.close();
        if (!out) {
            std::fprintf(stderr, "navoro-config: %s: %s\n", o.Output.c_str(), std::strerror(errno));
            return kDeviceError;
        }
    }
    if (!o.Json && o.Ports.size() == 1) {
        const PortRead& r = reads.front();
        if (!r.Skipped.empty())
            std::fprintf(stderr, "navoro-config: %s: skipped %s: %s\n", o.Ports.front().c_str(),
                         Joined(r.Skipped).c_str(), kNotOffered);
        if (!r.Error.empty()) std::fprintf(stderr, "navoro-config: %s\n", r.Error.c_str());
        if (r.Got && o.Output.empty()) std::fputs(navoro::WriteConfigFile(r.File).c_str(), stdout);
        return status;
    }
    // --json, or several ports: one object with each port's file.
    nlohmann::ordered_json j;
    j["ports"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const PortRead& r = reads[i];
        nlohmann::ordered_json port;
        port["port"] = o.Ports[i];
        if (!r.Error.empty()) port["error"] = r.Error;
        port["missing"] = r.Missing;
        if (!r.Skipped.empty()) port["skipped"] = r.Skipped;
        if (!r.LeftOut.empty()) port["leftOut"] = r.LeftOut;
        if (r.Got) port["config"] = nlohmann::ordered_json::parse(navoro::WriteConfigFile(r.File));
        j["ports"].push_back(port);
    }
    PrintJson(j);
    return status;
}

int Write(const Options& o) {
    if (o.Args.size() != 2) return Usage("write takes one file");
    if (!o.DryRun && o.Ports.empty()) return Usage("write needs --port PATH (or --dry-run)");
    navoro::ConfigFileRead read;
    std::vector<navoro::ConfigFileProblem> deferred;
    if (const int status = Load(o, o.Args[1], read, o.DryRun ? nullptr : &deferred)) return status;
    bool anyTab = false;
    for (std::size_t tab = 0; tab < navoro::kTabCount; ++tab)
        anyTab = anyTab || read.File.Tabs.Has(tab);
    if (!anyTab) {
        std::fprintf(stderr, "navoro-config: %s: nothing to write: %s\n", o.Args[1].c_str(),
                     o.Tabs.empty() ? "the file holds no tab" : "the file holds none of --tabs");
        return kUsage;
    }
    if (o.DryRun) {
        if (o.Json)
            PrintJson(
                nlohmann::ordered_json{{"file", o.Args[1]}, {"problems", nlohmann::json::array()}});
        else
            std::printf("%s: every value can be written\n", o.Args[1].c_str());
        return kOk;
    }

    // A port whose transponder is our maker's gets nothing of a file that
    // lacks what its write needs (the deferred problems).
    struct PortWrite {
        navoro::WriteReport Report;
        bool BreaksRule = false;
        std::optional<IdentityKept> Identity;
    };
    // The file tells an identity the device's is compared with.
    const bool fileIdentity = FileMmsi(read.File) || !read.File.SerialNumber.empty();
    std::string ruleError;
    for (const auto& p : deferred)
        ruleError += (ruleError.empty() ? "" : "; ") + o.Args[1] + ": " + p.Name + ": " + p.Message;
    const auto writes = ForEachPort<PortWrite>(o, [&](const std::string& port) {
        navoro::Transponder session(SessionFor(o, port));
        PortWrite write;
        if (!session.Connect()) {
            write.Report.Error = session.Error();
            return write;
        }
        // Another transponder's file (or one whose identity this one did not
        // tell) keeps this one's identity, unless --identity.
        navoro::ConfigFile file = read.File;
        if (!o.Identity)
            write.Identity = KeepIdentity(
                file, session.Device(fileIdentity ? kIdentityWait : std::chrono::milliseconds(0)));
        // What the deferred problems are about (SHIP DATA) may not be written at all.
        if (!deferred.empty() && !session.StandardMode() && file.Tabs.Has(kShipTab)) {
            write.BreaksRule = true;
            write.Report.Error = ruleError;
        } else {
            write.Report = session.Write(file);
        }
        session.Disconnect();
        return write;
    });
    // One port: the file's problems as a check before the write gives them.
    if (o.Ports.size() == 1 && writes.front().BreaksRule) {
        PrintProblems(o, o.Args[1], deferred);
        return kUsage;
    }
    std::vector<navoro::WriteReport> reports;
    for (const auto& w : writes)
        reports.push_back(w.Report);

    // A device error goes before a broken rule, which goes before a difference.
    int status = kOk;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const auto& r = reports[i];
        if (writes[i].BreaksRule) {
            if (status != kDeviceError) status = kUsage;
        } else if (!r.Error.empty()) {
            status = kDeviceError;
        } else if (!r.AllEqual() && status == kOk) {
            status = kDiffers;
        }
    }
    using State = navoro::TabOutcome::State;
    if (o.Json) {
        nlohmann::ordered_json j;
        j["file"] = o.Args[1];
        j["ports"] = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const auto& r = reports[i];
            nlohmann::ordered_json port;
            port["port"] = o.Ports[i];
            port["equal"] = r.AllEqual();
            if (const auto& kept = writes[i].Identity) {
                nlohmann::ordered_json identity;
                identity["kept"] = true;
                const auto side = [](const std::optional<std::uint32_t>& mmsi,
                                     const std::string& serial) {
                    nlohmann::ordered_json j = nlohmann::ordered_json::object();
                    if (mmsi) j["mmsi"] = *mmsi;
                    if (!serial.empty()) j["serialNumber"] = serial;
                    return j;
                };
                identity["file"] = side(kept->FileMmsi, kept->FileSerialNumber);
                identity["device"] = side(kept->DeviceMmsi, kept->DeviceSerialNumber);
                identity["notWritten"] = kept->NotWritten;
                identity["message"] = kept->Text;
                port["identity"] = identity;
            }
            if (!r.Error.empty()) port["error"] = r.Error;
            port["tabs"] = nlohmann::ordered_json::array();
            for (const auto& t : r.Tabs) {
                nlohmann::ordered_json tab;
                tab["tab"] = t.Tab;
                tab["result"] = navoro::StateText(t.What);
                if (t.What == State::Stopped) {
                    tab["sent"] = t.Sent;
                    tab["total"] = t.Total;
                }
                if (!t.Refusal.empty()) tab["refusal"] = t.Refusal;
                if (!t.Differences.empty()) tab["differences"] = t.Differences;
                if (!t.NotCompared.empty()) tab["notReported"] = t.NotCompared;
                port["tabs"].push_back(tab);
            }
            j["ports"].push_back(port);
        }
        PrintJson(j);
        return status;
    }
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const auto& r = reports[i];
        const char* port = o.Ports[i].c_str();
        if (writes[i].Identity) std::printf("%s: %s\n", port, writes[i].Identity->Text.c_str());
        for (const auto& t : r.Tabs) {
            // A refusal says itself: "ship: SSD refused (reason 5: ACCESS DENIED)".
            std::string line = std::string(port) + ": " + t.Tab + ": " +
                               (t.Refusal.empty() ? navoro::StateText(t.What) : t.Refusal);
            if (t.What == State::Stopped)
                line += " after " + std::to_string(t.Sent) + " of " + std::to_string(t.Total) +
                        " sentences";
            for (std::size_t d = 0; d < t.Differences.size(); ++d)
                line += (d == 0 ? ": " : "; ") + t.Differences[d];
            if (!t.NotCompared.empty())
                line += " (not reported by the transponder: " + Joined(t.NotCompared) + ")";
            std::printf("%s\n", line.c_str());
        }
        if (!r.Error.empty()) std::printf("%s: error: %s\n", port, r.Error.c_str());
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    static const option kOptions[] = {
        {"help", no_argument, nullptr, 'h'},         {"json", no_argument, nullptr, 'j'},
        {"dry-run", no_argument, nullptr, 'n'},      {"tabs", required_argument, nullptr, 't'},
        {"port", required_argument, nullptr, 'p'},   {"rate", required_argument, nullptr, 'r'},
        {"auto", no_argument, nullptr, 'a'},         {"timeout", required_argument, nullptr, 'T'},
        {"output", required_argument, nullptr, 'o'}, {"version", no_argument, nullptr, 'V'},
        {"identity", no_argument, nullptr, 'I'},     {"template", no_argument, nullptr, 'm'},
        {"except", required_argument, nullptr, 'x'}, {nullptr, 0, nullptr, 0},
    };
    Options o;
    opterr = 0;
    for (;;) {
        const int code = getopt_long(argc, argv, "-:ho:", kOptions, nullptr);
        if (code == -1) break;
        switch (code) {
            case 'h':
                std::fputs(kHelp, stdout);
                return kOk;
            case 'V':
                std::printf("navoro-config %s\n", navoro::kVersionText);
                return kOk;
            case 'j':
                o.Json = true;
                break;
            case 'n':
                o.DryRun = true;
                break;
            case 't':
            case 'x': {
                std::string unknown;
                (code == 't' ? o.Tabs : o.Except) = CanonicalTabs(optarg, unknown);
                if (!unknown.empty())
                    return Usage(((code == 't' ? "--tabs" : "--except") +
                                  std::string(": no tab is named ") + unknown +
                                  " (the tabs: ship, voyage, cpa, transceiver, longRange, "
                                  "destinations, mob, encryption, baud)")
                                     .c_str());
                break;
            }
            case 'p':
                o.Ports.emplace_back(optarg);
                break;
            case 'r': {
                char* end = nullptr;
                const long rate = std::strtol(optarg, &end, 10);
                bool listed = false;
                for (const auto& probe : navoro::kProbeRates)
                    listed = listed || probe.Rate == rate;
                if (*optarg == '\0' || *end != '\0' || !listed)
                    return Usage("--rate takes 4800, 9600, 19200, 38400, 57600 or 115200");
                o.Rate = static_cast<int>(rate);
                break;
            }
            case 'a':
                o.Auto = true;
                break;
            case 'I':
                o.Identity = true;
                break;
            case 'm':
                o.Template = true;
                break;
            case 'T': {
                char* end = nullptr;
                const long seconds = std::strtol(optarg, &end, 10);
                if (*optarg == '\0' || *end != '\0' || seconds < 1 || seconds > 3600)
                    return Usage("--timeout takes 1 to 3600 seconds");
                o.TimeoutSeconds = static_cast<int>(seconds);
                break;
            }
            case 'o':
                o.Output = optarg;
                break;
            case 1:
                o.Args.emplace_back(optarg);
                break;
            case ':':
                return Usage((std::string(argv[optind - 1]) + " needs a value").c_str());
            default:
                return Usage((std::string("unknown option ") + argv[optind - 1]).c_str());
        }
    }
    if (o.Auto && o.Rate != 0) return Usage("--rate and --auto exclude each other");
    // --except takes its tabs out of --tabs (out of every tab without it).
    if (!o.Except.empty()) {
        std::string tabs;
        for (const std::size_t tab : navoro::WriteOrder()) {
            const std::string key = navoro::kTabInfos[tab].Key;
            const auto listed = [&key](const std::string& list) {
                return ("," + list + ",").find("," + key + ",") != std::string::npos;
            };
            if ((o.Tabs.empty() || listed(o.Tabs)) && !listed(o.Except))
                tabs += (tabs.empty() ? "" : ",") + key;
        }
        if (tabs.empty()) return Usage("--except leaves no tab");
        o.Tabs = tabs;
    }
    if (o.Args.empty()) return Usage("no command (read, write or diff)");
    if (o.Args[0] == "read") return Read(o);
    if (o.Args[0] == "diff") return Diff(o);
    if (o.Args[0] == "write") return Write(o);
    return Usage(("unknown command " + o.Args[0]).c_str());
}
