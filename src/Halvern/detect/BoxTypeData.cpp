/*
 * Lays the three template parts into one zero-filled image and takes block checksums from it, so
 * the expected CRCs also cover the space a short part leaves.
 */
#include "Halvern/detect/BoxTypeData.h"

#include "Halvern/link/LinkChecksums.h"

#include <algorithm>

std::vector<uint8_t> BoxTypeData::TemplateImage() const
{
    if (templateMain.size() > kSecondPartOffset || templateSecond.size() > kSecondPartSize ||
        templateThird.size() > kThirdPartSize)
        return {};
    std::vector<uint8_t> image(kTemplateImageSize, 0);
    std::copy(templateMain.begin(), templateMain.end(), image.begin());
    std::copy(templateSecond.begin(), templateSecond.end(), image.begin() + kSecondPartOffset);
    std::copy(templateThird.begin(), templateThird.end(), image.begin() + kThirdPartOffset);
    return image;
}

void BoxTypeData::ComputeTemplateCrcs(size_t count)
{
    const std::vector<uint8_t> image = TemplateImage();
    templateCrcs.clear();
    // Counts only whole blocks: a full image gives at most 0xF2000 / 1024 = 968 words, and an
    // empty one gives none.
    for (size_t k = 0; k < count && (k + 1) * kCrcBlock <= image.size(); ++k)
        templateCrcs.push_back(Crc16Ccitt(image.data() + k * kCrcBlock, kCrcBlock));
}
