#pragma once
// The language service of the design tool for the module designer's tests: the texts
// of the module's shipped Chinese language file, so that a test compares what a user
// of that language reads.

#include "support/ShippedLanguageTexts.h"

#include <QString>

namespace tesmaratest {

class ShippedTexts final : public testsupport::ShippedLanguageTexts {
public:
    ShippedTexts() : ShippedLanguageTexts("zh-cn", L"Tesmara") {}
    QString Text(const wchar_t* key) { return QString::fromStdWString(Texts(L"Tesmara").at(key)); }
};

}  // namespace tesmaratest
