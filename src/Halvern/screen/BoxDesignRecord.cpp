#include "Halvern/screen/BoxDesignRecord.h"

#include "Halvern/link/ByteOrder.h"

std::vector<uint8_t> BoxDesignRecord::PictureTableBytes() const
{
    std::vector<uint8_t> bytes(pictureTable.size() * 4);
    for (size_t i = 0; i < pictureTable.size(); ++i)
        halvern::PutLe32(&bytes[i * 4], pictureTable[i]);
    return bytes;
}

void BoxDesignRecord::Clear()
{
    dataBuffer.clear();
    dataBuffer.shrink_to_fit();
    pictureTable.clear();
    pictureTable.shrink_to_fit();
    localDataTable.fill(0);
    std::fill(designBlock.begin(), designBlock.end(), uint8_t{0});
    modules.clear();
    layouts.clear();
    hubs.clear();
    pointVerify.clear();
    value1 = value2 = value3 = 0;
    value4 = 0;
    value5 = value6 = 0;
    header = DesignHeaderRecord{};
}
