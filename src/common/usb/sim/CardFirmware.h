#pragma once
// The numbers the simulated cards check and answer with, spelled on the cards'
// side. The controller has its own copy; where both must hold the same value a
// wrong one on either side makes the tests fail instead of being agreed on.
// Only the serial-number coding tables (a firmware choice, not a protocol value
// the card checks) are taken from the controller's side.

#include <cstdint>

namespace sim::fw {

// ---- USB identity and pipes ----
constexpr uint16_t kLedCardVendorId = 0x0471;
constexpr uint16_t kLedCardProductId = 0x2378;
constexpr int kPipeStatus = 0;
constexpr int kPipeCommand = 1;
constexpr int kPipeDataIn = 2;
constexpr int kPipeDataOut = 3;
constexpr int kCommandHeaderSize = 16;
constexpr uint8_t kDirectionRead = 0;
constexpr uint8_t kDirectionWrite = 2;

// ---- Sending-card services ----
constexpr uint8_t kServiceReadMemory = 0x5A;
constexpr uint8_t kServiceWriteMemory = 0xA5;
constexpr uint8_t kServicePassPacket = 0xAA;
constexpr uint8_t kServiceCollectAnswer = 0x55;
constexpr uint8_t kServiceKeepAlive = 0xAC;
constexpr uint8_t kServiceSerialNumber = 0xAD;
constexpr uint8_t kServiceSenderData = 0x1D;
constexpr uint8_t kServiceControlCode = 0x2E;
constexpr uint8_t kServiceDisplaySwitch = 0x2D;

// ---- Statuses and answers ----
constexpr uint8_t kStatusReadReady = 1;
constexpr uint8_t kAckWrite = 2;
constexpr uint8_t kReadPrefixSecondByte = 0x00;  // a read answer starts with its service code and 0
constexpr uint8_t kWriteReply[2] = {0x02, 0x00};
constexpr uint8_t kNoPictureParametersPrefix = 0xDD;
constexpr uint8_t kKeepAlivePattern[8] = {0x5A, 0xA5, 0x3C, 0xC3, 0x69, 0x96, 0x0F, 0xF0};

// ---- Sending-card addresses ----
constexpr uint32_t kPortSelector[2] = {0x00000, 0x10000};
constexpr uint32_t kParameterBlockAddress = 0x00640000;
constexpr uint32_t kParameterBlockAddressType0 = 0x00060000;
constexpr uint32_t kCardCodeOffset = 32;  // in the parameter block: code, then version low word, big-endian
constexpr uint32_t kPortTargetFlagAddress[2] = {0x00A70380, 0x00A70780};
constexpr uint32_t kImageDataAddress[2] = {0x40000, 0x50000};
constexpr uint32_t kImageStatusAddress[2] = {0x80180, 0x801C0};
constexpr int kImageDataSize = 4096;
constexpr int kImageStatusCrcOffset = 60;

// ---- Sending-card flash ----
constexpr uint32_t kFlashSectorSize = 4096;
constexpr uint32_t kSenderFlashSectors = 0x800;
constexpr int kSenderDataMaxWrite = 256;
constexpr int kSenderDataMaxRead = 514;

// ---- Sending-card models: card code and version low word of the parameter block ----
struct CardModel {
    int type;
    uint32_t cardCode;
    uint32_t versionLow;
};
constexpr CardModel kCardModels[3] = {
    {1, 0x54515831, 0x00000001},
    {2, 0x54515832, 0x00000001},
    {3, 0x54515833, 0x00000001},
};

// ---- Receiving-card packets ----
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
constexpr uint32_t kLinkCommandMask = 0xFF000000;
constexpr uint32_t kLinkCommandPrefix = 0x35000000;
constexpr uint32_t kAddressIssueCommand = 0x350000EE;

// ---- Receiving-card registers and memories ----
constexpr uint32_t kRegisterPage = 0xCA000000;
constexpr uint32_t kRegisterMirrorInfo = 0xCA000004;
constexpr uint32_t kRegisterWriteProtect = 0xCA000024;
constexpr uint8_t kWriteProtectLift = 0x0A;
constexpr int kRegisterPageSize = 256;
constexpr int kInfoStatus = 0x41;
constexpr int kInfoCrcStatus = 0x42;
constexpr int kInfoCardCode = 96;
constexpr int kInfoCardVersion = 96;
constexpr uint8_t kCrcStatusFinished = 0x03;
constexpr uint8_t kStatusCardLost = 0x01;
constexpr uint32_t kMirrorInfoMarker = 0xC0000000;
constexpr uint32_t kMirrorCopyMode = 0x0A;
constexpr uint32_t kReceiverSdramSize = 0x300000;
constexpr uint32_t kReceiverFlashSize = 0x300000;

// ---- The card's answer page and its verify data ----
constexpr uint32_t kAnswerTemplateCrc = 0xCB000000;
constexpr uint32_t kAnswerVerifyBlock = 0xCB100000;
constexpr uint32_t kAnswerTemplateMatch = 0xCB200000;
constexpr uint32_t kAnswerPageSize = 0x300000;
constexpr uint32_t kVerifyDataAddress = 0x000F8000;
constexpr uint32_t kVerifyTrailerAddress = 0x001FC000;
constexpr uint32_t kVerifyTrailerSize = 8192;
constexpr uint32_t kVerifyDataBlocks = (kVerifyTrailerAddress - kVerifyDataAddress) / 1024;
constexpr int kInfoMirrorData = 0x43;
constexpr int kInfoVerifyMode = 0x44;
constexpr int kInfoVerifyFlags = 0x45;
constexpr int kInfoTemplateReady = 0x46;
constexpr int kInfoOperatingMode = 0x4B;
constexpr uint8_t kOperatingModeNormal = 2;
constexpr uint8_t kVerifyFlagMatch = 0x04;
constexpr uint32_t kTemplateImageSize = 0xF2000;
constexpr uint32_t kBoxTemplateDataAddress = 0x280000;
constexpr uint32_t kRegisterStatus = 0xCA000010;
constexpr int kStatusFieldImage = 1;

}  // namespace sim::fw
