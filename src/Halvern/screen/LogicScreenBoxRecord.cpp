#include "Halvern/screen/LogicScreenBoxRecord.h"

void LogicScreenBoxRecord::ResetCardStatus()
{
    CardStatus fresh;
    fresh.detectCount = status.detectCount;
    fresh.cardIndex = status.cardIndex;
    fresh.value40 = status.value40;
    status = fresh;
}

void LogicScreenBoxRecord::ForgetVerifyImage()
{
    if (!verifyImageFile.empty()) {
        std::error_code error;
        std::filesystem::remove(verifyImageFile, error);
    }
    verifyImageFile.clear();
    verifyImageCrcs.clear();
}
