#pragma once
// A stored file filter ("Pictures(*.bmp;*.jpg)|*.bmp;*.jpg||": pairs of caption and
// patterns, an empty part ends the list) as the name filters of a Qt file dialog
// ("Pictures (*.bmp *.jpg)", joined by ";;").

#include <QString>

#include <string>

QString FileDialogFilter(const std::wstring& filter);
