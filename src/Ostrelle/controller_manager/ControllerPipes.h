#pragma once
// The connections the player opens to the controller manager: the status pipe and
// the command pipe, through the pipe client shared with the design tool. Every
// request of the player uses a connection of its own; the three users of the pipes
// (the monitor, the schedule checks, the command workers) never share one.

#include "common/ControllerPipeClient.h"

namespace ostrelle {

using controllerpipes::CLocalControllerPipes;
using controllerpipes::IControllerPipes;
using controllerpipes::IPipeConnection;
using controllerpipes::kStatusPipeEndpoint;
using controllerpipes::SendPipeCommand;

}  // namespace ostrelle
