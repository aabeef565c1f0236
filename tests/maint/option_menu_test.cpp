// SPDX-License-Identifier: MIT
// The Option menu's preparation against the simulated PBX (master unit, unit probes, address
// table), the unit role in the strip and Address Setting.
#include "maint/option_menu.h"

#include "maint/option_units.h"
#include "maint_fixture.h"
#include "sim/pbx_memory.h"

namespace e7700::testing {
namespace {

// One row of the table: the units fitted in the simulated PBX, and the master number and set of
// answering units that preparation must find. With the slave alone, unit 1 is the master to expect
// although nothing answers as unit 0.
struct UnitsCase {
    sim::Units installed;
    int master;
    OptionUnits answering;
};

class OptionUnitsTest : public MaintTest, public ::testing::WithParamInterface<UnitsCase> {
  protected:
    // The units must be fixed when the base fixture is built, so the parameter goes to MaintTest
    // here. There is no SetUp, and the test connects by itself.
    OptionUnitsTest() : MaintTest(GetParam().installed) {}
};

TEST_P(OptionUnitsTest, TheQueryNamesTheMasterAndTheProbesTheUnits) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    ASSERT_TRUE(prepare_option_menu(cx));
    EXPECT_EQ(state.master_unit, GetParam().master);
    EXPECT_EQ(state.option_units, GetParam().answering);
    // The table is kept twice, as numbers and as six-digit hexadecimal text, so one entry of each
    // form is checked.
    EXPECT_EQ(state.address(OptionTable::major_alarm), sim::kInternalTableAddresses[8]);
    EXPECT_EQ(state.address_texts[12], "025A20");
}

INSTANTIATE_TEST_SUITE_P(
    Units, OptionUnitsTest,
    ::testing::Values(UnitsCase{sim::Units::Both, 0, OptionUnits::both},
                      UnitsCase{sim::Units::Master, 0, OptionUnits::unit0_only},
                      UnitsCase{sim::Units::Slave, 1, OptionUnits::without_unit0}));

class OptionMenuTest : public MaintTest {
  protected:
    void SetUp() override { ASSERT_EQ(connect(), ConnectResult::connected); }
};

TEST_F(OptionMenuTest, AnUnansweredQueryOpensNoMenuAndKeepsTheTable) {
    // Both values are set beforehand so that the two outcomes can be told apart: the master is
    // forgotten, while the table stays as it was.
    state.master_unit = 0;
    state.address_table[0] = 0x123456;
    settings.faults.stall_after = 0;
    EXPECT_FALSE(prepare_option_menu(cx));
    EXPECT_EQ(state.master_unit, kNoMasterUnit);
    EXPECT_EQ(state.address_table[0], 0x123456u);
    EXPECT_EQ(trimmed_row(screen, 24), "");  // without a message
}

TEST_F(OptionMenuTest, AFailedTableReadChangesNothing) {
    settings.faults.drop_reply = {1, 2, 3};  // every attempt of the read goes unanswered
    // Called directly, without the query and the unit probes, so that the dropped replies hit the
    // table read itself.
    read_address_table(link, state);
    EXPECT_EQ(state.address_table[0], 0u);
    EXPECT_EQ(state.address_texts[0], "000000");
}

TEST_F(OptionMenuTest, TheRoleOfAUnitStandsInTheStripOnceTheMasterIsKnown) {
    // The master is not yet known here, so the six columns stay blank. "Slave " is padded to the
    // width of "Master".
    show_unit_role(console, state, 0);
    EXPECT_EQ(text_at(screen, 13, 25, 6), "      ");
    state.master_unit = 1;
    show_unit_role(console, state, 0);
    EXPECT_EQ(text_at(screen, 13, 25, 6), "Slave ");
    show_unit_role(console, state, 1);
    EXPECT_EQ(text_at(screen, 13, 25, 6), "Master");
}

TEST_F(OptionMenuTest, AddressSettingTakesEvenAddressesOnExitAndRefusesOddOnes) {
    ASSERT_TRUE(prepare_option_menu(cx));
    terminal.type(KEY_DOWN).type(KEY_CTRL_HOME).type_text("021001");  // 2.CM TOP: odd
    terminal.type(KEY_DOWN).type(KEY_CTRL_HOME).type_text("a0b0");    // 3.GCM EXT TOP
    terminal.type(KEY_F8);
    // Drops the requests of the preparation, so the empty list at the end speaks for Address
    // Setting alone.
    trace.events.clear();
    address_setting(cx);
    EXPECT_EQ(text_at(screen, 13, 25, 6), "Master");
    EXPECT_TRUE(terminal.showed(24, "Illegal ADDRESS"));
    EXPECT_EQ(terminal.beeps(), 1);
    EXPECT_EQ(state.address(OptionTable::cm_top), 0x021000u);
    EXPECT_EQ(state.address_texts[1], "021000");
    // Each field is judged on its own: the odd 021001 is refused and 021000 stays, yet the next
    // field is still taken. The four digits typed as a0b0 become 00A0B0.
    EXPECT_EQ(state.address(OptionTable::gcm_ext_top), 0x00A0B0u);
    EXPECT_EQ(state.address_texts[2], "00A0B0");
    EXPECT_TRUE(requests().empty());  // the table lives in the tool only
}

TEST_F(OptionMenuTest, AddressSettingShowsTheTableInItsFields) {
    // Only the text is set, not the number, which shows that the fields are filled from
    // address_texts. Index 9 is the line numbered 10.
    state.address_texts[9] = "025800";
    terminal.type(KEY_F8);
    address_setting(cx);
    EXPECT_EQ(text_at(screen, 29, 15, 24), "10.MINOR ALARM  [025800]");
    EXPECT_EQ(text_at(screen, 30, 6, 23), "1.RSC TSW      [000000]");
}

}  // namespace
}  // namespace e7700::testing
