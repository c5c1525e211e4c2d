#pragma once
// Values fixed by the firmware of the LED sending and receiving cards.
//
// Firmware constants: to be confirmed against real cards. Where the protocol leaves
// a card-side value open, the value chosen here is the one the controller, the
// device manager and the simulated card (src/common/usb/sim/CardFirmware.h) use;
// nothing else in the product spells these numbers. The values given by the
// protocol itself are marked "protocol"; the link's golden tests hold them against
// bytes laid out by hand.

#include <cstdint>

namespace ledcard {

// ---- Sending card: USB pipes and services (protocol) ----
constexpr int kPipeStatus = 0;      // status and acknowledgement in
constexpr int kPipeCommand = 1;     // 16-byte command header out
constexpr int kPipeDataIn = 2;      // data in
constexpr int kPipeDataOut = 3;     // data out
constexpr int kCommandHeaderSize = 16;
constexpr uint8_t kDirectionRead = 0;
constexpr uint8_t kDirectionWrite = 2;

constexpr uint8_t kServiceReadMemory = 0x5A;
constexpr uint8_t kServiceWriteMemory = 0xA5;
constexpr uint8_t kServicePassPacket = 0xAA;
constexpr uint8_t kServiceCollectAnswer = 0x55;
constexpr uint8_t kServiceKeepAlive = 0xAC;
constexpr uint8_t kServiceSerialNumber = 0xAD;
constexpr uint8_t kServiceSenderData = 0x1D;
constexpr uint8_t kServiceControlCode = 0x2E;
constexpr uint8_t kServiceDisplaySwitch = 0x2D;

constexpr uint8_t kStatusReadReady = 1;  // status byte before read data
constexpr uint8_t kAckWrite = 2;         // acknowledgement before write data
constexpr uint32_t kPortSelector[2] = {0x00000, 0x10000};

constexpr uint32_t kParameterBlockAddress = 0x00640000;  // 64 bytes; card code at 32-35, version 32-39
constexpr uint32_t kParameterBlockAddressType0 = 0x00060000;
constexpr int kParameterBlockSize = 64;
// Chosen: the card codes (bytes 32-35 of the parameter block, big-endian) of the
// three sending-card models, as "SenderConf.xml" lists them with their types 1-3;
// each item's version has the low word 1 (bytes 36-39).
constexpr uint32_t kSenderCardCodeType1 = 0x54515831;
constexpr uint32_t kSenderCardCodeType2 = 0x54515832;
constexpr uint32_t kSenderCardCodeType3 = 0x54515833;
constexpr uint32_t kSenderCardVersionLow = 0x00000001;
constexpr uint32_t kPortTargetFlagAddress[2] = {0x00A70380, 0x00A70780};  // bit 15 of the BE word at byte 10
constexpr uint8_t kNoPictureParametersPrefix = 0xDD;  // both prefix bytes

// Chosen: the 2-byte prefix of every read answer is the service code and 0 (the
// serial-number answer must start with 0xAD, protocol); the 2-byte reply that ends
// a write is 0x02 0x00.
constexpr uint8_t kReadPrefixSecondByte = 0x00;
constexpr uint8_t kWriteReply[2] = {0x02, 0x00};

// Chosen: the keep-alive answer (data bytes 2-9 of the 0xAC answer). A card that
// answers it reversed gives the answer byte order 1.
constexpr uint8_t kKeepAlivePattern[8] = {0x5A, 0xA5, 0x3C, 0xC3, 0x69, 0x96, 0x0F, 0xF0};

// ---- Sending card: serial block coding (chosen) ----
// The device id is family byte, six serial bytes, CRC-8 (Dallas/Maxim) of those seven.
// The 16-byte serial block carries it in bytes 2-15: three big-endian 32-bit words
// (bytes 1-6 of the id, two per word) and one big-endian 16-bit word (byte 7).
// Decoding a word: bit i of the word read moves to bit kSerial...Permutation[i];
// then every byte of the result is a code of one row of kSerialCodeTable, whose
// column is a 4-bit digit; two codes make one id byte, the first the high digit.
constexpr uint8_t kSerialFamilyByte = 0x3C;
constexpr uint8_t kSerialWordPermutation[3][32] = {
    {17, 12, 25, 13, 0, 10, 24, 28, 27, 20, 19, 29, 1, 2, 15, 6, 9, 8, 5, 14, 4, 3, 16, 31, 23, 26, 22, 18, 7, 11, 21, 30},
    {4, 23, 14, 16, 2, 21, 24, 10, 30, 1, 20, 18, 28, 8, 27, 13, 26, 11, 22, 12, 9, 7, 29, 5, 19, 15, 25, 0, 3, 17, 31, 6},
    {7, 24, 17, 3, 29, 10, 19, 16, 22, 23, 9, 0, 11, 27, 30, 12, 28, 8, 25, 21, 18, 4, 13, 26, 5, 2, 15, 1, 20, 14, 6, 31},
};
constexpr uint8_t kSerialHalfPermutation[16] = {4, 14, 10, 0, 9, 5, 6, 11, 8, 13, 3, 2, 12, 15, 1, 7};
constexpr uint8_t kSerialCodeTable[16][16] = {
    {0x3D, 0xDB, 0xD3, 0x67, 0x62, 0x7B, 0xA8, 0xAD, 0x01, 0xF2, 0xC1, 0x39, 0xD4, 0xCA, 0x28, 0xD0},
    {0x76, 0xD9, 0xBC, 0x44, 0x7D, 0x86, 0xC9, 0x8F, 0x98, 0xA6, 0x52, 0x6F, 0xDC, 0xB0, 0x7F, 0xA4},
    {0x2B, 0x12, 0xF1, 0xD8, 0x67, 0x62, 0x83, 0xD7, 0x48, 0x4B, 0xB6, 0x6F, 0x69, 0x8B, 0x96, 0xEA},
    {0x5F, 0x54, 0x57, 0x6C, 0xAC, 0xBC, 0x1A, 0xA7, 0x9E, 0xA1, 0x5B, 0x3A, 0xF3, 0x80, 0xD5, 0xE5},
    {0x3B, 0x82, 0x2D, 0xF5, 0xA0, 0x13, 0xCD, 0x04, 0x0B, 0x26, 0xCC, 0x6D, 0xD9, 0xE2, 0x95, 0x61},
    {0xA3, 0x2B, 0x57, 0x9C, 0xE9, 0x1C, 0xAA, 0x3F, 0xFA, 0xBE, 0xD1, 0xEA, 0x9E, 0x5B, 0xF4, 0x17},
    {0xD0, 0x91, 0xBF, 0xB6, 0xE6, 0x0C, 0x92, 0xC1, 0x79, 0xF9, 0xDD, 0x02, 0x95, 0xA0, 0x0B, 0x46},
    {0x1D, 0x7B, 0x50, 0xB4, 0x1C, 0x99, 0xAF, 0xD7, 0x48, 0x5C, 0x1F, 0x1A, 0x7F, 0x3D, 0x31, 0x54},
    {0x8D, 0xF5, 0xD3, 0x4E, 0xD9, 0x8A, 0x81, 0xDB, 0x8C, 0x16, 0x84, 0x68, 0xFC, 0x0B, 0x7C, 0xAD},
    {0xA5, 0x15, 0x89, 0x7E, 0x8C, 0xA0, 0xAE, 0x2E, 0xA8, 0xBA, 0xCF, 0x80, 0x3C, 0x0D, 0x55, 0x9A},
    {0xB0, 0xD0, 0x09, 0x91, 0xE2, 0x2B, 0x48, 0xB8, 0xE9, 0x7F, 0x14, 0xDE, 0x3D, 0x04, 0x5B, 0x8F},
    {0x0D, 0xC2, 0xE3, 0x2A, 0x64, 0x87, 0x55, 0x62, 0x17, 0xB8, 0x01, 0x28, 0x7A, 0x7B, 0x13, 0x8F},
    {0xE1, 0x13, 0x2E, 0x6A, 0x5F, 0x10, 0x34, 0x12, 0x37, 0xC3, 0x03, 0x15, 0x76, 0xE2, 0x9C, 0xF3},
    {0x73, 0x40, 0x2C, 0x4B, 0xD5, 0x60, 0x36, 0x7D, 0x66, 0x47, 0xEE, 0x58, 0x7C, 0x77, 0x30, 0xEF},
    {0xC9, 0xC0, 0x68, 0x7C, 0xDB, 0xFA, 0x47, 0x31, 0x87, 0x10, 0xE8, 0xB3, 0xE9, 0x95, 0x92, 0xFB},
    {0xF6, 0xDF, 0xA4, 0x2C, 0x6D, 0x68, 0x6F, 0x32, 0x6B, 0xB0, 0x9A, 0xCB, 0xF3, 0xF8, 0x73, 0x39},
};

// ---- Sending card: flash (protocol: 4096-byte sectors, flash address = sector x 0x1000) ----
constexpr uint32_t kFlashSectorSize = 4096;
// Chosen: 8 MiB of flash (sectors 0x000-0x7FF): the controller keeps picture
// tables from 0x301000 on, 512 KiB per box design. A control code at or above this
// count is not an erase.
constexpr uint32_t kSenderFlashSectors = 0x800;
constexpr int kSenderDataMaxWrite = 256;
constexpr int kSenderDataMaxRead = 514;

// ---- Sending card: image data of the oldest generation (protocol) ----
constexpr uint32_t kImageDataAddress[2] = {0x40000, 0x50000};  // 4096 bytes each
constexpr uint32_t kImageStatusAddress[2] = {0x80180, 0x801C0};  // CRC at bytes 60-61, low byte first
constexpr int kImageDataSize = 4096;
constexpr int kImageStatusCrcOffset = 60;

// ---- Receiving-card packets (protocol) ----
constexpr uint8_t kPacketSync = 0x55;
constexpr uint8_t kPacketVersion = 0x98;
constexpr uint8_t kPacketServiceWrite = 0x3D;
constexpr uint8_t kPacketServiceRead = 0x0D;
constexpr int kPacketHeaderSize = 16;
constexpr int kReceiverIndexAll = 255;
constexpr int kReceiverIndexPower = 240;
constexpr int kReceiverIndexEnvironment = 241;
constexpr int kSourceIndex = 0xF0;
constexpr uint16_t kAddressSourceBit = 0x4000;
constexpr uint16_t kAddressPortBit = 0x2000;
constexpr uint16_t kAddressUnconfiguredBit = 0x8000;
// Data addresses 0x35xxxxxx are link commands of the port: they carry no CRC.
constexpr uint32_t kLinkCommandMask = 0xFF000000;
constexpr uint32_t kLinkCommandPrefix = 0x35000000;
constexpr uint32_t kAddressIssueCommand = 0x350000EE;

// ---- Receiving card: registers (protocol addresses) ----
constexpr uint32_t kRegisterPage = 0xCA000000;
constexpr uint32_t kRegisterMirrorInfo = 0xCA000004;
constexpr uint32_t kRegisterBrightness = 0xCA000008;
constexpr uint32_t kRegisterTable = 0xCA00000C;  // the four table bytes the sender keeps in blocks 10/11
constexpr uint32_t kRegisterStatus = 0xCA000010;
constexpr uint32_t kRegisterDisplayMode = 0xCA000014;
constexpr uint32_t kRegisterBpv = 0xCA000018;
constexpr uint32_t kRegisterDisconnectLine = 0xCA000020;
constexpr uint32_t kRegisterWriteProtect = 0xCA000024;
constexpr uint32_t kRegisterControlParameter = 0xCA00002C;
constexpr uint8_t kWriteProtectLift = 0x0A;  // byte 3 of the write-protect register
// Chosen: the four status fields of the status register (0xCA000010) are its
// bytes 0-3, in the order SDRAM-or-flash, image, verify, start-up setting data.
constexpr int kStatusFieldSdramOrFlash = 0;
constexpr int kStatusFieldImage = 1;
constexpr int kStatusFieldVerify = 2;
constexpr int kStatusFieldStartupSetting = 3;

// Chosen: the register page is 256 bytes; a 128-byte read at the page start is the
// information block. Bytes 0x00-0x33 hold the registers as last written, except
// byte 4 (below); the card keeps its own state in the bytes below them.
constexpr int kRegisterPageSize = 256;
constexpr int kInfoBlockSize = 128;
// Protocol: bit 6 of information byte 4 is set by a card that takes no box number.
// A card answers its own flags there, not the first byte of the mirror-information
// register it was last given.
constexpr int kInfoNumberFlags = 4;
constexpr uint8_t kNumberRefused = 0x40;
constexpr int kInfoMode = 0x40;          // 0x0A, or another mode, or 0 for none
constexpr int kInfoStatus = 0x41;        // bit 0: card lost
constexpr int kInfoCrcStatus = 0x42;     // low two bits 3: CRC computation finished
constexpr int kInfoMirrorData = 0x43;    // mirror-data state 9-13
constexpr int kInfoVerifyMode = 0x44;    // 0x0A: verify mode
constexpr int kInfoVerifyFlags = 0x45;   // bit 2: the card's verify data matches
constexpr int kInfoTemplateReady = 0x46;
constexpr int kInfoCardType = 0x47;
constexpr int kInfoFirmwareVersion = 0x48;  // 16-bit big-endian
constexpr int kInfoDisplayState = 0x4A;
// Chosen: the card's operating mode, apart from the mode byte above (which says
// whether the card is busy copying or loading its memories): 2 while it runs
// normally.
constexpr int kInfoOperatingMode = 0x4B;
constexpr uint8_t kOperatingModeNormal = 2;
constexpr int kInfoEnvironment = 0x50;      // nine environment values, one byte each
constexpr int kInfoEnvironmentCount = 9;
constexpr int kInfoCardCode = 96;           // protocol: 32-bit big-endian card code
constexpr int kInfoCardVersion = 96;        // protocol: 64-bit big-endian version
constexpr uint8_t kCrcStatusFinished = 0x03;
constexpr uint8_t kStatusCardLost = 0x01;

// Chosen: a mirror-information write copies SDRAM sectors into flash when its low
// ten bits are 0x0A: start sector in bits 20-29, sector count in bits 10-19.
constexpr uint32_t kMirrorInfoMarker = 0xC0000000;
constexpr uint32_t kMirrorCopyMode = 0x0A;
// Chosen: with low ten bits 0x05 the card loads the same sectors from flash into SDRAM.
constexpr uint32_t kMirrorLoadMode = 0x05;

// Chosen sizes of a receiving card's memories (the protocol uses addresses up to 0x2FFFFF).
constexpr uint32_t kReceiverSdramSize = 0x300000;
constexpr uint32_t kReceiverFlashSize = 0x300000;

// Chosen: the card's answer page. Reads of 32-bit big-endian words, 128 bytes per
// piece: at kAnswerTemplateCrc + 4k the CRC-16 of 1024-byte block k of the box
// template image in SDRAM (from 0); at kAnswerVerifyBlock + 4k the CRC-16 of
// 1024-byte block k of the verify trailer at 0x1FC000 (the entries behind the data
// entries, which carry these check values, counting as 0); at kAnswerTemplateMatch + 4n
// 1 when the box template data at 0x280000 is the one the card took with template
// number n, else 0.
constexpr uint32_t kAnswerTemplateCrc = 0xCB000000;
constexpr uint32_t kAnswerVerifyBlock = 0xCB100000;
constexpr uint32_t kAnswerTemplateMatch = 0xCB200000;
// Verify data of a card: the image at 0xF8000 reaches the 8192-byte trailer at
// 0x1FC000, so it is 0x106000 bytes; its 1040 data blocks are checked against the
// trailer's first 1040 entries (verify flag bit 2 set when all match).
constexpr uint32_t kVerifyDataAddress = 0x000F8000;
constexpr uint32_t kVerifyTrailerAddress = 0x001FC000;
constexpr uint32_t kVerifyTrailerSize = 8192;
constexpr uint32_t kVerifyImageSize = kVerifyTrailerAddress + kVerifyTrailerSize - kVerifyDataAddress;
constexpr uint8_t kVerifyFlagMatch = 0x04;
constexpr uint32_t kTemplateImageSize = 0xF2000;
constexpr uint32_t kBoxTemplateDataAddress = 0x280000;

}  // namespace ledcard
