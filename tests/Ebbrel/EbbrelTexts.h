#pragma once
// The quick settings' shipped English texts, put into the test environment's language
// service under module "Ebbrel", so that the pages show and compare what a user reads.

#include "ModelTestEnvironment.h"

#include <string>

void LoadEbbrelTexts(FakeLanguageService& language);
std::wstring EbbrelEnglish(const wchar_t* key);
