// SPDX-License-Identifier: MIT
// The system data a new PBX leaves the factory with: numbered extensions on every port, the
// leading-digit table they are built on, feature codes, one operator, released dial-number pool
// records, S-CO keys for the CO lines, and so on (docs/simulator.md lists it).
#pragma once

#include "sysdata/image.h"

namespace e7700::sim {

// The factory data in an image (all other image bytes zero), with system_configuration set
// for both units.
SystemDataImage factory_image();

}  // namespace e7700::sim
