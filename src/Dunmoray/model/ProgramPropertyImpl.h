#pragma once
// The programme object. Defaults from section "programinfo": "name", "playmode",
// "endmode", then "endinfo" through SetEndInfo (so it lands in the loop count or the
// play time by the end mode just read).
//
// The record grew over the versions: the play time came with 1.3.22, the music with
// 1.3.24; the music order was never stored.

#include "Dunmoray/model/PropertyImplBase.h"
#include "Dunmoray/model/TimeRecordset.h"
#include "common/property/IProgramProperty.h"

#include <memory>
#include <string>
#include <vector>

class CProgramPropertyImpl final : public TPropertyImpl<IProgramProperty, PROPERTY_PROGRAM> {
public:
    CProgramPropertyImpl();
    CProgramPropertyImpl(const CProgramPropertyImpl& other);

    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;

    int GetPlayMode() const override { return m_playMode; }
    ITimeRecordset* GetTimeRecordset() override { return &m_periods; }
    void ClearTimeRecords() override { m_periods.Clear(); }
    int GetEndMode() const override { return m_endMode; }
    int GetEndInfo() const override;
    void SetPlayMode(int mode) override { m_playMode = mode; }
    void AddTimeRecord(tagPlayTimeInfo* record) override;
    void SetEndMode(int mode) override { m_endMode = mode; }
    void SetEndInfo(int info) override;
    ProgramInsertSetting* GetInsertSetting() override { return m_insert.get(); }
    void SetInsertSetting(ProgramInsertSetting* setting) override { m_insert.reset(setting); }
    bool GetPauseOnTimedStart() const override { return m_pauseOnTimedStart; }
    void SetPauseOnTimedStart(bool pause) override { m_pauseOnTimedStart = pause; }
    bool GetMusicEnabled() const override { return m_musicEnabled; }
    void SetMusicEnabled(bool enabled) override { m_musicEnabled = enabled; }
    void GetMusicList(std::vector<std::wstring>& list) const override { list = m_music; }
    void SetMusicList(const std::vector<std::wstring>& list) override { m_music = list; }
    int GetRandomOrder() const override { return m_musicOrder; }
    void SetRandomOrder(const int* order) override;

    int GetLoopCount() const { return m_loopCount; }
    int GetPlayTime() const { return m_playTime; }
    const CTimeRecordset& Periods() const { return m_periods; }

private:
    void Store(platform::CArchive& ar) const;
    void Load(platform::CArchive& ar);
    static void StorePeriod(platform::CArchive& ar, const tagPlayTimeInfo& period);
    static std::unique_ptr<tagPlayTimeInfo> LoadPeriod(platform::CArchive& ar);

    int m_playMode = PLAY_IN_ORDER;
    CTimeRecordset m_periods;
    int m_endMode = END_BY_LOOPS;
    int m_loopCount = 0;
    int m_playTime = 1;
    std::unique_ptr<ProgramInsertSetting> m_insert;
    bool m_pauseOnTimedStart = true;
    bool m_musicEnabled = false;
    std::vector<std::wstring> m_music;
    int m_musicOrder = 0;
};
