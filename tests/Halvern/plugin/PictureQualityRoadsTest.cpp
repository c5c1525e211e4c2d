// The picture-quality windows reached as a user reaches them, from the controller
// manager's own window (the frame with the controller plug-in's panel, the program's
// plug-ins behind it) with a simulated sending card of device type 3 attached: the
// property grid's brightness and gamma buttons, the box grid's context menu (user
// gamma table, colour correction, box number), the sending card's page (colour
// configuration behind the settings password) and the tab's double click (the
// environment view). Each window opens with its own title; the changes made in it
// reach the simulated card or the settings, and each closes with its own cancel.

#include "ControllerProgram.h"

#include "Halvern/carddata/BoxNumberBlock.h"
#include "Halvern/dialogs/CAutoLUMConfigDlg.h"
#include "Halvern/dialogs/CAutoLUMMan.h"
#include "Halvern/dialogs/CBoxSerialNumberCtrl.h"
#include "Halvern/dialogs/CColorCorrectConfigDlg.h"
#include "Halvern/dialogs/CColorCorrectGMAConfigDlg.h"
#include "Halvern/dialogs/CEnvironmentManDlg.h"
#include "Halvern/dialogs/CGAMAddjustCtrl.h"
#include "Halvern/dialogs/CLUMAddjustCtrl.h"
#include "Halvern/dialogs/CSystemCardPanelDlg.h"
#include "Halvern/dialogs/CUserGMATabDlg.h"
#include "Halvern/dialogs/Passwordauthentication.h"
#include "Halvern/models/PhysicsScreenPropertyModel.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "common/gate/PasswordGate.h"
#include "platform/LedCardFirmware.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>

using Bytes = std::vector<uint8_t>;

namespace {

class PictureQualityRoadsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.Ready()) << "the card's tab shows its screen"; }

    // The dialog button of a property grid line, as the user clicks it.
    void ClickLine(int item)
    {
        QWidget* editor = program.Screen().PropertyGrid()->Editor(item);
        ASSERT_NE(editor, nullptr);
        auto* button = editor->findChild<QToolButton*>(QStringLiteral("dialogButton"));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    QTableView& Grid() { return *program.Screen().findChild<QTableView*>(QStringLiteral("MCBViewGridCtrl")); }
    // A right click on a cell and the entry chosen from the menu that opens.
    void FromGridMenu(int row, int column, const QStringList& entry)
    {
        useraction::ChooseInNextMenu(entry);
        useraction::RightClickCell(Grid(), row, column);
    }
    // Waits until detection has found every box's card (the connection picture 1).
    bool CardsConnected()
    {
        return EventuallyTrue([&] {
            for (int row = 0; row < 3; ++row)
                if (Grid().model()->index(row, 2).data(Qt::UserRole).toInt() != 1)
                    return false;
            return true;
        });
    }
    // Every label and button of the window shows its whole text and lies inside it.
    static void ExpectTextsFit(const QWidget& window)
    {
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            const bool text = qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget);
            if (!text || !widget->isVisibleTo(&window))
                continue;
            const QString name = qobject_cast<const QLabel*>(widget) ? static_cast<const QLabel*>(widget)->text()
                                                                     : static_cast<const QAbstractButton*>(widget)->text();
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << "cut: " << name.toStdString();
            const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            EXPECT_TRUE(window.rect().contains(inWindow)) << "outside the window: " << name.toStdString();
        }
    }
    // A press and release on the close box of a popup with the caption frame.
    static void CloseBox(CaptionFrameDialog& dialog)
    {
        useraction::Click(dialog, dialog.CloseBox().center(), Qt::LeftButton);
    }

    // The colour-space configuration's password, set as an installer sets it.
    static constexpr const char* kPassword = "road";
    ControllerProgram program{"en-us", 3, [](const std::filesystem::path& folder) {
        std::ofstream(folder / "cst_auth.dat", std::ios::binary) << passwordgate::HashPassword(kPassword).toStdString();
    }};
};

}  // namespace

TEST_F(PictureQualityRoadsTest, BrightnessAndGammaFromThePropertyGrid)
{
    QString brightnessTitle, gammaTitle;
    useraction::WhenModalIs<CLUMAddjustCtrl>([&](CLUMAddjustCtrl& dialog) {
        brightnessTitle = dialog.CaptionTitle();
        ExpectTextsFit(dialog);
        dialog.Slider(0)->setValue(64);  // synchronised: the three colours follow
        dialog.ApplyButton()->click();
        CloseBox(dialog);
    });
    ASSERT_TRUE(CardsConnected());
    ClickLine(PhysicsScreenPropertyModel::kBrightness);
    EXPECT_EQ(brightnessTitle, QStringLiteral("Brightness adjustment"));
    for (sim::SimulatedReceiverCard* card : program.Boxes())
        EXPECT_EQ(card->Register32(ledcard::kRegisterBrightness), 0xFF404040u) << "64, 64, 64 in every card";

    useraction::WhenModalIs<CGAMAddjustCtrl>([&](CGAMAddjustCtrl& dialog) {
        gammaTitle = dialog.CaptionTitle();
        ExpectTextsFit(dialog);
        CloseBox(dialog);
    });
    ClickLine(PhysicsScreenPropertyModel::kGamma);
    EXPECT_EQ(gammaTitle, QStringLiteral("GMA adjustment"));
}

TEST_F(PictureQualityRoadsTest, UserGammaTableAndColourCorrectionFromTheBoxGridsMenu)
{
    QString userGamma;
    useraction::WhenModalIs<CUserGMATabDlg>([&](CUserGMATabDlg& dialog) {
        userGamma = dialog.windowTitle();
        useraction::PressKey(dialog, Qt::Key_Escape);
    });
    FromGridMenu(0, 1, {QStringLiteral("User gamma table")});
    EXPECT_TRUE(EventuallyTrue([&] { return !userGamma.isEmpty(); })) << "the user gamma table editor opened";
    EXPECT_EQ(userGamma, QStringLiteral("User gamma table"));

    // The pixel colour correction: switched on with its values, applied, kept in the settings.
    ASSERT_TRUE(CardsConnected());
    QString colour;
    bool applied = false;
    useraction::WhenModalIs<CColorCorrectConfigDlg>([&](CColorCorrectConfigDlg& dialog) {
        colour = dialog.windowTitle();
        dialog.EnableCheck()->setChecked(true);
        dialog.ValueBox(0)->setValue(12);
        applied = useraction::ClickButton(dialog, QStringLiteral("应用(&A)"));
        useraction::ClickButton(dialog, QStringLiteral("退出(&E)"));
    });
    FromGridMenu(0, 1, {QStringLiteral("Color correction")});
    EXPECT_TRUE(EventuallyTrue([&] { return !colour.isEmpty(); })) << "the colour correction opened";
    EXPECT_EQ(colour, QStringLiteral("色度校正参数")) << "the dialog's own title";
    EXPECT_TRUE(applied);
    const std::map<std::wstring, std::wstring> settings = program.UserSettings();
    EXPECT_EQ(settings.count(L"pixel_color_correct/enable") ? settings.at(L"pixel_color_correct/enable") : L"", L"true");
    EXPECT_EQ(settings.count(L"pixel_color_correct/val_bg") ? settings.at(L"pixel_color_correct/val_bg") : L"", L"12");
}

TEST_F(PictureQualityRoadsTest, ColourConfigurationFromTheSendingCardsPage)
{
    auto* page = program.Screen().findChild<CSystemCardPanelDlg*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(EventuallyTrue([&] { return page->Page().ConfigureButton()->isVisible(); }))
        << "the configuration of a card of device type 3";
    bool gate = false;
    QString title;
    useraction::WhenModalIs<Passwordauthentication>([&](Passwordauthentication& dialog) {
        gate = true;
        dialog.PasswordEdit()->setText(QString::fromLatin1(kPassword));
        dialog.EnterButton()->click();
    });
    useraction::WhenModalIs<CColorCorrectGMAConfigDlg>([&](CColorCorrectGMAConfigDlg& dialog) {
        title = dialog.windowTitle();
        useraction::PressKey(dialog, Qt::Key_Escape);
    });
    page->Page().ConfigureButton()->click();
    EXPECT_TRUE(gate) << "behind the settings password";
    EXPECT_EQ(title, QStringLiteral("Color configuration"));
}

TEST_F(PictureQualityRoadsTest, BoxNumberFromTheBoxGridsMenuReachesTheCard)
{
    ASSERT_TRUE(CardsConnected());
    QString title;
    useraction::WhenModalIs<CBoxSerialNumberCtrl>([&](CBoxSerialNumberCtrl& dialog) {
        title = dialog.CaptionTitle();
        dialog.NumberBox()->setText(QStringLiteral("123456789012"));
        dialog.UpdateButton()->click();
        CloseBox(dialog);
    });
    FromGridMenu(1, 8, {QStringLiteral("Box No. setting")});
    EXPECT_TRUE(EventuallyTrue([&] { return !title.isEmpty(); })) << "the box number editor opened";
    EXPECT_TRUE(title.endsWith(QStringLiteral("Box No."))) << title.toStdString();
    const auto block = BoxNumberBlock::Build(L"123456789012");
    const Bytes expected(block.begin(), block.end());
    Bytes stored;
    program.Card().Locked([&](sim::SimulatedSendingCard& card) {
        stored = card.Port(0).Card(1)->Flash().Read(BoxNumberBlock::kFlashSector * 4096, expected.size());
    });
    EXPECT_EQ(stored, expected) << "the second box's card took the number and stored it";
    EXPECT_TRUE(EventuallyTrue([&] { return Grid().model()->index(1, 7).data().toString() == "123456789012"; }))
        << "and the grid shows it";
}

TEST_F(PictureQualityRoadsTest, EnvironmentViewFromTheTabsDoubleClick)
{
    QTabBar* tabs = program.Panel().Tabs().TabStrip();
    ASSERT_NE(tabs, nullptr);
    const QPoint at = tabs->tabRect(0).center();
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(tabs->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &twice);
    EXPECT_TRUE(EventuallyTrue([&] {
        for (const CEnvironmentManDlg* view : program.Panel().findChildren<CEnvironmentManDlg*>())
            if (view->isVisible())
                return true;
        return false;
    })) << "the environment view with the automatic brightness";
}

namespace {

int LittleEndian32(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8) |
           (static_cast<uint8_t>(bytes[at + 2]) << 16) | (static_cast<uint8_t>(bytes[at + 3]) << 24);
}

}  // namespace

// The automatic brightness rows, edited from the environment view's configuration
// button: the light range reads "minimum ~ maximum", every text fits, and a profile
// exported under a name without an extension is written as "<name>.ea" with the
// program's version.
TEST_F(PictureQualityRoadsTest, AnExportedProfileCarriesTheProgramsVersion)
{
    QTabBar* tabs = program.Panel().Tabs().TabStrip();
    const QPoint at = tabs->tabRect(0).center();
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(tabs->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &twice);
    CAutoLUMMan* panel = nullptr;
    ASSERT_TRUE(EventuallyTrue([&] {
        for (CAutoLUMMan* one : program.Panel().findChildren<CAutoLUMMan*>())
            if (one->isVisible())
                panel = one;
        return panel != nullptr;
    }));
    QStringList groups;
    for (const QGroupBox* group : panel->findChildren<QGroupBox*>())
        groups << group->title();
    EXPECT_TRUE(groups.contains(QStringLiteral("Parameters"))) << groups.join(u'|').toStdString();

    const std::filesystem::path chosen = program.Folder() / "evening";
    bool exported = false;
    useraction::WhenModalIs<CAutoLUMConfigDlg>([&](CAutoLUMConfigDlg& dialog) {
        ExpectTextsFit(dialog);
        const QLabel* range = dialog.findChild<QLabel*>(QStringLiteral("lightRangeMark"));
        EXPECT_TRUE(range && range->isVisible() && range->text() == QStringLiteral("~"));
        dialog.SetFileChooser([&](QWidget*, bool, const QString&, const QString&) {
            return QString::fromStdString(chosen.string());
        });
        const auto sliders = dialog.findChildren<QSlider*>();
        ASSERT_EQ(sliders.size(), 3);
        sliders[0]->setValue(100);
        sliders[1]->setValue(400);
        sliders[2]->setValue(60);
        useraction::ClickButton(dialog, QStringLiteral("Add"));
        exported = useraction::ClickButton(dialog, QStringLiteral("Export"));
        useraction::ClickButton(dialog, QStringLiteral("Cancel"));
    });
    panel->ConfigureButton()->click();
    ASSERT_TRUE(exported) << "its export button";
    const std::filesystem::path profile = program.Folder() / "evening.ea";
    ASSERT_TRUE(std::filesystem::exists(profile)) << "the extension added";
    std::ifstream in(profile, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 19u + 272u) << "one row";
    EXPECT_EQ(bytes.substr(0, 3), ".ea");
    EXPECT_EQ(LittleEndian32(bytes, 3), 1);
    EXPECT_EQ(LittleEndian32(bytes, 7), 6);
    EXPECT_EQ(LittleEndian32(bytes, 11), 8) << "the version of the run-info file, 1.6.8";
}
