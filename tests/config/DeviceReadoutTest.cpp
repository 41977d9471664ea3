// What a read gathers from the transponder's replies and information dump:
// values that do not fit a tab read as not available instead of a number the
// device never sent, a list longer than its tab is cut, and a tab whose
// replies did not come is left out of the file and named. The identity comes
// from the dump or a VER reply (the dump wins); the own ship's reports name
// its MMSI and IMO number.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "codec/Router.h"
#include "config/ConfigFile.h"
#include "config/tabs/DeviceReadout.h"
#include "tests/support/Sentence.h"

namespace navoro {
namespace {

class DeviceReadoutTest : public ::testing::Test {
  protected:
    void Receive(const std::string& body) {
        const std::string line = test::Sentence(body);
        readout.TakeDeviceInfo(line);
        ASSERT_TRUE(RouteSentence(*codec, line.c_str(), line.size())) << body;
        readout.TakeSentence(codec->Received);
    }
    void Dump(const char* line) { readout.TakeDeviceInfo(line); }
    bool AllComplete() const {
        for (std::size_t tab = 0; tab < kTabCount; ++tab)
            if (!readout.Complete(tab)) return false;
        return true;
    }
    ConfigFile File(std::vector<std::string>* missing = nullptr) const {
        ConfigFile f;
        f.Firmware = readout.Identity().Firmware;
        f.SerialNumber = readout.Identity().SerialNumber;
        f.Tabs = readout.Settings(missing);
        return f;
    }
    // Everything a whole read brings, each value in range.
    void ReceiveAll() {
        Dump("Firmware:2.4.17 (2024-03-08)\r\n");
        Dump("S/N:(LMO2403A00417)\r\n");
        Dump("MMSI:(211457320)\r\n");
        Dump("[DEVICE DATA END]\r\n");
        Receive("$AISSD,DCTR7,NORDIC TRADER,62,38,9,11,0,AI");
        Receive("$AISSD,DCTR7,NORDIC TRADER,70,30,12,8,0,GP");
        Receive("$AIVSD,70,7.2,18,HAMBURG,163000.00,14,06,5,0");
        Receive("$PLMO,R,CPA,45,20,46,10,47,1,,");
        Receive("$PLMO,R,TSV,30,0,101,1,102,0,,");
        Receive("$PLMO,R,CLR,0,1111111111,0,2087,2088");
        for (const int port : {-1, 3, 4, 5, 6, 7, 8, 9})
            Receive("$PLMO,R,BAU," + std::to_string(port) + "," +
                    (port == -1 ? "115200" : "38400"));
        Receive("$PLMO,R,DES,2,ROTTERDAM");
        Receive("$PLMO,R,MBL,999,NONE");
    }

    std::unique_ptr<Codec> codec = std::make_unique<Codec>();
    DeviceReadout readout;
};

TEST_F(DeviceReadoutTest, AWholeReadFillsEveryTab) {
    ReceiveAll();
    EXPECT_TRUE(AllComplete());
    std::vector<std::string> missing;
    const ConfigFile f = File(&missing);
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(f.Firmware, "2.4.17 (2024-03-08)");
    EXPECT_EQ(f.SerialNumber, "LMO2403A00417");
    for (std::size_t tab = 0; tab < kTabCount; ++tab)
        EXPECT_TRUE(f.Tabs.Has(tab)) << kTabInfos[tab].Key;
    const auto& ship = *f.Tabs.Get<ShipDataTab>();
    EXPECT_EQ(ship.Mmsi, 211457320u);
    EXPECT_EQ(ship.Name, "NORDIC TRADER");
    EXPECT_EQ(ship.External, (std::array<std::optional<int>, 4>{70, 30, 12, 8}));
    EXPECT_EQ(f.Tabs.Get<VoyageTab>()->DraughtTenths, 72);
    EXPECT_EQ(f.Tabs.Get<CpaTab>()->CpaTenths, 20);
    EXPECT_EQ(f.Tabs.Get<DestinationsTab>()->Rows[1], "ROTTERDAM");
    EXPECT_FALSE(f.Tabs.Get<MobTab>()->Rows[0].Mmsi);  // the empty-list marker fills no row
    // What was read can be written back as it is.
    EXPECT_TRUE(CheckConfigFile(f).empty()) << CheckConfigFile(f).front().Name;
}

TEST_F(DeviceReadoutTest, ValuesThatDoNotFitReadAsNotAvailable) {
    ReceiveAll();
    Receive("$AISSD,AB,NAME,,600,64,63,0,AI");        // B 600, C 64: beyond the tab's boxes
    Receive("$AIVSD,30,99.5,9000,X,,,,16,0");         // draught, POB, status out of range
    Receive("$PLMO,R,CPA,45,1000,46,150,47,0,,");     // 100 NM, 150 min
    Receive("$PLMO,R,CLR,1,0000000000,1,-5,123456");  // channels no field holds
    Receive("$PLMO,R,BAU,3,1200");                    // a rate the port's list lacks
    Receive("$PLMO,R,DES,11,NOWHERE");                // a row the list lacks
    const ConfigFile f = File();
    const auto& t = f.Tabs;
    ASSERT_TRUE(t.Get<ShipDataTab>() && t.Get<VoyageTab>() && t.Get<CpaTab>() &&
                t.Get<LongRangeTab>() && t.Get<BaudRateTab>());
    EXPECT_EQ(t.Get<ShipDataTab>()->Internal[1], std::nullopt);
    EXPECT_EQ(t.Get<ShipDataTab>()->Internal[2], std::nullopt);
    EXPECT_EQ(t.Get<ShipDataTab>()->Internal[3], 63);
    EXPECT_EQ(t.Get<VoyageTab>()->DraughtTenths, std::nullopt);
    EXPECT_EQ(t.Get<VoyageTab>()->PersonsOnBoard, std::nullopt);
    EXPECT_EQ(t.Get<VoyageTab>()->NavStatus, std::nullopt);
    EXPECT_EQ(t.Get<CpaTab>()->CpaTenths, std::nullopt);
    EXPECT_EQ(t.Get<CpaTab>()->TcpaMinutes, std::nullopt);
    EXPECT_FALSE(t.Get<CpaTab>()->AlarmOn);
    EXPECT_EQ(t.Get<LongRangeTab>()->ChannelA, std::nullopt);
    EXPECT_EQ(t.Get<LongRangeTab>()->ChannelB, std::nullopt);
    EXPECT_EQ(t.Get<BaudRateTab>()->Rates[0], std::nullopt);
    for (const std::string& row : t.Get<DestinationsTab>()->Rows)
        EXPECT_NE(row, "NOWHERE");
}

TEST_F(DeviceReadoutTest, AMobListLongerThanTheTabIsCut) {
    ReceiveAll();
    for (int entry = 0; entry < kMobRows + 5; ++entry)
        Receive("$PLMO,R,MBL,9720" + std::to_string(10000 + entry) + ",B");
    const ConfigFile f = File();
    ASSERT_TRUE(f.Tabs.Get<MobTab>());
    EXPECT_EQ(
        f.Tabs.Get<MobTab>()->Rows.back().Mmsi,
        static_cast<std::uint32_t>(std::stoul("9720" + std::to_string(10000 + kMobRows - 1))));
}

TEST_F(DeviceReadoutTest, ATabWhoseRepliesDidNotComeIsLeftOutAndNamed) {
    Dump("MMSI:(211457320)\r\n");
    Dump("[DEVICE DATA END]\r\n");
    Receive("$AISSD,DCTR7,NORDIC TRADER,62,38,9,11,0,AI");  // the external antenna's is missing
    Receive("$PLMO,R,CPA,45,20,46,10,47,1,,");
    Receive("$PLMO,R,BAU,-1,115200");
    EXPECT_FALSE(AllComplete());
    std::vector<std::string> missing;
    const ConfigFile f = File(&missing);
    EXPECT_FALSE(f.Tabs.Get<ShipDataTab>());
    EXPECT_TRUE(f.Tabs.Get<CpaTab>());
    EXPECT_TRUE(f.Tabs.Get<EncryptionTab>());  // from the dump
    EXPECT_FALSE(f.Tabs.Get<BaudRateTab>());
    EXPECT_EQ(missing, (std::vector<std::string>{"ship", "voyage", "transceiver", "longRange",
                                                 "destinations", "mob", "baud"}));
}

// Who the transponder is: a VER reply fills the identity unless our maker's
// dump has named it; the dump always has the last word.
TEST_F(DeviceReadoutTest, TheIdentityComesFromVerUnlessTheDumpSaidIt) {
    const std::string ver = "$AIVER,1,1,AI,ACM,UID7,SN0042,MODEL-A,2.1.0,1.0,0";
    const struct {
        const char* name;
        std::vector<std::string> lines;  // "$..." a sentence, else a dump line
        std::string firmware, serialNumber;
        bool identityOfLast;  // the last line changed the identity
    } cases[] = {
        {"VER alone", {ver}, "2.1.0", "SN0042", true},
        // Split over two sentences: the serial number in the first, the
        // revisions in the second; a blank text keeps what came.
        {"VER in two sentences",
         {"$AIVER,2,1,AI,ACM,UID7,SN0042,MODEL-A,,,3", "$AIVER,2,2,AI,,,,,2.1.0,1.0,3"},
         "2.1.0",
         "SN0042",
         true},
        {"VER without texts", {"$AIVER,1,1,AI,ACM,UID7,,MODEL-A,,,0"}, "", "", false},
        // Cut to 24 and 15 characters, never inside a character.
        {"long texts",
         {"$AIVER,1,1,AI,ACM,UID7,SN0123456789ABCDEFGH,M,1.2.3-build.4567-abcdef1\xC3\xA9xyz,1,0"},
         "1.2.3-build.4567-abcdef1",
         "SN0123456789ABC",
         true},
        {"long text cut before a two-byte character",
         {"$AIVER,1,1,AI,ACM,UID7,SN1,M,1.2.3-build.4567-abcdef\xC3\xA9xyz,1,0"},
         "1.2.3-build.4567-abcdef",
         "SN1",
         true},
        {"dump, then VER",
         {"Firmware:2.4.17 (2024-03-08)", "S/N:(LMO2403A00417)", ver},
         "2.4.17 (2024-03-08)",
         "LMO2403A00417",
         false},
        {"VER, then dump",
         {ver, "Firmware:2.4.17 (2024-03-08)", "S/N:(LMO2403A00417)"},
         "2.4.17 (2024-03-08)",
         "LMO2403A00417",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        readout.Clear();
        TabChanges last;
        for (const std::string& line : c.lines) {
            if (line[0] == '$') {
                const std::string framed = test::Sentence(line);
                ASSERT_TRUE(RouteSentence(*codec, framed.c_str(), framed.size())) << line;
                last = readout.TakeSentence(codec->Received);
            } else {
                last = readout.TakeDeviceInfo(line + "\r\n");
            }
        }
        EXPECT_EQ(readout.Identity().Firmware, c.firmware);
        EXPECT_EQ(readout.Identity().SerialNumber, c.serialNumber);
        EXPECT_EQ(readout.Identity().Flags.FirmwareReceived, !c.firmware.empty());
        EXPECT_EQ(readout.Identity().Flags.SerialNumberReceived, !c.serialNumber.empty());
        EXPECT_EQ(last.Identity, c.identityOfLast);
        readout.ForgetIdentityFlags();
    }
}

// The own ship's MMSI from any of its reports, its IMO number from message 5
// (a real one, split over two sentences); kept apart from SHIP DATA until
// asked for.
TEST_F(DeviceReadoutTest, TheOwnShipsReportsNameItsMmsiAndImo) {
    const std::string message5 =
        "55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp888888888880";
    const auto report = [&](const std::string& payload, int fill) {
        bool changed = false;
        const std::size_t half = payload.size() > 60 ? 36 : payload.size();
        const std::vector<std::string> parts =
            half == payload.size()
                ? std::vector<std::string>{"!AIVDO,1,1,,A," + payload + "," + std::to_string(fill)}
                : std::vector<std::string>{
                      "!AIVDO,2,1,7,A," + payload.substr(0, half) + ",0",
                      "!AIVDO,2,2,7,A," + payload.substr(half) + "," + std::to_string(fill)};
        for (const std::string& part : parts) {
            const std::string line = test::Sentence(part);
            if (RouteSentence(*codec, line.c_str(), line.size()))
                changed = readout.TakeOwnShipReport(codec->Decoded);
        }
        return changed;
    };
    const ShipDataSettings& ship = readout.Get<ShipDataTab>();
    EXPECT_TRUE(report("177KQJ5000G?tO`K>RA1wUbN0TKH", 0));
    EXPECT_EQ(readout.OwnShip().Mmsi, 477553000u);
    EXPECT_FALSE(readout.OwnShip().Imo);
    EXPECT_FALSE(ship.Mmsi);                                  // not yet on SHIP DATA
    EXPECT_FALSE(report("177KQJ5000G?tO`K>RA1wUbN0TKH", 0));  // nothing new

    TabChanges shown = readout.OwnShipIntoShipData();
    EXPECT_EQ(shown.Fields[TabIndex<ShipDataTab>()], FieldSet{ShipDataTab::kMmsi});
    EXPECT_EQ(ship.Mmsi, 477553000u);

    EXPECT_TRUE(report(message5, 2));
    EXPECT_EQ(readout.OwnShip().Mmsi, 351759000u);
    EXPECT_EQ(readout.OwnShip().Imo, 9134270u);
    shown = readout.OwnShipIntoShipData();
    EXPECT_EQ(shown.Fields[TabIndex<ShipDataTab>()],
              FieldSet{ShipDataTab::kMmsi | ShipDataTab::kImo});
    EXPECT_EQ(ship.Imo, 9134270u);

    readout.Clear();
    EXPECT_EQ(readout.OwnShip(), OwnShipIdentity{});
}

}  // namespace
}  // namespace navoro
