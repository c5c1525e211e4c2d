#pragma once
// The clock player (type 11) and the countdown player (type 12): a content service
// object draws the item into the window; a fresh object is asked for at every
// PreparePlay and released by a releasing stop. While the service plays, the item
// never finishes by itself.

#include "Annodel/Program.h"

class IDateTimePlayInterface;
class ICalTimeInterface;

class CDateTimeProgram final : public CProgram {
public:
    CDateTimeProgram(HWND target, IProperty* item) : CProgram(target, item) {}
    ~CDateTimeProgram() override;

    bool Play() override;
    bool Stop(bool release) override;
    bool Pause(bool flag) override;
    int GetStatus() override;
    bool PreparePlay(bool flag) override;
    int Timer(unsigned phase) override;
    void Draw(QPainter* painter) override;

    IDateTimePlayInterface* Service() const { return m_service; }

private:
    IDateTimePlayInterface* m_service = nullptr;
};

class CCalTimeProgram final : public CProgram {
public:
    CCalTimeProgram(HWND target, IProperty* item) : CProgram(target, item) {}
    ~CCalTimeProgram() override;

    bool Play() override;
    bool Stop(bool release) override;
    bool Pause(bool flag) override;
    int GetStatus() override;
    bool PreparePlay(bool flag) override;
    int Timer(unsigned phase) override;
    void Draw(QPainter* painter) override;

    ICalTimeInterface* Service() const { return m_service; }

private:
    ICalTimeInterface* m_service = nullptr;
};
