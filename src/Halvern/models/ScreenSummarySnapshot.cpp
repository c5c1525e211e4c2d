/*
 * One mutex covers both the flag and the summary, so a reader never gets the flag of one
 * publication with the summary of another.
 */
#include "Halvern/models/ScreenSummarySnapshot.h"

void ScreenSummarySnapshot::Publish(bool counted, const ScreenSummary& summary)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_counted = counted;
    m_summary = summary;
}

bool ScreenSummarySnapshot::Read(ScreenSummary& summary) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    summary = m_summary;
    return m_counted;
}
