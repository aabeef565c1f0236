// SPDX-License-Identifier: MIT
// The screens' checks without a screen: every page of every module checked as F7 would check
// it, one finding a refused page at the field the cursor would go to, the data untouched.
#include "cli/screen_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cli/checked_data.h"

namespace e7700::ctl {
namespace {

std::vector<std::string> texts(const std::vector<CheckFinding>& findings) {
    std::vector<std::string> out;
    for (const CheckFinding& f : findings) out.push_back(finding_text(f));
    return out;
}

bool same_bytes(const SystemDataImage& a, const SystemDataImage& b) {
    return std::ranges::equal(a.all_bytes(), b.all_bytes());
}

TEST(ScreenChecks, CheckedDataPassesEveryPage) {
    auto image = testing::checked_image();
    EXPECT_EQ(texts(check_screens(*image)), std::vector<std::string>{});
}

// Both ports' pages refuse it, and so does each DSS console's key of jack 05, whose number
// no longer names one port.
TEST(ScreenChecks, ADuplicateNumberIsRefusedWhereverItShowsAndTheDataIsUntouched) {
    auto image = testing::duplicate_number_image();
    const std::string number = testing::cell_of(*image, "Station Setting 1, jack 13-1, EXT");
    image->set_current_unit(1);
    const SystemDataImage before = *image;
    const std::vector<CheckFinding> findings = check_screens(*image);
    EXPECT_EQ(texts(findings),
              (std::vector<std::string>{
                  "Station Setting 1, jack 05-1, EXT: Input error: clashes with 113 of jack 13-1",
                  "Station Setting 1, jack 13-1, EXT: Input error: clashes with 113 of jack 05-1",
                  "DSS, DSS console 1, DSS key 5: Input error: extension 113 already has a DSS key "
                  "(DSS13)",
                  "DSS, DSS console 2, DSS key 5: Input error: extension 113 already has a DSS key "
                  "(DSS13)",
                  "DSS, DSS console 3, DSS key 5: Input error: extension 113 already has a DSS key "
                  "(DSS13)",
                  "DSS, DSS console 4, DSS key 5: Input error: extension 113 already has a DSS key "
                  "(DSS13)",
              }));
    ASSERT_EQ(findings.size(), 6u);
    EXPECT_EQ(findings[0].place.page, 0);
    EXPECT_EQ(findings[1].place.page, 1);
    EXPECT_EQ(findings[0].text, "[" + number + "]");
    EXPECT_TRUE(same_bytes(*image, before));  // scratch copies and current_unit as they were
}

TEST(ScreenChecks, FactoryBlanksAreWhatAPersonCouldNotType) {
    SystemDataImage image = sim::factory_image();
    EXPECT_EQ(texts(check_screens(image)),
              (std::vector<std::string>{
                  "Administration & SMDR & MODEM, SMDR, Format-Page Length: Input error: page "
                  "length must be 4 or more",
                  "DISA, User-1, Code: Input error: user code needs 4 digits",
              }));
}

}  // namespace
}  // namespace e7700::ctl
