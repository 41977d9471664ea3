// The main window against navoro-sim playing another maker's transponder
// (standard sentences only), offscreen with the real event loop: the link in
// both modes, SHIP DATA and VOYAGE read, written and read back, the alarm the
// simulator raises shown live with its badge on every page and acknowledged.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "WindowFixture.h"
#include "app/ControlTexts.h"
#include "diagnosis/AlarmsPage.h"
#include "diagnosis/DiagnosisPages.h"
#include "tests/config/SimulatorWindow.h"
#include "tests/config/TabPages.h"
#include "tests/support/SimulatorFixture.h"

namespace navoro {
namespace {

using namespace std::chrono_literals;
using test::Bare;
using test::SimulatorFixture;
using test::SimulatorOptions;

constexpr char kStatus[] = "SIM SIM-A \u2014 standard sentences";

class StandardSimulator : public test::WindowTest {
  protected:
    // The simulator raises alarm 002 two seconds after it starts, and keeps
    // its settings in the fixture's folder.
    StandardSimulator()
        : sim([this] {
              SimulatorOptions o;
              o.StatePath = folder / "device.json";
              o.ExtraArgs = {"--maker", "standard", "--alarm", "002@2s"};
              return o;
          }()) {}

    void Connect(bool automatic) {
        StepEvery(250ms);
        if (automatic) ChooseAutomatic();
        Click(Controls().OpenPort);
        ASSERT_TRUE(WaitUntil([this] { return Status() == kStatus; }, 15s))
            << Status().toStdString();
    }
    void Show(const char* mainPage, const char* page) {
        FindControlAs<QTabWidget>(form.get(), mainPage)
            ->setCurrentWidget(FindControlAs<QWidget>(form.get(), page));
        QApplication::processEvents();
    }
    // What the simulator received after its first `before` lines, once it
    // holds a line starting with `last`, from the first line not a query.
    std::vector<std::string> RecordedUntil(std::size_t before, const std::string& last) {
        std::vector<std::string> lines;
        WaitUntil(
            [&] {
                const std::vector<std::string> all = sim.RecordedLines();
                lines.assign(
                    all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())),
                    all.end());
                return !lines.empty() && lines.back().rfind(last, 0) == 0;
            },
            5s);
        // The query of a tab just shown may come first.
        while (lines.size() > 1 && lines.front().rfind("$ECAIQ,", 0) == 0)
            lines.erase(lines.begin());
        return lines;
    }

    SimulatorFixture sim;
};

TEST_F(StandardSimulator, ManualAndAutomaticLinkShipDataAndVoyageRoundTrip) {
    ASSERT_TRUE(sim.Started()) << sim.Error();
    MakeWindow({sim.DevicePath()});
    ChoosePort(sim.DevicePath());
    Connect(false);
    ConfigPages pages = PagesOf(form->configuration());

    // What the connection asked for filled both tabs.
    ASSERT_TRUE(WaitUntil([&] { return !pages.ShipData.lblEdtName->text().isEmpty(); }, 5s));
    ASSERT_TRUE(WaitUntil([&] { return !pages.Voyage.lblEdtDestination->text().isEmpty(); }, 5s));
    EXPECT_TRUE(pages.ShipData.MaskEditMMSI->isReadOnly());

    // SHIP DATA: the SSD of the internal antenna, then the SSD query. The
    // simulator reports no external antenna (shown as zeros): its SSD is not
    // sent, so the transponder's own values stay.
    Show("PageControlConf", "TabSheetStatic");
    EXPECT_EQ(pages.ShipData.CSpinEditExtA->value(), 0);
    pages.ShipData.lblEdtName->setText("NORTHERN STAR");
    pages.ShipData.lblEdtCallSign->setText("PD4711");
    pages.ShipData.CSpinEditA->setValue(120);
    std::size_t before = sim.RecordedLines().size();
    prompts.Answers = {true};
    Click(form->findChild<QAbstractButton*>("SpeedButtonSetting"));
    std::vector<std::string> sent = RecordedUntil(before, "$ECAIQ,SSD");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].substr(0, 31), "$ECSSD,PD4711,NORTHERN STAR,120");
    EXPECT_EQ(sent[0].substr(sent[0].size() - 8, 5), ",0,AI");
    EXPECT_EQ(sent[1], Bare("$ECAIQ,SSD"));
    // Read again: the name comes back from the simulator.
    pages.ShipData.lblEdtName->clear();
    form->configuration().ReadVisibleTab();
    ASSERT_TRUE(
        WaitUntil([&] { return pages.ShipData.lblEdtName->text() == "NORTHERN STAR"; }, 5s));

    // VOYAGE: one VSD (no read-back after it, as with our maker's unit);
    // the simulator keeps the values.
    Show("PageControlConf", "TabSheetVoyage");
    pages.Voyage.lblEdtDestination->setText("ROTTERDAM");
    pages.Voyage.edtDraught->setText("8.4");
    before = sim.RecordedLines().size();
    prompts.Answers = {true};
    Click(form->findChild<QAbstractButton*>("SpeedButtonSetting"));
    sent = RecordedUntil(before, "$ECVSD,");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 35), "$ECVSD,70,08.4,18,ROTTERDAM,163000.") << sent[0];
    pages.Voyage.lblEdtDestination->clear();
    form->configuration().ReadVisibleTab();
    ASSERT_TRUE(
        WaitUntil([&] { return pages.Voyage.lblEdtDestination->text() == "ROTTERDAM"; }, 5s));
    EXPECT_TRUE(std::none_of(prompts.Calls.begin(), prompts.Calls.end(), [](const PromptCall& c) {
        return c.Kind == PromptKind::Message && c.Text.find("fail") != std::string::npos;
    }));

    // Automatic detection finds it again and reads the written values.
    Click(Controls().OpenPort);
    ASSERT_TRUE(WaitUntil([this] { return Status() == "Disconnect..."; }, 5s));
    pages.ShipData.lblEdtName->clear();
    Connect(true);
    ASSERT_TRUE(
        WaitUntil([&] { return pages.ShipData.lblEdtName->text() == "NORTHERN STAR"; }, 5s));
}

TEST_F(StandardSimulator, TheSimulatorsAlarmShowsOnEveryPageAndIsAcknowledged) {
    ASSERT_TRUE(sim.Started()) << sim.Error();
    MakeWindow({sim.DevicePath()});
    ChoosePort(sim.DevicePath());
    Show("PageControlMain", "TabSheetConfig");
    Connect(false);
    AlarmsPage& page = *form->diagnosis().AlarmsView();
    QTableWidget* table = page.AlarmTable();
    // Raised two seconds after the simulator started, while the page is hidden.
    ASSERT_TRUE(WaitUntil([&] { return table->rowCount() == 1; }, 10s));
    EXPECT_EQ(table->item(0, 0)->text(), "002");
    EXPECT_EQ(table->item(0, 2)->text(), "Active");
    EXPECT_EQ(table->item(0, 3)->text(), "No");
    EXPECT_TRUE(Controls().LabelAlarmBadge->isVisible());

    Show("PageControlMain", "TabSheetDiagnosis");
    Show("PageControlDiagnosis", "TabSheetAlarms");
    EXPECT_TRUE(Controls().LabelAlarmBadge->isVisible());
    table->selectRow(0);
    Click(page.AcknowledgeButton());
    EXPECT_TRUE(sim.WaitForRecorded(Bare("$ECACK,002")));
    // The transponder repeats the alarm acknowledged.
    ASSERT_TRUE(WaitUntil([&] { return table->item(0, 3)->text() == "Yes"; }, 5s));
    EXPECT_EQ(table->item(0, 2)->text(), "Active");
    EXPECT_FALSE(Controls().LabelAlarmBadge->isVisible());
}

}  // namespace
}  // namespace navoro
