#pragma once

// One transponder on one serial port, without a window: the window's own
// device session (the connection manager's probe, information dump and
// handshake, in manual mode at a chosen rate or by trying the six rates),
// the configuration tabs' reads into their readout, and the tabs' writes with
// their pauses. A transponder linked in standard mode (another maker's, no
// dump) is read and written as the window does it: SHIP DATA and VOYAGE by the
// SSD and VSD queries and sentences, the other tabs skipped, a NAK kept as
// the refusal of its tab.
//
// Everything runs on the thread that calls it: the port's events are queued
// (QueueExecutor) and run while a call waits, and the connection's two timers
// are stepped by the same waits. Every wait is bounded. Each transponder has
// its own session and codec context, so several ports can be worked on at
// once, each on its own thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigFile.h"
#include "config/tabs/DeviceReadout.h"
#include "link/DeviceSession.h"
#include "link/EventExecutor.h"

namespace navoro {

struct SessionOptions {
    std::string Port;
    int Rate = 115200;  // 0: try the six rates (automatic detection on this port)
    // The longest a connection attempt may take.
    std::chrono::milliseconds ConnectTimeout{25000};
    // How long the replies of a read may take.
    std::chrono::milliseconds ReadTimeout{6000};
    // Progress lines ("connected at 115200", "writing voyage"); may be empty.
    std::function<void(const std::string&)> Progress;
};

// What became of one tab of a write.
struct TabOutcome {
    std::string Tab;
    enum class State {
        NotWritten,
        Stopped,
        Written,
        ReadBack,
        Differs,
        NotReadBack,
        Skipped,  // not offered by a transponder that speaks only the standard sentences
        Refused,  // the transponder answered a sentence of the tab with a NAK
    } What = State::NotWritten;
    int Sent = 0, Total = 0;               // sentences, when Stopped
    std::vector<std::string> Differences;  // when Differs
    // Values written that the transponder's replies do not tell (the MMSI
    // over the standard sentences), so not compared; when ReadBack or Differs.
    std::vector<std::string> NotCompared;
    std::string Refusal;  // when Refused: what it refused and why
};
const char* StateText(TabOutcome::State state);

// Who the connected transponder is: its MMSI (from the information dump, or
// in standard mode from its own VDO reports) and its serial number (the
// dump's or the VER reply's); empty when it has not told.
struct ConnectedDevice {
    std::optional<std::uint32_t> Mmsi;
    std::string SerialNumber;
};

struct WriteReport {
    std::vector<TabOutcome> Tabs;
    std::string Error;  // the device or port failed (empty: it did not)
    bool AllEqual() const;
};

class Transponder : private SessionListener {
  public:
    explicit Transponder(SessionOptions options);
    ~Transponder() override;
    Transponder(const Transponder&) = delete;
    Transponder& operator=(const Transponder&) = delete;

    // Connects; false with Error() set when the device did not answer in time
    // or the port could not be used.
    bool Connect();
    void Disconnect();
    bool Connected() const;
    // The rate the link runs at (bit/s).
    int LinkRate() const;
    // The transponder speaks only the standard sentences (another maker's):
    // only SHIP DATA and VOYAGE are read and written.
    bool StandardMode() const;
    // In standard mode, the tabs it does not offer, by their keys in the
    // order of a file; empty otherwise.
    std::vector<std::string> SkippedTabs() const;

    // Who the connected transponder is. In standard mode its MMSI comes with
    // its next own-ship report and its serial number with the VER reply asked
    // for on the link: waits up to `wait` for what has not come yet.
    ConnectedDevice Device(std::chrono::milliseconds wait);

    // Reads every tab (in standard mode, every tab offered); false (Error()
    // set) when the link dropped. `missing` names the tabs whose replies did
    // not all come.
    bool Read(ConfigFile& file, std::vector<std::string>& missing);
    // The queries the last read's tabs were refused (NAK), each with its
    // tab: "ship: SSD refused (reason 3: ...)".
    const std::vector<std::string>& ReadRefusals() const { return readRefusals_; }

    // Writes the tabs the file holds, in their order (the rate last), reads
    // them back and compares; then connects again at the new rate and
    // compares the rates. The file has been checked (CheckConfigFile).
    WriteReport Write(const ConfigFile& file);

    const std::string& Error() const { return error_; }

  private:
    class Host;

    // SessionListener: what the read gathers.
    void SentenceAccepted(SentenceKind kind, Codec& codec) override;
    void LineReceived(std::string_view line) override;

    // Runs the port's events, the timers and the notices until `done` holds
    // or `timeout` has passed; returns done().
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    void Sleep(int milliseconds);
    // The last NAK since the `from`-th that refused the standard sentence or
    // query of `tab`, or nullptr.
    const NakRecord* Refusal(std::size_t tab, std::size_t from) const;
    void Say(const std::string& text) const {
        if (options_.Progress) options_.Progress(text);
    }

    SessionOptions options_;
    QueueExecutor executor_;
    std::unique_ptr<Host> host_;
    class OnePortSource;
    std::unique_ptr<OnePortSource> source_;
    std::unique_ptr<DeviceSession> session_;
    DeviceReadout readout_;
    std::chrono::steady_clock::time_point lastReply_;
    // The NAKs received since the connection was made (at most kNaksKept).
    std::vector<NakRecord> naks_;
    std::vector<std::string> readRefusals_;
    std::string error_;
};

}  // namespace navoro
