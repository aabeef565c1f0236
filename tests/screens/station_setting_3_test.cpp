// SPDX-License-Identifier: MIT
// Station Setting 3: the 48 bits of a port both ways and COPY jack by jack.
#include <gtest/gtest.h>

#include "line_station_fixture.h"
#include "screens/line_station/station_setting_3.h"

namespace e7700::testing {
namespace {

constexpr int kDay = 0x51, kNight = 0x52;

class Station3Steps : public ModuleSteps {
  protected:
    Station3Steps() : ModuleSteps(station_setting_3_module) {}
};

TEST_F(Station3Steps, OneCellPerLineAndMode) {
    // Jack 42's XDP (page 5, row 3): CO line 13 by day, lines 1 and 24 by night.
    set_word_of(image, kDay, port_of(42, 1), 0, 0x1000);
    set_word_of(image, kNight, port_of(42, 1), 0, 0x0001);
    set_word_of(image, kNight, port_of(42, 1), 1, 0x0080);
    fill(5);
    for (int line = 0; line < 24; ++line) {
        SCOPED_TRACE(line + 1);
        EXPECT_EQ(index(station_3_field(3, false, line)), line == 12);
        EXPECT_EQ(index(station_3_field(3, true, line)), line == 0 || line == 23);
    }
    set_cell_index(cells[static_cast<std::size_t>(station_3_field(3, false, 12))], 0);
    set_cell_index(cells[static_cast<std::size_t>(station_3_field(3, false, 15))], 1);
    set_cell_index(cells[static_cast<std::size_t>(station_3_field(3, true, 16))], 1);
    store(5);
    EXPECT_EQ(word_of(image, kDay, port_of(42, 1), 0), 0x8000);
    EXPECT_EQ(word_of(image, kDay, port_of(42, 1), 1), 0x0000);
    EXPECT_EQ(word_of(image, kNight, port_of(42, 1), 1), 0x0081);
}

TEST_F(Station3Steps, CopyTakesBothPortsOfTheJack) {
    set_word_of(image, kDay, port_of(2), 0, 0x0FFF);
    set_word_of(image, kNight, port_of(2, 1), 1, 0x00FF);
    set_word_of(image, kDay, port_of(8), 0, 0x0001);  // a target's own, replaced
    fill();
    copy(0, 3, 7, 9);  // the cursor on jack 2's XDP row
    for (int jack : {7, 8, 9}) {
        SCOPED_TRACE(jack);
        EXPECT_EQ(word_of(image, kDay, port_of(jack), 0), 0x0FFF);
        EXPECT_EQ(word_of(image, kNight, port_of(jack), 1), 0x0000);
        EXPECT_EQ(word_of(image, kNight, port_of(jack, 1), 1), 0x00FF);
        EXPECT_EQ(word_of(image, kDay, port_of(jack, 1), 0), 0x0000);
    }
    EXPECT_EQ(word_of(image, kDay, port_of(10), 0), 0x0000);
}

}  // namespace
}  // namespace e7700::testing
