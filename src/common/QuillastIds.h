#pragma once
// Wire ids of the text-to-image plug-in (Quillast): it answers CLSID_TEXT_TO_IMAGE
// and hands every query of IID_TEXT_TO_IMAGE its one service object.

#include "common/content/ITextChangeToImageService.h"
