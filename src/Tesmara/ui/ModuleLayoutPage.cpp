/*
 * Builds the page's column of strip, canvas row, page strip and status bar, and ties the canvas to
 * the scroll bars and to the panel. Scrolling runs in a loop: a bar's new position becomes a
 * ScrollBy() on the canvas, and the canvas's ViewportChanged sets both bars again from the
 * viewport's offsets. The canvas's questions, messages and change reports pass through the two
 * functions in m_panel.
 */
#include "Tesmara/ui/ModuleLayoutPage.h"

#include "Tesmara/ui/CCLayoutPageCtrl.h"
#include "Tesmara/ui/CIEPToolbar.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/WalkStatusBar.h"
#include "common/widgets/CommandTable.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tesmara {
namespace {

// A bar over the offsets 0 to `maximum`, disabled when there is nothing to scroll.
void SpanBar(QScrollBar& bar, int maximum, int page, int offset)
{
    // Without the blocker, setRange() and setValue() could emit valueChanged and scroll the canvas
    // while it is only reporting its offset.
    const QSignalBlocker quiet(&bar);
    // The range comes before the value, since setValue() clamps to the present range. A maximum of
    // -40 gives the range 0 to 0 and a disabled bar.
    bar.setRange(0, std::max(0, maximum));
    bar.setPageStep(std::max(1, page));
    bar.setValue(offset);
    bar.setEnabled(maximum > 0);
}

}  // namespace

ModuleLayoutPage::ModuleLayoutPage(ModuleDocument& document, Panel panel, QWidget* parent)
    : QWidget(parent),
      m_panel(std::move(panel)),
      m_walkStrip(new CIEPToolbar(this)),
      m_canvas(new CLedLayoutCtrl(document, this)),
      m_verticalBar(new QScrollBar(Qt::Vertical, this)),
      m_pageStrip(new CCLayoutPageCtrl(this)),
      m_walkStatus(new WalkStatusBar(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_walkStrip->setFixedHeight(kStripHeight);
    column->addWidget(m_walkStrip);
    auto* canvasRow = new QHBoxLayout;
    canvasRow->setContentsMargins(0, 0, 0, 0);
    canvasRow->setSpacing(0);
    canvasRow->addWidget(m_canvas, 1);
    m_verticalBar->setObjectName(QStringLiteral("LayoutVerticalScrollBar"));
    m_verticalBar->setFixedWidth(kScrollBarWidth);
    m_verticalBar->setEnabled(false);
    canvasRow->addWidget(m_verticalBar);
    column->addLayout(canvasRow, 1);
    // A thumb position of 0 moves nothing: the canvas is never scrolled to the very
    // top of its margin by the bar.
    connect(m_verticalBar, &QScrollBar::valueChanged, this, [this](int position) {
        // ScrollBy() takes a distance, so the present offset is subtracted: at offset 120, a thumb
        // moved to 200 scrolls by 80.
        if (position != 0)
            m_canvas->ScrollBy(0, position - m_canvas->Viewport().VerticalOffset());
    });
    m_pageStrip->setFixedHeight(CCLayoutPageCtrl::kBarTop + CCLayoutPageCtrl::kBarHeight);
    m_pageStrip->SetCanvas(m_canvas, [this](int position) {
        m_canvas->ScrollBy(position - m_canvas->Viewport().HorizontalOffset(), 0);
    });
    column->addWidget(m_pageStrip);
    connect(m_canvas, &CLedLayoutCtrl::ViewportChanged, this, &ModuleLayoutPage::UpdatePageStrip);
    connect(m_canvas, &CLedLayoutCtrl::ViewportChanged, this, &ModuleLayoutPage::UpdateVerticalBar);
    column->addWidget(m_walkStatus);
    m_canvas->SetStatusBar(m_walkStatus);

    // Both panel functions are called without a test, so they must be set. prompts() is asked anew
    // for each dialog, question or message; no reference to its result is kept here.
    m_canvas->SetChangeSink([this] { m_panel.changed(); });
    m_canvas->SetDialogRunner([this](QDialog& dialog) { return m_panel.prompts().Run(dialog); });
    // Only a Yes counts as a retry; any other answer declines.
    m_canvas->SetRetryPrompt(
        [this](const QString& text) { return m_panel.prompts().Ask(this, text, false) == UserPrompts::Answer::Yes; });
    m_canvas->SetMessageSink([this](const QString& text) { m_panel.prompts().Tell(this, text); });
    // "Walk again": once the worker has freed the hardware, the walk starts anew from
    // the channels the test hardware names.
    connect(m_canvas, &CLedLayoutCtrl::WalkResetRequested, m_canvas, &CLedLayoutCtrl::ReadHardwareChannels);
}

void ModuleLayoutPage::AddStripCommands(const CommandTable& commands)
{
    // The strip is filled first, because CreateButtons() follows to build and show what was added.
    m_walkStrip->AddLayoutPageButtons(this, commands);
    m_walkStrip->CreateButtons(CIEPToolbar::kShow);
}

void ModuleLayoutPage::UpdatePageStrip()
{
    // The page step is the window's width, so a click beside the thumb moves by one visible width.
    const LayoutViewport& view = m_canvas->Viewport();
    SpanBar(*m_pageStrip->ScrollBar(), view.MaxHorizontalOffset(), view.Window().width(), view.HorizontalOffset());
}

void ModuleLayoutPage::UpdateVerticalBar()
{
    const LayoutViewport& view = m_canvas->Viewport();
    SpanBar(*m_verticalBar, view.MaxVerticalOffset(), view.Window().height(), view.VerticalOffset());
}

}  // namespace tesmara
