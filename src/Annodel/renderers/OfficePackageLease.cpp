#include "Annodel/renderers/OfficePackageLease.h"

#include "platform/CodePage.h"

#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// Holds per path. The removal happens under the lock, so a preparation that takes
// its hold before writing never sees its fresh file removed by a leaving holder.
struct Holds {
    std::mutex lock;
    std::unordered_map<std::wstring, int> counts;
};

Holds& TheHolds()
{
    static Holds* holds = new Holds;  // never destroyed: players may go at exit
    return *holds;
}

}  // namespace

OfficePackageLease::OfficePackageLease(std::wstring path) : m_path(std::move(path))
{
    if (m_path.empty())
        return;
    Holds& holds = TheHolds();
    std::lock_guard<std::mutex> guard(holds.lock);
    ++holds.counts[m_path];
}

OfficePackageLease::~OfficePackageLease()
{
    Reset();
}

OfficePackageLease::OfficePackageLease(OfficePackageLease&& other) noexcept : m_path(std::exchange(other.m_path, {}))
{
}

OfficePackageLease& OfficePackageLease::operator=(OfficePackageLease&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_path = std::exchange(other.m_path, {});
    }
    return *this;
}

void OfficePackageLease::Reset()
{
    if (m_path.empty())
        return;
    Holds& holds = TheHolds();
    std::lock_guard<std::mutex> guard(holds.lock);
    auto found = holds.counts.find(m_path);
    if (found != holds.counts.end() && --found->second == 0) {
        holds.counts.erase(found);
        std::error_code error;
        std::filesystem::remove(platform::WideToUtf8(m_path), error);
    }
    m_path.clear();
}
