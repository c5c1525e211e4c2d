#pragma once
// The property panel beside a controller's view without its window: the loaded
// physical screen's name, device id, counts, the port and screen whose boxes the
// box grid lists, offsets, brightness and gamma items, the box-number files and
// the video input. Edits do not write anything: they ask the partner (the
// controller's management dialog) to list other boxes, open a dialog or import a
// box-number file.
//
// Used on the GUI thread only; other threads hand their values over by a queued
// call. A box count set while no screen is loaded is shown by the next
// ShowDeferredBoxCount (the window calls it 20 ms later).

#include "Halvern/models/PropertyGridItems.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IPhysicsScreenPropertyPartner {
public:
    virtual ~IPhysicsScreenPropertyPartner() = default;
    // Lists the boxes of a port (-1 all) and screen number (-1 all) in the box grid.
    virtual bool ShowBoxesInGrid(int screenNumber, int port) = 0;
    // The brightness dialog; true with the new "%d%%,%d%%,%d%%" text when applied.
    virtual bool AdjustBrightness(std::wstring& text) = 0;
    virtual void AdjustGamma() = 0;
    virtual void AdjustOffsets() = 0;
    // Asks for a box-number file (empty: cancelled).
    virtual std::wstring ChooseBoxNumberFile() = 0;
    virtual void ImportBoxSerialNumbers(bool main, const std::wstring& path) = 0;
};

// The language text of a key (the module's language file; a key without a text
// stands as itself).
using PhysicsScreenPropertyTexts = std::function<std::wstring(const wchar_t* key)>;

class PhysicsScreenPropertyModel {
public:
    enum Id {
        kScreenName = 4096,
        kDeviceId = 4097,
        kScreenCount = 4098,
        kBoxCount = 4099,
        kModuleCount = 4100,
        kPortChoice = 4101,
        kScreenShow = 4102,
        kScreenChoice = 4103,
        kResolution = 4112,
        kRefresh = 4113,
        kBrightness = 4114,
        kGamma = 4115,
        kOffset = 4116,
        kP0BoxFile = 4117,
        kP1BoxFile = 4118,
    };

    struct PortScreenItem {
        std::wstring text;
        int32_t number = 0;
        std::wstring name;
        uint16_t modules = 0;
        uint16_t boxes = 0;
    };
    struct PortBoxGroup {
        uint16_t port = 0;
        std::wstring text;
        std::vector<PortScreenItem> screens;
        uint16_t modules = 0;
        uint16_t boxes = 0;
    };

    using Texts = PhysicsScreenPropertyTexts;

    // Every label, description and choice is the language text of its key; `texts`
    // looks them up (the module's language service when none is given).
    explicit PhysicsScreenPropertyModel(IPhysicsScreenPropertyPartner* partner, Texts texts = {});

    PropertyGridItems& Items() { return m_items; }
    const PropertyGridItems& Items() const { return m_items; }
    const std::vector<PortBoxGroup>& Groups() const { return m_groups; }
    int ScreenMode() const { return m_screenMode; }

    void SetScreenName(const wchar_t* name);
    void SetDeviceId(const uint8_t* id);
    void SetScreenCount(uint16_t count);
    void SetModuleCount(uint16_t count);
    void SetBoxCount(uint16_t count);
    void ShowDeferredBoxCount();
    bool BoxCountDeferred() const { return m_boxCountDeferred; }
    void SetRefreshRate(uint16_t hundredthsHz);
    void SetResolution(uint16_t width, uint16_t height);
    // P0 X, P0 Y, row, P1 X, P1 Y.
    void SetOffsets(int16_t p0x, int16_t p0y, int16_t row, int16_t p1x, int16_t p1y);
    void SetBrightnessText(const std::wstring& text) { m_items.SetValue(kBrightness, text); }

    void ClearPortBoxItems();
    void AddPortBoxItem(uint16_t port, bool master, int32_t screenNumber, uint16_t modules, uint16_t boxes,
                        const std::wstring& screenName);
    void ResetPortBoxItems(int mode);
    bool ShowPortBoxes(int port, int screenNumber);

    // Refresh rate in whole hertz (truncated), width and height.
    void GetVgaParameters(int& rate, int& width, int& height) const;

    // A value changed in the window (or a dialog item's button was pressed).
    void OnPropertyChanged(int id, const std::wstring& value);

private:
    void BuildItems();
    PortBoxGroup* GroupOfPort(uint16_t port);
    PortBoxGroup* GroupWithText(const std::wstring& text);
    void ShowItem(int id, bool shown);
    void EnableItem(int id, bool enabled);

    IPhysicsScreenPropertyPartner* m_partner;
    Texts m_texts;
    // The choices of the port item, in the language of the texts.
    std::wstring m_allBoxes, m_p0Boxes, m_p1Boxes;
    PropertyGridItems m_items;
    std::vector<PortBoxGroup> m_groups;
    uint16_t m_refreshRate = 0;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    int16_t m_screenMode = 1;
    uint16_t m_boxCount = 0;
    bool m_boxCountDeferred = false;
    std::array<int16_t, 5> m_offsets{};  // P0 X, P0 Y, row, P1 X, P1 Y
    std::wstring m_boxFiles[2];
};
