#pragma once
// Reads "VideoParameter.xml": root VPDoc, any number of video_parameter elements
// (attribute fmode) holding item elements (attributes frame, xn, yn, hid), all
// decimal. One list entry per video_parameter, items in file order; a missing or
// unreadable file gives an empty list.

#include "Halvern/files/VideoParameterTable.h"

#include <string>
#include <vector>

std::vector<VideoParameterMode> ReadVideoParameterFile(const std::wstring& path);
