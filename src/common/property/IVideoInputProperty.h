#pragma once
// A video-input item (type 9): live video of a capture device.
//
// Names used by the property panel and the quick settings, and the stored fields they
// map onto (the file has no field of its own for them):
//   GetVideoDevice / SetVideoDevice   -> GetDeviceName / SetDeviceName;
//   GetAudioDevice / SetAudioDevice   -> GetInputName / SetInputName;
//   GetInputPort / SetInputPort       -> GetInputTypeName / SetInputTypeName;
//   GetAdvancedMode / SetAdvancedMode -> GetCaptureValueN / SetCaptureValueN
//                                        (the source kind: non-zero plays through the
//                                        media player);
//   GetVideoDeviceList -> GetDeviceList; GetAudioDeviceList -> GetInputList.

#include "common/property/IProperty.h"

#include <cstdint>
#include <string>
#include <vector>

class IVideoInputProperty : public IProperty {
public:
    virtual void SetEndMode(int mode) = 0;
    virtual int GetEndMode() const = 0;
    virtual void SetEndInfo(int info) = 0;
    virtual int* GetEndInfo(int* info) const = 0;
    virtual void SetDeviceName(const wchar_t* name) = 0;
    virtual const wchar_t* GetDeviceName() const = 0;
    virtual void SetInputName(const wchar_t* name) = 0;
    virtual const wchar_t* GetInputName() const = 0;
    virtual void SetInputTypeName(const wchar_t* name) = 0;
    virtual const wchar_t* GetInputTypeName() const = 0;
    virtual void SetChannel(int16_t channel) = 0;
    virtual int16_t GetChannel() const = 0;
    // Replace the caller's list with a copy (an empty list empties the caller's).
    virtual void GetDeviceList(std::vector<std::wstring>& list) const = 0;
    virtual void GetInputList(std::vector<std::wstring>& list) const = 0;
    // Copies the channel list only when it is not empty.
    virtual void GetChannelList(std::vector<std::wstring>& list) const = 0;
    virtual int GetCaptureValueN() const = 0;
    virtual void SetCaptureValueN(int value) = 0;
    virtual int GetCaptureValueA() const = 0;
    virtual int GetCaptureValueB() const = 0;
    virtual int GetCaptureValueC() const = 0;
    virtual int16_t GetCaptureValueD() const = 0;
    virtual int GetCaptureValueE() const = 0;
    virtual int GetCaptureValueF() const = 0;
    virtual int GetCaptureValueG() const = 0;
    virtual int GetCaptureValueH() const = 0;
    virtual int GetCaptureValueI() const = 0;
    virtual int GetCaptureValueJ() const = 0;
    virtual int GetCaptureValueK() const = 0;
    virtual int GetCaptureValueL() const = 0;
    virtual int GetCaptureValueM() const = 0;
    virtual void SetCaptureValueA(int value) = 0;
    virtual void SetCaptureValueB(int value) = 0;
    virtual void SetCaptureValueC(int value) = 0;
    virtual void SetCaptureValueD(int16_t value) = 0;
    virtual void SetCaptureValueE(int value) = 0;
    virtual void SetCaptureValueF(int value) = 0;
    virtual void SetCaptureValueG(int value) = 0;
    virtual void SetCaptureValueH(int value) = 0;
    virtual void SetCaptureValueI(int value) = 0;
    virtual void SetCaptureValueJ(int value) = 0;
    virtual void SetCaptureValueK(int value) = 0;
    virtual void SetCaptureValueL(int value) = 0;
    virtual void SetCaptureValueM(int value) = 0;

    const wchar_t* GetAudioDevice() const { return GetInputName(); }
    void SetAudioDevice(const wchar_t* name) { SetInputName(name); }
    const wchar_t* GetInputPort() const { return GetInputTypeName(); }
    void SetInputPort(const wchar_t* name) { SetInputTypeName(name); }
    int GetAdvancedMode() const { return GetCaptureValueN(); }
    void SetAdvancedMode(int mode) { SetCaptureValueN(mode); }
    void GetAudioDeviceList(std::vector<std::wstring>& list) const { GetInputList(list); }
};
