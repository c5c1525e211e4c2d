/*
 * Compares a card's template CRCs with its type's and, on a match alone, updates the box's link
 * record.
 */
#include "Halvern/detect/BoxTemplateCheck.h"

#include "Halvern/detect/LinkModeContext.h"
#include "Halvern/screen/LogicScreenBoxRecord.h"

#include <vector>

ReceiverCheckReads::Compare CheckBoxTemplate(const LinkModeContext& context, int port, LogicScreenBoxRecord& box)
{
    const BoxTypeData* type = context.TypeOf(box);
    uint32_t status = 0;
    // A box without a type is compared against an empty list.
    const auto crc = ReceiverCheckReads::CompareTemplateCrcs(context.core, port, box.receiverIndex,
                                                             type ? type->templateCrcs : std::vector<uint32_t>{}, status);
    // A mismatch or failed read leaves the link record as it was.
    if (crc == ReceiverCheckReads::Compare::Equal) {
        ReceiverLinkState& link = box.link;
        link.verifyRetries = 0;
        link.templateVerified = true;
        link.boxDataSendStatus = 2;
    }
    return crc;
}
