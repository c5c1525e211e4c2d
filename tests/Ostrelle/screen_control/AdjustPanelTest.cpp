// The brightness adjust panel as the screen brightness dialog opens it (a controller
// row's button, device mode; Fixed Configuration, values mode): a borderless window
// that draws its own frame, its caption with the mode's title in white and its close
// box; dragged by any point outside the close box, closed by letting the button go
// over the close box.

#include "Ostrelle/screen_control/GlobalAdjustLUMDlg.h"
#include "Ostrelle/screen_control/LUMAddjustCtrl.h"
#include "support/LanguageFileTexts.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ostrelle;

const QColor kOuterFrame(146, 143, 130);
const QColor kInnerLine(239, 237, 222);
const QColor kCaption(172, 168, 153);
const QColor kGround(200, 200, 200);

ScreenDialogServices EnglishServices()
{
    static const std::map<std::wstring, std::wstring> texts =
        testsupport::ReadLanguageFileTexts(OSTRELLE_DATA_DIR "/Ostrelle_en-us.lang");
    ScreenDialogServices services;
    services.text = [](const wchar_t* key) {
        const auto found = texts.find(key);
        return found != texts.end() ? found->second : std::wstring(key);
    };
    return services;
}

void Mouse(QWidget& widget, QEvent::Type type, QPoint local)
{
    QMouseEvent event(type, QPointF(local), widget.mapToGlobal(QPointF(local)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The white pixels of the caption band between x0 and x1.
int WhiteIn(const QImage& image, int x0, int x1)
{
    int white = 0;
    for (int y = 4; y < 22; ++y)
        for (int x = x0; x < x1; ++x)
            white += image.pixelColor(x, y) == QColor(Qt::white);
    return white;
}

// What the user sees of the panel the dialog opened; the title's width is measured
// with the caption's bold font.
void ExpectPanelLook(CLUMAddjustCtrl& panel, const QString& title, const char* mode)
{
    SCOPED_TRACE(mode);
    EXPECT_TRUE(panel.isWindow());
    EXPECT_TRUE(panel.windowFlags() & Qt::FramelessWindowHint) << "no frame of the window manager's";
    EXPECT_EQ(panel.CaptionTitle(), title);
    const QImage image = panel.grab().toImage();
    const int w = image.width(), h = image.height();
    EXPECT_EQ(image.pixelColor(1, h / 2), kOuterFrame) << "the frame";
    EXPECT_EQ(image.pixelColor(2, h / 2), kInnerLine);
    EXPECT_EQ(image.pixelColor(w / 2, h - 2), kOuterFrame);
    EXPECT_EQ(image.pixelColor(w - 40, 5), kCaption) << "the caption band";
    EXPECT_EQ(image.pixelColor(w - 40, 21), kCaption);
    EXPECT_EQ(image.pixelColor(5, 25), kGround) << "the panel's ground below it";
    QFont bold = panel.font();
    bold.setWeight(QFont::Bold);
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
    ASSERT_LT(4 + titleWidth + 4, w - 30) << "the title fits the band";
    EXPECT_GT(WhiteIn(image, 4, 4 + titleWidth + 1), 3 * title.size()) << "the title in white at the band's left";
    EXPECT_EQ(WhiteIn(image, 4 + titleWidth + 4, w - 22), 0) << "nothing else on the band";
    const QRect box = panel.CloseBox();
    EXPECT_EQ(box, QRect(QPoint(w - 20, 4), QPoint(w - 5, 18)));
    EXPECT_GT(WhiteIn(image, box.left(), box.right() + 1), 4) << "the close box's white X";
    for (const QLabel* value : panel.findChildren<QLabel*>())
        if (value->text().endsWith(u'%')) {
            const QPoint corner = value->mapTo(&panel, QPoint(1, 1));
            EXPECT_EQ(image.pixelColor(corner), QColor(Qt::white)) << "a percentage in its white box";
        }
}

TEST(AdjustPanelTest, TheBrightnessDialogOpensItAsABorderlessPanelWithItsOwnCaption)
{
    QTemporaryDir folder;
    DeviceStatusEntry entry;
    entry.id = DeviceId{0, 0x53, 0x49, 0x4D, 0, 0, 1, 0};
    entry.brightness = {102, 102, 102};
    const ScreenDialogServices services = EnglishServices();
    CGlobalAdjustLUMDlg dialog(services, {entry},
                               {std::filesystem::path(folder.path().toStdString()) / "none.ct",
                                std::filesystem::path(folder.path().toStdString()) / "Timerluminance.tl"});
    dialog.show();
    std::function<void(CLUMAddjustCtrl&)> look;
    int opened = 0;
    dialog.runDialog = [&](QDialog& run) {
        auto* panel = dynamic_cast<CLUMAddjustCtrl*>(&run);
        if (!panel)
            return int(QDialog::Rejected);
        ++opened;
        panel->show();
        QApplication::processEvents();
        look(*panel);
        return panel->result();
    };

    // A controller's row button: device mode.
    look = [&](CLUMAddjustCtrl& panel) {
        EXPECT_TRUE(panel.DeviceMode());
        ExpectPanelLook(panel, QStringLiteral("adjust brightness"), "device mode");
        EXPECT_EQ(panel.Button().text(), QStringLiteral("apply"));
        // Dragged from the caption: the panel follows the pointer.
        panel.move(100, 100);
        const QPoint before = panel.pos();
        Mouse(panel, QEvent::MouseButtonPress, {40, 10});
        EXPECT_TRUE(panel.Dragging());
        Mouse(panel, QEvent::MouseMove, {90, 40});
        EXPECT_EQ(panel.pos(), before + QPoint(50, 30));
        // Let go over the close box: closed as with Cancel.
        Mouse(panel, QEvent::MouseButtonRelease, panel.CloseBox().center());
        QApplication::processEvents();
        EXPECT_FALSE(panel.isVisible()) << "a drag let go over the close box closes the panel";
        EXPECT_EQ(panel.result(), QDialog::Rejected);
    };
    QTreeWidgetItem* row = dialog.Grid().Row(0, 1);
    ASSERT_NE(row, nullptr);
    auto* rowButton = dialog.Grid().itemWidget(row, 1)->findChild<QPushButton*>();
    ASSERT_NE(rowButton, nullptr);
    rowButton->click();
    EXPECT_EQ(opened, 1);

    // Fixed Configuration: values mode, with OK.
    look = [&](CLUMAddjustCtrl& panel) {
        EXPECT_FALSE(panel.DeviceMode());
        ExpectPanelLook(panel, QStringLiteral("Fixed brightness"), "values mode");
        EXPECT_EQ(panel.Button().text(), QStringLiteral("Ok"));
        // A press on the close box let go elsewhere keeps the panel; pressed and let go
        // there, it closes.
        Mouse(panel, QEvent::MouseButtonPress, panel.CloseBox().center());
        Mouse(panel, QEvent::MouseButtonRelease, {40, 60});
        QApplication::processEvents();
        EXPECT_TRUE(panel.isVisible());
        Mouse(panel, QEvent::MouseButtonPress, panel.CloseBox().center());
        Mouse(panel, QEvent::MouseButtonRelease, panel.CloseBox().center());
        QApplication::processEvents();
        EXPECT_FALSE(panel.isVisible());
    };
    QPushButton* fixedConfig = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Fixed Configuration"))
            fixedConfig = button;
    ASSERT_NE(fixedConfig, nullptr);
    fixedConfig->click();
    EXPECT_EQ(opened, 2);
}

}  // namespace
