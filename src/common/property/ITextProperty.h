/*
 * Gives callers one abstract view of the settings of an item that shows a text file: its path,
 * when it ends, how it enters, stays and leaves, and its background. The operations are all pure
 * virtual, so the data lives in the implementing object. The declaration order is part of the
 * contract with separately built modules, so inserting or moving an operation here breaks callers
 * that were not rebuilt.
 */
#pragma once
// A rich-text file item (type 4).

#include "common/property/IProperty.h"

#include <cstdint>

class ITextProperty : public IProperty {
public:
    // WithFileItem in ItemFilePath.h reaches this pair by a static_cast chosen from the type code,
    // so an implementation has to answer PROPERTY_TEXT from GetType.
    virtual void SetFilePath(const wchar_t* path) = 0;
    virtual const wchar_t* GetFilePath() const = 0;
    virtual void SetTextOption(int option) = 0;
    virtual int GetTextOption() const = 0;
    virtual void SetEndMode(int mode) = 0;
    virtual int GetEndMode() const = 0;
    virtual void SetEndInfo(int info) = 0;
    // Fills *info and returns info.
    virtual int* GetEndInfo(int* info) const = 0;
    virtual void SetInEffect(int16_t effect) = 0;
    virtual int16_t GetInEffect() const = 0;
    virtual void SetInTime(int16_t time) = 0;
    virtual int16_t GetInTime() const = 0;
    virtual void SetStayTime(int16_t time) = 0;
    virtual int16_t GetStayTime() const = 0;
    virtual void SetOutEffectEnabled(bool enabled) = 0;
    virtual bool GetOutEffectEnabled() const = 0;
    virtual void SetOutEffect(int16_t effect) = 0;
    virtual int16_t GetOutEffect() const = 0;
    virtual void SetOutTime(int16_t time) = 0;
    virtual int16_t GetOutTime() const = 0;
    virtual void SetBkColor(int color) = 0;
    virtual int GetBkColor() const = 0;
    virtual void SetBkTransparent(bool transparent) = 0;
    virtual bool GetBkTransparent() const = 0;
    virtual void SetEnableBkImage(bool enable) = 0;
    virtual bool GetEnableBkImage() const = 0;
    virtual void SetBkImage(const wchar_t* path) = 0;
    virtual const wchar_t* GetBkImage() const = 0;
};
