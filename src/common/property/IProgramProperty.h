#pragma once
// A programme (type 2) of a screen: how it takes its turn (in order, timed by its
// play periods, in a loop, or inserted at intervals), when it ends (after a number of
// loops or a play time), its play periods, insert setting and background music.

#include "common/property/IProperty.h"
#include "common/property/PlayTimeInfo.h"

#include <cstdint>
#include <string>
#include <vector>

// Interval and behaviour of an insert programme.
struct ProgramInsertSetting {
    int16_t minutes = 20;
    int16_t seconds = 0;
    int16_t target = 1;  // 0 all programme windows, 1 one programme window
    int16_t pause = 1;   // 1 pause the current playback when the programme starts
    friend bool operator==(const ProgramInsertSetting&, const ProgramInsertSetting&) = default;
};

// The play periods of a programme with a cursor: MoveFirst, then GetData and MoveNext
// until MoveNext answers false. Owned by the programme.
class ITimeRecordset : public IObjectIteratorInterface {
public:
    // The record under the cursor; null when the cursor stands on none.
    virtual tagPlayTimeInfo* GetData() = 0;
    virtual ~ITimeRecordset() = default;
};

enum ProgramPlayMode : int { PLAY_IN_ORDER = 0, PLAY_TIMED = 1, PLAY_LOOP = 2, PLAY_INSERT = 3 };
enum ProgramEndMode : int { END_BY_LOOPS = 0, END_BY_TIME = 1 };

class IProgramProperty : public IProperty {
public:
    virtual int GetPlayMode() const = 0;
    virtual ITimeRecordset* GetTimeRecordset() = 0;
    virtual void ClearTimeRecords() = 0;
    virtual int GetEndMode() const = 0;
    // The loop count for end mode 0, the play time for end mode 1, 0 otherwise.
    virtual int GetEndInfo() const = 0;
    virtual void SetPlayMode(int mode) = 0;
    // Appends the period; the programme takes ownership (a null one is ignored).
    virtual void AddTimeRecord(tagPlayTimeInfo* record) = 0;
    virtual void SetEndMode(int mode) = 0;
    // Stores the loop count (end mode 0) or the play time (end mode 1); ignored for
    // other end modes.
    virtual void SetEndInfo(int info) = 0;
    // May be null.
    virtual ProgramInsertSetting* GetInsertSetting() = 0;
    // The programme takes ownership of the new record.
    virtual void SetInsertSetting(ProgramInsertSetting* setting) = 0;
    virtual bool GetPauseOnTimedStart() const = 0;
    virtual void SetPauseOnTimedStart(bool pause) = 0;
    virtual bool GetMusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    // Empties `list` and appends a copy of every path.
    virtual void GetMusicList(std::vector<std::wstring>& list) const = 0;
    virtual void SetMusicList(const std::vector<std::wstring>& list) = 0;
    // 0 in list order, 1 random; not stored in the solution file.
    virtual int GetRandomOrder() const = 0;
    virtual void SetRandomOrder(const int* order) = 0;
};
