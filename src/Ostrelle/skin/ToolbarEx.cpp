/*
 * Lays out a strip of image buttons and separators and paints a bitmap behind them. Each added
 * entry and each resize runs Layout, which gets one rectangle per entry from LayoutToolbar and
 * moves, enables and shows the buttons to match. The first paint loads the bitmap; the first
 * resize builds the clip region that later paints use.
 */
#include "Ostrelle/skin/ToolbarEx.h"

#include "Ostrelle/skin/FrameToolButton.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace ostrelle {

std::vector<QRect> LayoutToolbar(const std::vector<ToolbarEntry>& entries, int clientHeight)
{
    std::vector<QRect> places;
    int x = 8;
    const int y = (clientHeight - 28) / 2;
    for (const ToolbarEntry& entry : entries) {
        if (!entry.visible) {
            // The empty rectangle keeps places in step with entries, since Layout pairs the two by
            // index; x stays put, so a hidden entry leaves no gap.
            places.push_back({});
            continue;
        }
        const int width = entry.separator ? 10 : 28;
        places.push_back(QRect(x, y, width, 28));
        // Button, separator, button from the left gives x = 8, 41 and 51.
        x += entry.separator ? 10 : 33;
    }
    return places;
}

int ToPercent(int value, int maximum)
{
    // The division truncates: 1 of 3 gives 33.
    return maximum == 0 ? 0 : value * 100 / maximum;
}

CToolbarEx::CToolbarEx(const QString& moduleFolder, QWidget* parent) : QWidget(parent), m_moduleFolder(moduleFolder) {}

void CToolbarEx::AddButton(CFrameToolButton* button)
{
    button->setParent(this);
    connect(button, &CFrameToolButton::commandSent, this, &CToolbarEx::command);
    m_entries.push_back({button, true, true, false});
    Layout(false);
}

void CToolbarEx::AddSeparator()
{
    m_entries.push_back({nullptr, true, true, true});
    Layout(false);
}

void CToolbarEx::paintEvent(QPaintEvent*)
{
    if (!m_backgroundTried) {
        // Set before the load, so that a bitmap that cannot be read is tried once and not at every
        // paint.
        m_backgroundTried = true;
        m_background.load(m_moduleFolder + QStringLiteral("toolbar_background.bmp"));
    }
    QPainter painter(this);
    if (m_background.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    if (m_clipBuilt)
        painter.setClipRegion(m_clip);
    painter.drawTiledPixmap(rect(), QPixmap::fromImage(m_background));
}

void CToolbarEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout(true);
}

void CToolbarEx::Layout(bool resized)
{
    const std::vector<QRect> places = LayoutToolbar(m_entries, height());
    const bool building = resized && !m_clipBuilt;
    if (building) {
        // The region is built only once, so it takes the screen's width rather than the strip's
        // and still covers a strip that is widened later.
        const QScreen* screen = QGuiApplication::primaryScreen();
        m_clip = QRegion(0, 0, screen ? screen->geometry().width() : 1920, 34);
    }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        ToolbarEntry& entry = m_entries[i];
        if (entry.visible && entry.button) {
            entry.button->setGeometry(places[i]);
            if (building)
                m_clip -= QRegion(places[i]);
            if (!m_background.isNull())
                entry.button->SaveParentBackground(m_background);
        }
        if (entry.button) {
            entry.button->setEnabled(entry.enabled);
            entry.button->setVisible(entry.visible);
        }
    }
    m_clipBuilt = m_clipBuilt || building;
}

}  // namespace ostrelle
