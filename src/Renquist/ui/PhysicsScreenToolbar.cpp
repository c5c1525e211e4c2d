#include "Renquist/ui/PhysicsScreenToolbar.h"

#include "common/SupportHelpers.h"
#include "common/widgets/CGdipButton.h"
#include "platform/WindowHandle.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace renquist {
namespace {

// One image button of the toolbar: the designers' shared image button with its
// highlighted hover look.
QAbstractButton* MakeImageButton(QWidget* parent, const QString& imagePath, const QString& tooltip)
{
    auto* button = new CGdipButton(parent);
    button->LoadNormalImage(imagePath);
    button->SetButtonType(CGdipButton::HighlightType);
    button->SetToolTipText(tooltip);
    return button;
}

// The toolbar's window: lays the buttons out whenever it is resized, and shows the
// background picture behind them, its rows as high as the window stretched over the
// window's width (plain grey while the picture is missing).
class ToolbarWindow final : public QWidget {
public:
    ToolbarWindow(QWidget* parent, std::function<void()> layout, QString backgroundPath)
        : QWidget(parent), m_layout(std::move(layout)), m_backgroundPath(std::move(backgroundPath))
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x64, 0x64, 0x64));
        setPalette(pal);
    }

protected:
    void resizeEvent(QResizeEvent*) override { m_layout(); }
    void paintEvent(QPaintEvent*) override
    {
        if (m_background.isNull())
            m_background.load(m_backgroundPath);
        if (!m_background.isNull())
            QPainter(this).drawImage(rect(), m_background, QRect(0, 0, 1800, height()));
    }

private:
    std::function<void()> m_layout;
    QString m_backgroundPath;
    QImage m_background;
};

}  // namespace

PhysicsScreenToolbar::PhysicsScreenToolbar() = default;
PhysicsScreenToolbar::~PhysicsScreenToolbar() { delete m_window.data(); }

bool PhysicsScreenToolbar::AddButton(const QString& tooltip, int command, const QString& image)
{
    if (std::any_of(m_entries.begin(), m_entries.end(), [command](const Entry& e) { return e.command == command; }))
        return false;
    const QString folder = QString::fromStdWString(GetModuleFolder(L"Renquist"));
    m_entries.push_back({command, folder + image, tooltip, nullptr});
    if (m_window && m_window->isVisible())
        CreateButtons();
    return true;
}

QWidget* PhysicsScreenToolbar::Window() const { return m_window.data(); }

int PhysicsScreenToolbar::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* parentWidget = platform::ToWidget(parent);
    if (!parentWidget)
        return -1;
    if (m_window && m_window->isVisible())
        return 0;
    if (!m_window) {
        for (Entry& entry : m_entries)
            entry.button = nullptr;  // they went with the window
        m_window = new ToolbarWindow(parentWidget, [this] { Layout(); },
                                     QString::fromStdWString(GetModuleFolder(L"Renquist")) +
                                         QStringLiteral("toolbar_background.bmp"));
    }
    CreateButtons();
    m_window->setGeometry(x, y, cx, cy);
    m_window->show();
    Layout();
    return 0;
}

void PhysicsScreenToolbar::CreateButtons()
{
    for (Entry& entry : m_entries) {
        if (entry.button)
            continue;
        entry.button = MakeImageButton(m_window.data(), entry.imagePath, entry.tooltip);
        const int command = entry.command;
        QObject::connect(entry.button, &QAbstractButton::clicked, m_window.data(), [this, command] {
            if (m_handler)
                m_handler(command);
            // The keys go back to the main window, not to the button just pressed.
            if (m_window)
                m_window->window()->setFocus();
        });
        entry.button->show();
    }
}

void PhysicsScreenToolbar::Layout()
{
    if (!m_window)
        return;
    const int top = (m_window->height() - kButtonSize) / 2;
    int k = 0;
    for (Entry& entry : m_entries) {
        if (entry.button)
            entry.button->setGeometry(5 + kButtonStep * k, top, kButtonSize, kButtonSize);
        ++k;
    }
}

int PhysicsScreenToolbar::Move(int x, int y, int cx, int cy, bool)
{
    if (m_window)
        m_window->setGeometry(x, y, cx, cy);
    return 0;
}

int PhysicsScreenToolbar::Hide()
{
    if (m_window)
        m_window->hide();
    return 0;
}

bool PhysicsScreenToolbar::IsVisible() { return m_window && m_window->isVisible(); }

}  // namespace renquist
