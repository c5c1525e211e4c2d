#pragma once
// Decodes the picture bytes of a box design's memory image with Qt's image readers.

#include "Halvern/carddata/BoxMemoryImage.h"

bool DecodePictureWithQt(const uint8_t* bytes, size_t length, DecodedPicture& picture);
