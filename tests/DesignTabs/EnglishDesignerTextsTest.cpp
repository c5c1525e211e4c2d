// With English as the language, the box, module and large-screen designers' messages,
// captions and file filters are English: a table of texts provoked as a user meets
// them, each read where the user reads it (the prompt told, the window title, the
// message handed back), against the shipped English language files.

#include "Caltrin/model/BoxChainCheck.h"
#include "Caltrin/model/ModuleImport.h"
#include "Caltrin/pages/CBoxSettingParameterCtrl.h"
#include "Caltrin/pages/CScanOrderControlCellDlg.h"
#include "Caltrin/ui/CHubItemSelectedDlg.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/NewModuleDialog.h"
#include "Vesperon/model/BoxDesignFile.h"
#include "common/PluginHost.h"
#include "support/FixtureHelpers.h"
#include "support/InProcessHost.h"
#include "support/ScriptedPrompts.h"
#include "support/ServicePlugin.h"
#include "support/ShippedLanguageTexts.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Installs one service plug-in, backed by the shipped en-us texts, in both global host slots, so
// code that looks up its language service gets English. Members are built top to bottom and
// destroyed in reverse: the service takes the address of the texts, so the texts must stay
// declared before it.
class EnglishDesignerTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is registered before either global points at the host, so nothing can reach
        // the host while it is still empty.
        host.Register(&service);
        SetPluginHost(&host);
        tesmara::SetHost(&host);
    }
    void TearDown() override
    {
        // Both globals outlive the fixture, while the host is a member of it. Clearing them here,
        // before the members are destroyed, keeps a later test from following a pointer to a dead
        // host.
        tesmara::SetHost(nullptr);
        SetPluginHost(nullptr);
    }

    testsupport::ShippedLanguageTexts texts{"en-us"};
    ServicePlugin service{"2D5BF83A-F6FE-42e8-8FCD-3FA4770B3C51", IID_MULTILINGUAL, &texts};
    InProcessHost host;
    testsupport::ScriptedPrompts prompts;
};

// The text the new-module page refuses with after its pin count is set to `pins`.
QString NewModuleRefusal(testsupport::ScriptedPrompts& prompts, const char* pins, const char* width)
{
    // Two cases share one prompts object. Without the clear, value(0) would hand the second case
    // the first case's message.
    prompts.told.clear();
    tesmara::NewModuleDialog dialog(prompts);
    dialog.PinsField()->setText(QString::fromLatin1(pins));
    dialog.ScansField()->setText(QStringLiteral("8"));
    dialog.WidthField()->setText(QString::fromLatin1(width));
    // The height stays at 65 so that the width alone decides the size check: 32 × 65 = 2080 points
    // fits under 4096, while 64 × 65 = 4160 exceeds it. The 41-pin case uses width 32, so its pin
    // count is what gets refused.
    dialog.HeightField()->setText(QStringLiteral("65"));
    // The page is accepted directly, without being shown modally, so no event loop has to be
    // answered. If no prompt is told, value(0) yields an empty string and the comparison fails
    // instead of crashing.
    dialog.accept();
    return prompts.told.value(0);
}

TEST_F(EnglishDesignerTexts, TheDesignersSpeakEnglish)
{
    // Only the folder is made; the file itself is not, which is what makes the open fail.
    const std::filesystem::path missing = fixture::MakeTemporaryFolder("english-texts") / "missing.BDT";
    // Each text is held as a function and produced inside the loop, so a failure is reported
    // against its own case.
    const struct Case {
        const char* where;
        std::function<QString()> shown;
        QString english;  // what the user reads; a text ending in ": " is followed by the file
    } cases[] = {
        {"box designer: a module added while the module plug-in is missing",
         [] {
             caltrin::ImportedModule out;
             std::wstring message;
             // The null first argument stands for the absent plug-in; only the message is read
             // afterwards, not the module.
             caltrin::ModuleImport::Load(nullptr, L"/tmp/a.MDR", out, &message);
             return QString::fromStdWString(message);
         },
         QStringLiteral("The module data plug-in is not loaded.")},
        {"box designer: a module whose plug breaks its chain",
         [] { return QString::fromStdWString(caltrin::BoxChainCheck::Message(caltrin::BoxChainCheck::PlugSignal)); },
         QStringLiteral("Plug signals differ")},
        {"box designer: the scan order page's refusal", [] { return caltrin::CScanOrderControlCellDlg::ErrorText(4); },
         QStringLiteral("Parameter error: the values of S1~S4 must lie in 0~3 and must not repeat!!!")},
        {"box designer: the HUB plug window's title",
         [] {
             caltrin::CHubItemSelectedDlg window(nullptr, [] { return caltrin::CHubItemSelectedDlg::PlugStates{}; },
                                                 [](int) { return false; });
             return window.windowTitle();
         },
         QStringLiteral("HUB address selection")},
        {"box designer: the display parameter page's title",
         [] {
             caltrin::DisplayParameterSettings settings;
             caltrin::BoxDisplayValues box{false, 60, 10, 240, 10};
             caltrin::CBoxSettingParameterCtrl page(settings, box, {}, {});
             return page.windowTitle();
         },
         QStringLiteral("Box setting parameters")},
        {"module designer: a pin count out of range", [this] { return NewModuleRefusal(prompts, "41", "32"); },
         QStringLiteral("Invalid parameter: The pin count must be 1 - 40.")},
        {"module designer: too many points", [this] { return NewModuleRefusal(prompts, "16", "64"); },
         QStringLiteral("Invalid parameter: Length × width must not exceed 4096 points.")},
        {"large-screen designer: a box file that cannot be opened",
         [&missing] {
             std::wstring error;
             vesperon::LoadBoxDesign(missing, error);
             return QString::fromStdWString(error);
         },
         QStringLiteral("The box driver file cannot be opened: ") + QString::fromStdString(missing.string())},
    };
    // The range U+3400 to U+9FFF covers the common Chinese ideographs, so signs such as × or ~ in
    // an English text do not trip it.
    const QRegularExpression chinese(QStringLiteral("[\\x{3400}-\\x{9fff}]"));
    for (const Case& c : cases) {
        const QString shown = c.shown();
        EXPECT_EQ(shown.toStdString(), c.english.toStdString()) << c.where;
        EXPECT_FALSE(shown.contains(chinese)) << c.where << ": " << shown.toStdString();
    }
}

}  // namespace
