#pragma once
// The check both detection walks make of a linked card before they go on: the card's
// template CRCs are compared with those of the box's type, and a match counts the
// template verified and the box data sent.

#include "Halvern/link/ReceiverCheckReads.h"

class LinkModeContext;
struct LogicScreenBoxRecord;

ReceiverCheckReads::Compare CheckBoxTemplate(const LinkModeContext& context, int port, LogicScreenBoxRecord& box);
