#pragma once
// The video-input item. It keeps the capture parameters that the video capture uses
// (capture values A to N, the pin routing pairs and an opaque format block) and, when
// built or copied, lists the capture devices present; a new item takes the first of
// them as its device.
//
// The record holds the capture parameters from version 1.4.9 on. The format block is
// stored as its length v and the first 1024 - v bytes of the block; a stored length
// above 1024 is refused as a damaged record. Most items never had a capture format:
// their block is all zero and takes no memory (a solution holds thousands of them).

#include "Dunmoray/model/EndRuleItemImpl.h"
#include "Dunmoray/model/PropertyName.h"
#include "common/property/IVideoInputProperty.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CVideoInputPropertyImpl final : public TEndRuleItemImpl<IVideoInputProperty, PROPERTY_VIDEO_INPUT> {
public:
    static constexpr size_t kFormatBlockSize = 1024;
    using RoutingPair = std::pair<int32_t, int32_t>;

    CVideoInputPropertyImpl();
    CVideoInputPropertyImpl(const CVideoInputPropertyImpl& other);

    // 20483 and 20486 to 20488 ask the listener's OnPropertyChanged.
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // Lets archive failures pass to the caller; false for a format block length above 1024.
    bool Serialize(platform::CArchive& archive) override;

    void SetDeviceName(const wchar_t* name) override { if (name) m_deviceName = name; }
    const wchar_t* GetDeviceName() const override { return m_deviceName.c_str(); }
    void SetInputName(const wchar_t* name) override { if (name) m_inputName = name; }
    const wchar_t* GetInputName() const override { return m_inputName.c_str(); }
    void SetInputTypeName(const wchar_t* name) override { if (name) m_inputTypeName = name; }
    const wchar_t* GetInputTypeName() const override { return m_inputTypeName.c_str(); }
    void SetChannel(int16_t channel) override { m_channel = channel; }
    int16_t GetChannel() const override { return m_channel; }
    void GetDeviceList(std::vector<std::wstring>& list) const override { list = m_deviceList; }
    void GetInputList(std::vector<std::wstring>& list) const override { list = m_inputList; }
    void GetChannelList(std::vector<std::wstring>& list) const override;
    int GetCaptureValueN() const override { return m_valueN; }
    void SetCaptureValueN(int value) override { m_valueN = value; }
    int GetCaptureValueA() const override { return m_valueA; }
    int GetCaptureValueB() const override { return m_valueB; }
    int GetCaptureValueC() const override { return m_valueC; }
    int16_t GetCaptureValueD() const override { return m_valueD; }
    int GetCaptureValueE() const override { return m_valuesEtoM[0]; }
    int GetCaptureValueF() const override { return m_valuesEtoM[1]; }
    int GetCaptureValueG() const override { return m_valuesEtoM[2]; }
    int GetCaptureValueH() const override { return m_valuesEtoM[3]; }
    int GetCaptureValueI() const override { return m_valuesEtoM[4]; }
    int GetCaptureValueJ() const override { return m_valuesEtoM[5]; }
    int GetCaptureValueK() const override { return m_valuesEtoM[6]; }
    int GetCaptureValueL() const override { return m_valuesEtoM[7]; }
    int GetCaptureValueM() const override { return m_valuesEtoM[8]; }
    void SetCaptureValueA(int value) override { m_valueA = value; }
    void SetCaptureValueB(int value) override { m_valueB = value; }
    void SetCaptureValueC(int value) override { m_valueC = value; }
    void SetCaptureValueD(int16_t value) override { m_valueD = value; }
    void SetCaptureValueE(int value) override { m_valuesEtoM[0] = value; }
    void SetCaptureValueF(int value) override { m_valuesEtoM[1] = value; }
    void SetCaptureValueG(int value) override { m_valuesEtoM[2] = value; }
    void SetCaptureValueH(int value) override { m_valuesEtoM[3] = value; }
    void SetCaptureValueI(int value) override { m_valuesEtoM[4] = value; }
    void SetCaptureValueJ(int value) override { m_valuesEtoM[5] = value; }
    void SetCaptureValueK(int value) override { m_valuesEtoM[6] = value; }
    void SetCaptureValueL(int value) override { m_valuesEtoM[7] = value; }
    void SetCaptureValueM(int value) override { m_valuesEtoM[8] = value; }

    // The video capture's pin routing pairs and format block.
    const std::vector<RoutingPair>& GetRouting() const { return m_routing; }
    void SetRouting(std::vector<RoutingPair> routing) { m_routing = std::move(routing); }
    uint16_t GetFormatLength() const { return m_formatLength; }
    const std::array<uint8_t, kFormatBlockSize>& GetFormatBlock() const;
    // A length above 1024 is taken as 1024.
    void SetFormatBlock(uint16_t length, const std::array<uint8_t, kFormatBlockSize>& block);

private:
    struct FormatBlock : platform::PooledObject {
        std::array<uint8_t, kFormatBlockSize> bytes{};
    };

    void EnumerateDevices();
    void Store(platform::CArchive& ar) const;
    bool Load(platform::CArchive& ar);

    std::wstring m_deviceName;
    std::wstring m_inputName;
    // Short (the ports' names): kept in the object, so that an item made by a load
    // takes no heap block for it.
    CPropertyName m_inputTypeName{std::wstring_view(L"Video Tuner In")};
    int16_t m_channel = 1;
    int m_valueA = -1;
    int m_valueB = -1;
    int m_valueC = 0;
    std::vector<RoutingPair> m_routing;
    int16_t m_valueD = 1;
    std::array<int, 9> m_valuesEtoM = {0, 0, 0, 0, 0, 0, 1, 1, 86};
    uint16_t m_formatLength = 0;
    std::unique_ptr<FormatBlock> m_formatBlock;  // none while the block is all zero
    int m_valueN = 0;
    // Run-time lists for the property panel; not saved.
    std::vector<std::wstring> m_deviceList;
    std::vector<std::wstring> m_inputList;
    std::vector<std::wstring> m_channelList;
};
