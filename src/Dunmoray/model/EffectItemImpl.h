/*
 * Adds transition effects and a background to a file item, as a template layer between the file
 * item and the concrete kinds. The accessors forward to one ItemEffects value, which also knows
 * how to read its own settings and its usual record layout. A derived constructor first passes its
 * starting effects and transparency, and may then call ReadEffectItemDefaults to let the settings
 * replace them.
 */
#pragma once
// A file item shown with entry and exit effects over a background colour that may be
// transparent: the text, Office, picture and single-line text items.

#include "Dunmoray/model/FileItemImpl.h"
#include "Dunmoray/model/ItemEffects.h"

#include <cstdint>

template <class Interface, int TypeCode>
class TEffectItemImpl : public TFileItemImpl<Interface, TypeCode> {
public:
    void SetInEffect(int16_t effect) override { m_effects.inEffect = effect; }
    int16_t GetInEffect() const override { return m_effects.inEffect; }
    void SetInTime(int16_t time) override { m_effects.inTime = time; }
    int16_t GetInTime() const override { return m_effects.inTime; }
    void SetStayTime(int16_t time) override { m_effects.stayTime = time; }
    int16_t GetStayTime() const override { return m_effects.stayTime; }
    void SetOutEffectEnabled(bool enabled) override { m_effects.outEnabled = enabled; }
    bool GetOutEffectEnabled() const override { return m_effects.outEnabled; }
    void SetOutEffect(int16_t effect) override { m_effects.outEffect = effect; }
    int16_t GetOutEffect() const override { return m_effects.outEffect; }
    void SetOutTime(int16_t time) override { m_effects.outTime = time; }
    int16_t GetOutTime() const override { return m_effects.outTime; }
    void SetBkColor(int color) override { m_bkColor = color; }
    int GetBkColor() const override { return m_bkColor; }
    void SetBkTransparent(bool transparent) override { m_bkTransparent = transparent; }
    bool GetBkTransparent() const override { return m_bkTransparent; }

protected:
    // Protected, as only a concrete kind can be made. The transparency has to arrive here because
    // m_bkTransparent has no initialiser of its own.
    explicit TEffectItemImpl(const ItemEffects& effects = ItemEffects(), bool bkTransparent = true)
        : m_effects(effects), m_bkTransparent(bkTransparent)
    {
    }
    TEffectItemImpl(const TEffectItemImpl&) = default;

    // The end rule, the effects and "bkcolor" of the kind's settings section.
    void ReadEffectItemDefaults(const CPropertyDefaults& defaults)
    {
        // The base depends on the template parameters, so its members are found only through
        // this->.
        this->ReadEndRuleDefaults(defaults);
        m_effects.ReadDefaults(defaults);
        // A missing key keeps the present colour. Transparency is not read here and stays as the
        // constructor set it.
        if (auto v = defaults.Number(L"bkcolor"))
            m_bkColor = *v;
    }

    ItemEffects m_effects;
    int m_bkColor = 0;
    bool m_bkTransparent;
};
