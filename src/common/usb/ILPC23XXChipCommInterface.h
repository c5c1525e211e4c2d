#pragma once
// The device object of one sending card, as the controller dialogs use it. The
// order of the operations is the contract between modules: never reorder them.

#include "common/PluginInterfaces.h"
#include "platform/LedCardFirmware.h"

#include <cstdint>

class ILPC23XXChipCommInterface : public IBaseInterface {
public:
    // Slot 0 (GetStatus) answers 1 while the card counts as lost (more than three
    // errors), else 0. Slot 1 (Release) deletes the object.
    bool IsLost() { return GetStatus() != 0; }

    // Bytes moved, or -1. A time-out of -1 waits without limit.
    virtual int Read(int endpoint, unsigned char* buffer, int count, int timeoutMs) = 0;
    virtual int Write(int endpoint, const unsigned char* buffer, int count, int timeoutMs) = 0;
    // The new error count, or -1 when the card was already lost or past three errors.
    virtual int ReportError() = 0;
    virtual int ClearErrors() = 0;
    // 1 when the card answered the keep-alive correctly, else 0.
    virtual int KeepAlive(int timeoutMs) = 0;
    virtual uint16_t Crc16Ccitt(const unsigned char* data, int length) = 0;
    virtual uint32_t Crc16CcittWide(const unsigned char* data, int length) = 0;
    virtual int GetAnswerByteOrder() = 0;
    virtual int GetDeviceType() = 0;
    // The card's device path.
    virtual const wchar_t* GetDevicePath() = 0;
    virtual uint16_t GetDeviceNumber() = 0;

    // One write transaction with the card, appended after the slots above: the
    // 16-byte command header on the command pipe, the card's write acknowledgement,
    // the data and its 2-byte reply. A missing or wrong acknowledgement is reported
    // as an error, a right one clears the errors. 0 when all four went through, else
    // the failed step (1 header, 2 acknowledgement, 3 data, 4 reply). A device object
    // does it under one take of its device lock; this form makes the four calls.
    virtual int WriteTransaction(const unsigned char* header, const unsigned char* data, int size, int timeoutMs)
    {
        using namespace ledcard;
        if (Write(kPipeCommand, header, kCommandHeaderSize, timeoutMs) != kCommandHeaderSize)
            return 1;
        unsigned char ack = 0;
        if (Read(kPipeStatus, &ack, 1, timeoutMs) != 1 || ack != kAckWrite) {
            ReportError();
            return 2;
        }
        ClearErrors();
        if (Write(kPipeDataOut, data, size, timeoutMs) != size)
            return 3;
        unsigned char reply[2];
        if (Read(kPipeStatus, reply, 2, timeoutMs) != 2)
            return 4;
        return 0;
    }

protected:
    ~ILPC23XXChipCommInterface() = default;
};
