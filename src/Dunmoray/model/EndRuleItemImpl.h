#pragma once
// The end rule that most items share: how an item ends (its end mode) and the number
// that goes with the mode (its end information, 1 until set).

#include "Dunmoray/model/PropertyDefaults.h"
#include "Dunmoray/model/PropertyImplBase.h"

template <class Interface, int TypeCode>
class TEndRuleItemImpl : public TPropertyImpl<Interface, TypeCode> {
public:
    void SetEndMode(int mode) override { m_endMode = mode; }
    int GetEndMode() const override { return m_endMode; }
    void SetEndInfo(int info) override { m_endInfo = info; }
    // Fills *info and returns info.
    int* GetEndInfo(int* info) const override
    {
        if (info)
            *info = m_endInfo;
        return info;
    }

protected:
    TEndRuleItemImpl() = default;
    TEndRuleItemImpl(const TEndRuleItemImpl&) = default;

    // "endmode" and "endinfo" of the kind's settings section.
    void ReadEndRuleDefaults(const CPropertyDefaults& defaults)
    {
        if (auto v = defaults.EndMode(L"endmode"))
            m_endMode = *v;
        if (auto v = defaults.Number(L"endinfo"))
            m_endInfo = *v;
    }

    int m_endMode = 0;
    int m_endInfo = 1;
};
