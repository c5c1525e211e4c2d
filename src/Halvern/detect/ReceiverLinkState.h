#pragma once
// What the link modes of the detection cycle follow per receiving card besides its
// status block: the connection, the card state of the last information read, the
// box-template and verify-data progress and the grid's send and save columns.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ReceiverLinkState {
    // The card-side progress goes back to these values when the card is reset; the
    // verify file, its block CRCs and the correction markers stay with the box.
    void ResetCard()
    {
        const std::wstring file = verifyFile;
        const std::vector<uint32_t> crcs = verifyBlockCrcs;
        const std::array<uint16_t, 2> markers = correctionMarkers;
        const int gamma = gammaType;
        *this = ReceiverLinkState{};
        verifyFile = file;
        verifyBlockCrcs = crcs;
        correctionMarkers = markers;
        gammaType = gamma;
    }

    uint16_t connected = 0;   // 1 once the connect trace was written for this connection
    uint16_t cardState = 0;   // 0 no mode, 1 mode 0x0A, 2 another mode
    uint16_t cardMode = 0;    // the operating mode the card reports; 2 normal
    uint16_t verifyState = 3;
    uint16_t correctionSendStatus = 0;
    uint16_t correctionSaveStatus = 0;
    uint16_t boxDataSendStatus = 0;
    uint16_t boxDataSaveStatus = 0;
    uint16_t standbySendStatus = 0;
    uint16_t standbySaveStatus = 0;
    uint8_t imagePresent = 1;  // 0 once a check found the card without its standby picture
    bool templateVerified = false;
    int16_t verifyRetries = 0;
    bool verifyFailed = false;
    int16_t verifyMismatches = 0;
    uint32_t crcStartTick = 0;
    bool crcClockStarted = false;  // the time limit runs from the first sight of the card
    uint32_t verifyStartTick = 0;
    bool verifyClockStarted = false;  // the verify wait runs from the first sight of the card
    bool displayWasOn = false;

    // Box-template check mode.
    bool templateMatch = false;
    int16_t templateMismatches = 0;
    uint32_t templatePending = 0;
    uint16_t templateColumn = 0;
    uint16_t templateMirror = 0;
    // Gamma check: 1 a mismatch was found and rewritten, 2 all equal.
    uint16_t startupState = 0;

    std::wstring verifyFile;
    std::vector<uint32_t> verifyBlockCrcs;
    std::array<uint16_t, 2> correctionMarkers{};
    uint32_t lastWriteTick = 0;
    // The gamma type of the box's codes (the version its card reported); -1 until
    // the gamma check first meets the card: the controller's gamma type.
    int gammaType = -1;
    // The gamma type list the card's codes come from: list 2 for a card of version 2,
    // list 1 for every other (and for a card not met yet).
    uint16_t GammaList() const { return gammaType == 2 ? 2 : 1; }
    // The box number text is the program's own: it is written to the card, not taken from it.
    bool useProgramNumberText = true;
};
