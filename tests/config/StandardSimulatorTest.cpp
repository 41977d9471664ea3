// The main window against navoro-sim playing another maker's transponder
// (--maker standard): who it is on SYSTEM CHECK and SHIP DATA, from its VER
// reply and its own reports.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "diagnosis/DiagnosisPages.h"
#include "diagnosis/SystemCheckPage.h"
#include "tests/config/SimulatorWindow.h"

namespace navoro {
namespace {

using namespace std::chrono_literals;

constexpr char kReadOnlyTip[] =
    "The standard interface cannot change the MMSI or the IMO number: they come from the "
    "transponder's own reports.";

class StandardSimulator : public test::SimulatorWindowTest {
  protected:
    void ConnectStandard() {
        test::SimulatorOptions options;
        options.ExtraArgs = {"--maker", "standard"};
        sim_ = std::make_unique<test::SimulatorFixture>(options);
        ASSERT_TRUE(sim_->Started()) << sim_->Error();
        MakeWindow({sim_->DevicePath()});
        ChoosePort(sim_->DevicePath());
        config = &form->configuration();
        Click(Controls().OpenPort);
        ASSERT_TRUE(WaitUntil([this] { return Status().contains("standard sentences"); }, 15s))
            << Status().toStdString();
    }
    QString Text(const char* name) const { return form->findChild<QLabel*>(name)->text(); }
    QLineEdit* Edit(const char* name) const { return form->findChild<QLineEdit*>(name); }
    const SystemCheckPage& Check() { return form->diagnosis().SystemCheck(); }
    bool IdentityRowsPass() {
        return Check().Passed(kCheckFwVer) && Check().Passed(kCheckProdSN) &&
               Check().Passed(kCheckMmsi) && Check().Passed(kCheckGps);
    }
};

TEST_F(StandardSimulator, SystemCheckAndShipDataShowWhoTheTransponderIs) {
    ConnectStandard();
    const sim::DeviceState device;
    // The firmware and serial number of the VER reply (two sentences: too
    // long for one), the MMSI and the fix of the own ship's reports.
    ASSERT_TRUE(WaitUntil([this] { return IdentityRowsPass(); }, 10s))
        << Text("lblValFwVer").toStdString() << " " << Text("lblValProdSN").toStdString();
    EXPECT_EQ(Text("lblValFwVer").toStdString(), device.Firmware);
    EXPECT_EQ(Text("lblValProdSN").toStdString(), device.SerialNumber);
    EXPECT_EQ(Text("lblValMMSI"), " 211457320");
    EXPECT_EQ(Text("lblValGps"), "Fixed");
    EXPECT_EQ(Text("lblFirmVer").toStdString(), "Firmware Version: " + device.Firmware);

    // SHIP DATA: the MMSI of the own reports at once, read-only and saying why.
    QLineEdit* mmsi = Edit("MaskEditMMSI");
    QLineEdit* imo = Edit("MaskEditIMO");
    ASSERT_TRUE(WaitUntil([&] { return mmsi->text() == "211457320"; }, 5s))
        << mmsi->text().toStdString();
    for (QLineEdit* edit : {mmsi, imo}) {
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->toolTip().toStdString(), kReadOnlyTip);
    }
    // The IMO number with the static data, which the transponder reports
    // again as soon as a write has changed it.
    auto* tabs = form->findChild<QTabWidget*>("PageControlConf");
    tabs->setCurrentWidget(form->findChild<QWidget*>("TabSheetStatic"));
    Edit("lblEdtName")->setText("STANDARD TEST");
    Click(form->findChild<QAbstractButton*>("SpeedButtonSetting"));
    ASSERT_TRUE(WaitUntil([&] { return imo->text() == "009412853"; }, 5s))
        << imo->text().toStdString();
    EXPECT_EQ(mmsi->text(), "211457320");
    EXPECT_TRUE(Boxes().empty());

    // "Reset checks" asks for the VER again; the rows pass once it answers.
    const std::size_t before = sim_->RecordedLines().size();
    Click(form->findChild<QAbstractButton*>("SpeedButtonClearCheck"));
    EXPECT_EQ(Text("lblValFwVer"), "---------");
    const std::vector<std::string> asked = RecordedSince(before, 1);
    EXPECT_EQ(asked, std::vector<std::string>{test::Bare("$ECAIQ,VER")});
    EXPECT_TRUE(WaitUntil([this] { return IdentityRowsPass(); }, 10s));

    // Disconnected: the fields can be typed in again.
    Click(Controls().OpenPort);
    for (QLineEdit* edit : {mmsi, imo}) {
        EXPECT_FALSE(edit->isReadOnly());
        EXPECT_TRUE(edit->toolTip().isEmpty());
    }
}

}  // namespace
}  // namespace navoro
