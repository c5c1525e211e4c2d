#pragma once
// The images of the caption band and of the caption buttons (minimise, restore,
// maximise, close) and of the navigation buttons (back, forward, up and the two
// history drop-downs), each rendered once per state onto a copy of its band.

#include "Ostrelle/skin/SkinModel.h"

namespace ostrelle {

void CreateCaptionBandImage(FrameSkin& skin);
// Geometry, ids and states of the caption buttons; their images only when the
// caption band exists.
void CreateCaptionButtons(FrameSkin& skin);
// Nothing at all without the tool band image.
void CreateNavigationButtons(FrameSkin& skin);

}  // namespace ostrelle
