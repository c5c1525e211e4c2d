#pragma once
// The images of the tool band, the tab bar and the control bar: the two band images,
// the three tab buttons with their captions, the play controls, the divider, the
// sound button and the volume slider's track and thumb, each rendered once per state.
// Painting the tab bar (its rounded ring and the tab buttons) is here too.

#include "Ostrelle/skin/SkinModel.h"
#include "common/gui/ITextMeasurer.h"

#include <QPainter>
#include <QRegion>

#include <array>
#include <string>

namespace ostrelle {

// The captions' font: "MS Shell Dlg", 11 pixels; bold for the pressed look.
SkinFont TabCaptionFont(bool bold = false);
// A tab button's width for a caption of the measured width.
int TabButtonWidth(double captionWidth);

void CreateToolBandImage(FrameSkin& skin);
void CreateControlBarImage(FrameSkin& skin);
// The tab bar for the client width and the three tab buttons (explorer, property
// panel, screen switch) with their captions; their images copy the tool band.
void CreateTabButtons(FrameSkin& skin, const ITextMeasurer& measurer, int clientWidth,
                      const std::array<std::wstring, 3>& captions);
// Geometry, ids, states and images of the control bar; nothing at all without the
// control bar image.
void CreateControlBarElements(FrameSkin& skin);

// Paints the tab bar's ring and the tab buttons for the client width; with a region,
// replaces it with the area painted.
void PaintTabBar(QPainter& painter, FrameSkin& skin, int clientWidth, QRegion* painted = nullptr);

}  // namespace ostrelle
