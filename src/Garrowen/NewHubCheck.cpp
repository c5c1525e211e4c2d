/*
 * Reduces every chosen socket to its sorted signal types, compares each with the first socket's,
 * then counts the STR pins of all of them; the first failed test decides the message. The empty
 * choice is tested first because the comparison reads the front entry.
 */
#include "Garrowen/NewHubCheck.h"

#include <algorithm>

namespace garrowen {

std::vector<uint8_t> NewHubCheck::SignalTypes(const std::vector<design::HubPin>& pins)
{
    std::vector<uint8_t> types;
    for (const design::HubPin& pin : pins)
        if (pin.type != design::HubPin::kIgnoredType && !pin.IsStr())
            types.push_back(pin.type);
    // Duplicates stay, so types 1, 1, 2 do not match 1, 2.
    std::stable_sort(types.begin(), types.end());
    return types;
}

QString NewHubCheck::Check(const std::vector<SocketChoice>& chosen)
{
    if (chosen.empty())
        return QStringLiteral("HUB参数不正确.");
    const std::vector<uint8_t> reference = SignalTypes(chosen.front().pins);
    for (size_t i = 1; i < chosen.size(); ++i)
        if (SignalTypes(chosen[i].pins) != reference)
            return QStringLiteral("请检查插座极性类型是否一致.");
    size_t strPins = 0;
    for (const SocketChoice& choice : chosen)
        strPins += static_cast<size_t>(std::count_if(choice.pins.begin(), choice.pins.end(),
                                                     [](const design::HubPin& pin) { return pin.IsStr(); }));
    // A total of 62 passes, 63 does not.
    if (strPins > kMaxStrPins)
        return QStringLiteral("请检查HUB颜色信号数量.");
    return {};
}

}  // namespace garrowen
