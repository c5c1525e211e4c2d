/*
 * Holds a top-level window's pattern fields and redraws the pattern at the window's current size
 * in each paint event, so resizing needs no code here.
 */
#include "tools/Tolvik/CWindowDisplay.h"

#include "common/identity/ProgramIcon.h"

#include <QPainter>

CWindowDisplay::CWindowDisplay() : QWidget(nullptr, Qt::Window)
{
    // The frame covers the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowIcon(identity::ProgramIcon(identity::Program::Tolvik));
}

bool CWindowDisplay::Create(const QRect& rect)
{
    setWindowTitle(kind == 1 ? QStringLiteral("Lightness") : kind == 2 ? QStringLiteral("Gamma") : QString());
    setGeometry(rect);
    show();
    return isVisible();
}

void CWindowDisplay::paintEvent(QPaintEvent*)
{
    tolvik::PreviewScene scene;
    scene.kind = kind;
    scene.width = width;
    scene.horizontal = horizontal;
    scene.colour = colour;
    tolvik::DrawPreviewFrame(m_frame, size(), scene);
    QPainter(this).drawImage(0, 0, m_frame);
}
