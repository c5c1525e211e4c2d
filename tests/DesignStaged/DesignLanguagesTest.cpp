// The staged design tool in each shipped language: every menu of its window, its
// title, each designer's tab and the window each designer's New opens, and the
// windows of the Tools menu show texts of the language, never a language key
// ("IDS_...") nor the name of a plug-in module.

#include "DesignToolHarness.h"
#include "support/UiRobot.h"

#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "support/FixtureHelpers.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using stagedtest::DesignToolHarness;
using stagedtest::UiRobot;

const char* const kModuleNames[] = {"AppFrame", "Brenvik", "Ketteril", "Idrenne",  "Tiberlin", "Praxon",
                                    "Ulvenor",  "Wovent",  "Nimrelle", "Jasmor",   "Tesmara",  "Vesperon",
                                    "Garrowen", "Fennick", "Oakhurn",  "Caltrin",  "Renquist", "Lunthrop"};

// What is wrong with a text the user sees: a language key or a module name in it.
std::string Fault(const QString& text)
{
    if (text.contains(QStringLiteral("IDS_")))
        return "a language key";
    for (const char* name : kModuleNames)
        if (text.contains(QLatin1String(name)))
            return std::string("the module name ") + name;
    return {};
}

// Every text of the menu and its sub-menus, with where it stands.
void MenuTexts(QMenu* menu, const QString& path, std::vector<std::pair<QString, QString>>& out)
{
    out.emplace_back(path, menu->title());
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu* sub = action->menu())
            MenuTexts(sub, path + QStringLiteral(" > ") + sub->title(), out);
        else
            out.emplace_back(path, action->text());
    }
}

class DesignLanguagesTest : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = fixture::MakeTemporaryFolder("design-languages");
};

}  // namespace

TEST_P(DesignLanguagesTest, MenusAndTitlesShowNoKeyAndNoModuleName)
{
    DesignToolHarness tool(folder, GetParam());
    ASSERT_TRUE(tool.Problem().empty()) << tool.Problem();
    appframe::DesignFrameWindow& window = tool.Window();

    // Every text the user sees, with where it was seen.
    std::vector<std::pair<QString, QString>> seen;
    for (QAction* top : window.menuBar()->actions())
        if (top->menu())
            MenuTexts(top->menu(), top->menu()->title(), seen);
    seen.emplace_back(QStringLiteral("window title"), window.windowTitle());

    // Each designer: the title of the window its New opens, then its tab.
    UiRobot robot;
    const QList<QAction*> news = tool.Menu("FileNewMenu")->actions();
    ASSERT_EQ(news.size(), 5) << "module, hub, box, large screen, physical screen";
    for (QAction* action : news) {
        const QString designer = action->text();
        robot.Then("New " + designer.toStdString(), [] { return true; }, [action] { UiRobot::Trigger(action); });
        robot.OnModal<QDialog>("the new " + designer.toStdString() + " window", [&seen, designer](QDialog& dialog) {
            seen.emplace_back(designer + QStringLiteral(": New"), dialog.windowTitle());
            dialog.reject();
        });
        // A New given up leaves no tab of its own behind; the tabs shown and the title
        // are read as they then stand.
        robot.Then("the " + designer.toStdString() + " tabs", [] { return UiRobot::ActiveModal() == nullptr; },
                   [&seen, &window, designer] {
                       for (int i = 0; i < window.Tabs()->count(); ++i)
                           seen.emplace_back(designer + QStringLiteral(": tab"), window.Tabs()->tabText(i));
                       seen.emplace_back(designer + QStringLiteral(": window title"), window.windowTitle());
                   });
    }
    // The windows of the Tools menu: the settings dialog with its pages' titles, the
    // two library editors.
    for (const char* name : {"ToolsSettings", "ToolsChipLibrary", "ToolsLampLibrary"}) {
        QAction* action = tool.Action(name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        robot.Then(name, [] { return true; }, [action] { UiRobot::Trigger(action); });
        robot.OnModal<QDialog>(std::string(name) + "'s window", [&seen, name](QDialog& dialog) {
            seen.emplace_back(QString::fromLatin1(name), dialog.windowTitle());
            for (QListWidget* list : dialog.findChildren<QListWidget*>())
                for (int i = 0; i < list->count(); ++i)
                    seen.emplace_back(QString::fromLatin1(name) + QStringLiteral(" list"), list->item(i)->text());
            dialog.reject();
        });
    }
    ASSERT_TRUE(robot.Play()) << robot.FailureText();

    if (std::getenv("LEDSUITE_SHOW_TEXTS"))
        for (const auto& [where, text] : seen)
            std::printf("%s: %s\n", where.toUtf8().constData(), text.toUtf8().constData());
    size_t settingsPages = 0;
    for (const auto& [where, text] : seen) {
        EXPECT_FALSE(text.trimmed().isEmpty()) << where.toStdString() << ": no text";
        const std::string fault = Fault(text);
        EXPECT_TRUE(fault.empty()) << where.toStdString() << ": \"" << text.toStdString() << "\" shows " << fault;
        settingsPages += where == QStringLiteral("ToolsSettings list") ? 1 : 0;
    }
    EXPECT_EQ(settingsPages, 4u) << "language, intelligent setting, connection chart, box settings";
}

// Each page of Tools > Settings fits the dialog as it opens: no page is wider than the
// area it is shown in, so that none has a horizontal scroll bar or cut fields.
TEST_P(DesignLanguagesTest, EverySettingsPageFitsTheSettingsDialog)
{
    DesignToolHarness tool(folder, GetParam());
    ASSERT_TRUE(tool.Problem().empty()) << tool.Problem();
    QAction* action = tool.Action("ToolsSettings");
    ASSERT_NE(action, nullptr);
    UiRobot robot;
    std::vector<std::string> tooWide;
    int pages = 0;
    robot.Then("Tools > Settings", [] { return true; }, [action] { UiRobot::Trigger(action); });
    robot.OnModal<QDialog>("the settings dialog", [&](QDialog& dialog) {
        QListWidget* titles = dialog.findChild<QListWidget*>();
        QScrollArea* scroll = dialog.findChild<QScrollArea*>();
        if (titles && scroll) {
            for (int i = 0; i < titles->count(); ++i, ++pages) {
                titles->setCurrentRow(i);
                const int needed = scroll->widget()->minimumWidth();
                const int shown = scroll->viewport()->width();
                if (needed > shown)
                    tooWide.push_back(titles->item(i)->text().toStdString() + " (" + std::to_string(needed) + " > " +
                                      std::to_string(shown) + ")");
            }
        }
        dialog.reject();
    });
    ASSERT_TRUE(robot.Play()) << robot.FailureText();
    EXPECT_EQ(pages, 4) << "language, intelligent setting, connection chart, box settings";
    EXPECT_TRUE(tooWide.empty()) << ::testing::PrintToString(tooWide);
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, DesignLanguagesTest, ::testing::Values("_zh-cn", "_zh-tw", "_en-us"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param + 1;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });
