// SPDX-License-Identifier: MIT
// The programming screens' own checks run over a set of system data without a screen: every
// page of every registered screen module is filled from the image and checked as F7 on the
// untouched page would check it. A page whose check refuses a field is one finding, at the
// field where F7 would put the cursor. Data read from a PBX may hold what no person could type
// (factory blanks, for instance): a finding says what the screens would not accept, not that
// the data is broken.
#pragma once

#include <string>
#include <vector>

#include "cli/screen_fields.h"
#include "screens/check_reasons.h"
#include "sysdata/image.h"

namespace e7700::ctl {

struct CheckFinding {
    FieldPlace place;
    std::string text;  // the field's text as the screen shows it
    Refusal refusal;   // the field and why the check refuses it
};

// The findings in the order of the screens and their pages; none when every page passes. The
// image is as before afterwards.
std::vector<CheckFinding> check_screens(SystemDataImage& image);

// "Station Setting 1, jack 05-1, EXT: Input error: clashes with 104 of jack 04-1".
std::string finding_text(const CheckFinding& finding);

}  // namespace e7700::ctl
