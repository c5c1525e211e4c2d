#pragma once
// The editor's language texts hold file-dialog filters in the form
// "Text files(*.txt;*.rtf)|*.txt;*.rtf|All files |*.*|": pairs of a description and
// its ';'-separated patterns, each followed by '|'. Qt's dialogs take
// "Text files(*.txt;*.rtf) (*.txt *.rtf);;All files (*.*)".

#include <QString>

#include <string>

namespace dunmoray {

QString QtFileFilter(const std::wstring& filter);

}  // namespace dunmoray
