// SPDX-License-Identifier: MIT
// Voice Mail (screen 20, System Menu item 8): the dial codes the PBX exchanges with a voice-mail
// system: ten extension status tones (block 0x27, image 0xBA6C, one packed digit word each, at
// most 3 digits) and four commands (block 0x28, image 0xB878, a counted digit record of 10
// bytes each, code 13 read as H, the home position). Saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule voice_mail_module;

}  // namespace e7700
