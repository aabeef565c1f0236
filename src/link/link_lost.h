// SPDX-License-Identifier: MIT
// The way back to the main menu when the PBX link dies: thrown by Link::link_lost after the
// loss has been shown and the line released, caught only by the main menu loop.
#pragma once

#include <stdexcept>

namespace e7700 {

struct LinkLost : std::runtime_error {
    LinkLost() : std::runtime_error("communication line disconnected") {}
};

}  // namespace e7700
