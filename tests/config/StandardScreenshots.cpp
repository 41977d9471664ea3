// Renders the main window linked to a transponder of another maker (the
// simulator playing one that speaks only the standard sentences) to PNG
// files, offscreen, in every language:
//
//   QT_QPA_PLATFORM=offscreen build/bin/navoro_standard_screenshots [OUTDIR]
//
// SHIP DATA and VOYAGE as read over SSD and VSD, CPA saying it is not
// offered, and the ALARMS and SYSTEM CHECK pages with the simulator's alarm
// (standard-NAME-en/tw/cn/ru.png).
#include <QTabWidget>

#include "app/Languages.h"
#include "config/Configuration.h"
#include "tests/config/DemoScreenshots.h"

using navoro::test::SaveWidget;

namespace {

void Show(QWidget& form, const char* tabs, const char* page) {
    auto* tabWidget = form.findChild<QTabWidget*>(QString::fromLatin1(tabs));
    auto* pageWidget = form.findChild<QWidget*>(QString::fromLatin1(page));
    if (tabWidget != nullptr && pageWidget != nullptr) tabWidget->setCurrentWidget(pageWidget);
    QTest::qWait(300);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString outDir = navoro::test::DemoWindow::OutputFolder(argc, argv);
    navoro::test::DemoWindow demo("standard");
    if (!demo.Connect()) return 1;
    navoro::MainWindow& form = *demo.form;
    // The replies to the link's queries, the first alarm and a few reports.
    QTest::qWait(4000);

    const struct {
        const char* name;
        const char* mainPage;
        const char* tabs;
        const char* page;
    } views[] = {
        {"ship-data", "TabSheetConfig", "PageControlConf", "TabSheetStatic"},
        {"voyage", "TabSheetConfig", "PageControlConf", "TabSheetVoyage"},
        {"cpa", "TabSheetConfig", "PageControlConf", "TabSheetCPA"},
        {"alarms", "TabSheetDiagnosis", "PageControlDiagnosis", "TabSheetAlarms"},
        {"system-check", "TabSheetDiagnosis", "PageControlDiagnosis", "TabSheetSystemCheck"},
    };
    const char* codes[] = {"en", "tw", "cn", "ru"};
    bool ok = true;
    for (const navoro::LanguageInfo& language : navoro::kLanguages) {
        form.SetLanguageIndex(language.Index);
        form.ApplyStartupLanguage();
        for (const auto& view : views) {
            Show(form, "PageControlMain", view.mainPage);
            Show(form, view.tabs, view.page);
            ok &= SaveWidget(
                &form, outDir + "/standard-" + view.name + "-" + codes[language.Index] + ".png");
        }
    }
    return ok ? 0 : 1;
}
