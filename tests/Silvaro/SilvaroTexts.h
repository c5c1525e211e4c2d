#pragma once
// The panel's shipped English texts, put into the test environment's language service
// under module "Silvaro", so that the rows show and compare what a user reads.

#include "ModelTestEnvironment.h"

#include <string>

void LoadSilvaroTexts(FakeLanguageService& language);
// The English text of a key of the panel.
std::wstring SilvaroText(const wchar_t* key);
