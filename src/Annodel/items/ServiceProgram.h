#pragma once
// The clock player (type 11) and the countdown player (type 12): a content service
// object draws the item into the window; a fresh object is asked for at every
// PreparePlay and released by a releasing stop. While the service plays, the item
// never finishes by itself.

#include "Annodel/items/Program.h"

class IDateTimePlayInterface;
class ICalTimeInterface;

// What both players do alike with their service: ask for a fresh one and initialise
// it, stop (and release) it, tell the timer whether it still plays, and let it draw.
// Exceptions from the service are traced under the player's kind and swallowed.
template <typename ServiceInterface>
class CServiceProgram : public CProgram {
public:
    bool Stop(bool release) override;
    bool PreparePlay(bool flag) override;
    int Timer(unsigned phase) override;
    void Draw(QPainter* painter) override;

    ServiceInterface* Service() const { return m_service; }

protected:
    using ServiceGetter = ServiceInterface* (*)();
    CServiceProgram(HWND target, IProperty* item, ServiceGetter getter, const char* kind, const char* nullText)
        : CProgram(target, item), m_getter(getter), m_kind(kind), m_nullText(nullText)
    {
    }

    ServiceInterface* m_service = nullptr;
    const char* Kind() const { return m_kind; }

private:
    ServiceGetter m_getter;
    const char* m_kind;
    const char* m_nullText;
};

class CDateTimeProgram final : public CServiceProgram<IDateTimePlayInterface> {
public:
    CDateTimeProgram(HWND target, IProperty* item);
    ~CDateTimeProgram() override;

    bool Play() override;
    bool Pause(bool flag) override;
    int GetStatus() override;
};

class CCalTimeProgram final : public CServiceProgram<ICalTimeInterface> {
public:
    CCalTimeProgram(HWND target, IProperty* item);
    ~CCalTimeProgram() override;

    bool Play() override;
    bool Pause(bool flag) override;
    int GetStatus() override;
};
