#pragma once
// The part of the language service that the tests' language stubs leave as it is: no
// cache switch, no reload and no pending language. A stub derives from it and answers
// GetString (and the base interface's members) itself.

#include "common/IMultilingualInterface.h"

namespace testsupport {

class LanguageServiceStub : public IMultilingualInterface {
public:
    void SetNoCache(int) override {}
    int GetNoCache() override { return 0; }
    void Reload() override {}
    const wchar_t* GetPendingLanguage() override { return L""; }
    void SetPendingLanguage(const wchar_t*) override {}
    void ResetPendingLanguage() override {}

protected:
    ~LanguageServiceStub() = default;
};

}  // namespace testsupport
