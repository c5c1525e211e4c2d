#pragma once
// Turns one whole-screen point-by-point correction data file (.vu1) into the files
// the controller manager loads into the receiving cards: for each sending-card port
// (P0, then P1) a box serial-number list "P<port><base number>.SNL", for each box of
// the port in cable order a serial-number file "<box serial>.MSN", and for each
// module of the box a module correction file "<module serial>.MVD" with the module's
// pixels cut out of the whole-screen data at the box's place.
//
// Box serials are 12 digits counted up from the base number, module serials 16
// digits counted up from the base number followed by "0000"; a base number that
// begins with 0 keeps its leading 0. P1 goes on counting where P0 ended.
//
// The run is synchronous and tells its listener what it does; the listener decides
// what the user sees (and may run it on a worker of its own).

#include "Vesperon/model/ReceivingCardCell.h"
#include "common/ModuleVerifyDataLayout.h"
#include "common/correction/BoxLayout.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vesperon {

// One box written: a row of its port's list on the dialog.
struct CorrectionBoxRow {
    uint16_t port = kPortP0;
    int row = 0;  // 1-based place in the port's list; cells without a box leave a gap
    std::string serial;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t moduleCount = 0;
    std::string firstModuleSerial;  // one above the last when the box has no module
    std::string lastModuleSerial;
};

class ICorrectionParseListener {
public:
    enum class Stage { Started, PortP0, PortP1, Completed, Failed };
    enum class Answer { Cancel, TryAgain, Continue };

    virtual ~ICorrectionParseListener() = default;
    virtual void StageReached(Stage stage) = 0;
    virtual void BoxStarted(uint16_t port, const std::string& serial) = 0;
    virtual void BoxWritten(const CorrectionBoxRow& row) = 0;
    // A box's serial-number file could not be written. TryAgain writes the box again
    // under the next serial number; Cancel removes the file and ends the run;
    // Continue ends the run and leaves it.
    virtual Answer BoxFileFailed(const std::filesystem::path& file) = 0;
    // A module's correction file could not be written; the run ends.
    virtual void ModuleFileFailed(const std::filesystem::path& file) = 0;
};

struct CorrectionParseJob {
    std::filesystem::path dataFile;  // the .vu1
    std::wstring baseNumber;         // 12 characters
    std::filesystem::path folder;    // where the files go
    std::shared_ptr<const design::BoxDesignRecord> defaultBox;
    std::vector<ReceivingCardCell> boxesP0;  // in cable order
    std::vector<ReceivingCardCell> boxesP1;
};

class CorrectionDataParser {
public:
    enum class Outcome { Completed, Failed };

    static constexpr size_t kBaseNumberLength = 12;

    // The one check before a run: 12 characters, none of them a path separator or a
    // control character (the base number is part of a file name). The digits are not
    // checked: letters make module serials too short and the first module fails.
    static bool IsValidBaseNumber(std::wstring_view text);

    explicit CorrectionDataParser(ICorrectionParseListener& listener);
    // The time stamp of the module files; the local time unless set.
    void SetClock(std::function<verifydata::WriteTime()> clock);

    Outcome Run(const CorrectionParseJob& job);

    // The size of the last data file read.
    uint32_t DataWidth() const { return m_width; }
    uint32_t DataHeight() const { return m_height; }

private:
    struct Counters;

    bool ReadData(const std::filesystem::path& file);
    bool RunPort(const CorrectionParseJob& job, uint16_t port, Counters& counters);
    enum class BoxResult { Written, Skipped, Failed };
    BoxResult WriteBox(const CorrectionParseJob& job, const ReceivingCardCell& cell, uint16_t port, int row,
                       Counters& counters, std::vector<std::wstring>& serials);
    bool WriteModule(const std::filesystem::path& file, const correction::BoxModule& module, int32_t boxX,
                     int32_t boxY) const;

    ICorrectionParseListener& m_listener;
    std::function<verifydata::WriteTime()> m_clock;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint32_t> m_words;  // row by row, x fastest
};

}  // namespace vesperon
