/*
 * Composes the splash's version and owner lines from the run info, with the module's language
 * texts as formats or fallbacks, and cuts both as the last step.
 */
#include "Ostrelle/startup/SplashTexts.h"

#include "Ostrelle/OstrelleIds.h"
#include "common/SupportHelpers.h"
#include "platform/WideFormat.h"

namespace ostrelle {

namespace {

constexpr size_t kTextLimit = 260;

std::wstring Cut(std::wstring text)
{
    if (text.size() > kTextLimit)
        text.resize(kTextLimit);
    return text;
}

}  // namespace

SplashTexts ReadSplashTexts(const RunInfoFile& runInfo)
{
    // Zeros are what the line shows for numbers that the call below leaves unset.
    int major = 0, minor = 0, build = 0;
    ReadRunInfoVersion(&major, &minor, &build);
    SplashTexts texts;
    const std::wstring name = runInfo.Read(L"AppName", L"name", L"");
    if (!name.empty()) {
        // The name "Abc" with 2, 1 and 7 gives "Abc V2.1.7".
        texts.version = platform::FormatWide(L"%s V%d.%d.%d", name.c_str(), major, minor, build);
    } else {
        // The language text is itself the format, so its placeholders must take three ints in this
        // order.
        const std::wstring format = GetModuleLanguageText(kModuleName, L"IDS_OSTREL_DLG_STARTUP_VERSION");
        texts.version = platform::FormatWide(format.c_str(), major, minor, build);
    }
    const std::wstring owner = runInfo.Read(L"Owner", L"owner", L"");
    if (!owner.empty()) {
        const std::wstring format = GetModuleLanguageText(kModuleName, L"IDS_OSTREL_DLG_STARTUP_VERSION_WHO");
        texts.owner = platform::FormatWide(format.c_str(), owner.c_str());
    } else {
        texts.owner = GetModuleLanguageText(kModuleName, L"IDS_OSTREL_DLG_STARTUP_COPYRIGHT");
    }
    // Cutting after the formatting makes the limit hold for the whole line, name and numbers
    // included.
    texts.version = Cut(std::move(texts.version));
    texts.owner = Cut(std::move(texts.owner));
    return texts;
}

}  // namespace ostrelle
