// SPDX-License-Identifier: MIT
// The eight card tests against the simulated PBX: which commands go to which slot, and the
// marks their answers paint.
#include <gtest/gtest.h>

#include "test_mode_fixture.h"

namespace e7700::testing {
namespace {

using sim::Card;
using sim::Check;

// The marks of a column, top down, separated by blanks ("  " where nothing is painted).
std::string marks(const Screen& screen, int column, int first_row, int n) {
    // n rows give 3n - 1 characters, so a column with nothing painted compares equal to 11 blanks
    // for four rows, 23 for eight and 5 for two.
    std::string out;
    for (int row = first_row; row < first_row + n; ++row)
        out += (out.empty() ? "" : " ") + text_at(screen, column, row, 2);
    return out;
}

constexpr const char* kEightOk = "OK OK OK OK OK OK OK OK";

// Each test edits the cards first and only then connects the PBX with them. In replies a command
// maps to a fixed answer; in faults a check and a slot map to a bit mask, where bit 0 is the first
// line, port or circuit.
class CardTestsTest : public TestModeTest {
  protected:
    // The Test Menu item and what is typed on its screen, after the Test Entry and M.
    Outcome test(std::string_view item, std::string_view keys) {
        // The keys are only queued here, behind those of enter_unit(); run() then consumes them,
        // and a test ends normally with keys_ran_out.
        enter_unit();
        terminal.type_text(item).type_text("\r").type_text(keys);
        return run();
    }
    // Declared before master, which is a reference into it. Assigning to master therefore replaces
    // the first unit's cards in place.
    sim::CardInstallation cards = sim::default_installation();
    sim::UnitCards& master = cards.units[0];
};

// A set bit is a failure and bit 0 is the top row: 05 is binary 0101, so rows 1 and 3 show NG. The
// missing second card costs a message but no command, and its column stays blank. showed() finds
// that message although the prompt has since replaced it on row 24.
TEST_F(CardTestsTest, DtmfOfEveryCardWithOnlyExt1Installed) {
    master = sim::UnitCards{};
    master.slots[0] = Card::Co1;
    master.slots[1] = Card::Ext;
    master.replies["M1 1,0"] = "OK 05";
    connect(cards);
    EXPECT_EQ(test("1", "*\r"), Outcome::keys_ran_out);
    EXPECT_EQ(marks(screen, 43, 11, 4), "NG OK NG OK");
    EXPECT_TRUE(terminal.showed(24, "Card not installed"));
    EXPECT_EQ(marks(screen, 51, 11, 4), std::string(11, ' '));
    EXPECT_FALSE(pbx_received("M1 2,0"));
    EXPECT_EQ(trimmed_row(screen, 24), "Enter the EXT card number, and hit ENTER key");
}

// Each refused number beeps once, and nothing is painted for it.
TEST_F(CardTestsTest, DtmfCardsBeyondTwoBeep) {
    connect(cards);
    EXPECT_EQ(test("1", "3\r4\r"), Outcome::keys_ran_out);
    EXPECT_EQ(terminal.beeps(), 2);
    EXPECT_EQ(marks(screen, 43, 11, 4), std::string(11, ' '));
}

// The two faults sit at opposite ends of the card, bit 0 in one check and bit 7 in the other, so a
// swapped column or a reversed bit order would show. Column 24 takes the M3 result and column 29
// the other.
TEST_F(CardTestsTest, AnExtPortWithBothDigitalBitsSetFails) {
    master.faults[{Check::Digital, 1}] = 1u << 0;  // port 1: "M3" answers 0003
    master.faults[{Check::Data, 1}] = 1u << 7;
    connect(cards);
    EXPECT_EQ(test("2", "1\r"), Outcome::keys_ran_out);
    EXPECT_TRUE(pbx_received("M3 1,0"));
    EXPECT_EQ(marks(screen, 24, 10, 8), "NG OK OK OK OK OK OK OK");
    EXPECT_EQ(marks(screen, 29, 10, 8), "OK OK OK OK OK OK OK NG");
}

// The command carries the slot while the column follows the card number: the fourth EXT card is
// asked as "5,1" but painted where card 4 belongs.
TEST_F(CardTestsTest, ExtCardsOfTheExpansionSlotsUseTheirSubIndex) {
    master.slots[5] = Card::Ext;  // EXP1 EXT3, EXP3 EXT4
    connect(cards);
    EXPECT_EQ(test("2", "*\r"), Outcome::keys_ran_out);
    for (const char* command : {"M3 1,0", "M3 2,0", "M3 3,0", "M3 5,1", "M4 5"})
        EXPECT_TRUE(pbx_received(command)) << command;
    // Card 1 is at columns 24 and 29, card 4 at 54 and 59.
    for (int card = 1; card <= 4; ++card) {
        EXPECT_EQ(marks(screen, 10 * card + 14, 10, 8), kEightOk) << card;
        EXPECT_EQ(marks(screen, 10 * card + 19, 10, 8), kEightOk) << card;
    }
    EXPECT_FALSE(terminal.showed(24, "Communication error"));
}

TEST_F(CardTestsTest, TheCo2CardHasFourLines) {
    master.faults[{Check::Path, 4}] = 1u << 1;  // EXP2 line 2
    master.faults[{Check::BellDetect, 4}] = 1u << 3;
    connect(cards);
    EXPECT_EQ(test("3", "2\r"), Outcome::keys_ran_out);
    EXPECT_EQ(marks(screen, 45, 10, 8), "OK NG OK OK -- -- -- --");
    for (int column = 50; column <= 65; column += 5)
        EXPECT_EQ(marks(screen, column, 10, 8), "OK OK OK OK -- -- -- --") << column;
    EXPECT_EQ(marks(screen, 70, 10, 8), "OK OK OK NG -- -- -- --");
}

// Two different checks fail on different lines, and each must mark its own column only. The clean
// columns 15 and 40 at the two ends would reveal a shifted result.
TEST_F(CardTestsTest, Co1LineTestsReadFiveValues) {
    master.faults[{Check::CurrentDetect, 0}] = 1u << 0;
    master.faults[{Check::DtmfDial, 0}] = 1u << 7;
    connect(cards);
    EXPECT_EQ(test("3", "1\r"), Outcome::keys_ran_out);
    EXPECT_EQ(marks(screen, 15, 10, 8), kEightOk);
    EXPECT_EQ(marks(screen, 20, 10, 8), "NG OK OK OK OK OK OK OK");
    EXPECT_EQ(marks(screen, 35, 10, 8), "OK OK OK OK OK OK OK NG");
    EXPECT_EQ(marks(screen, 40, 10, 8), kEightOk);
}

// The rows are circuits 1-1, 1-2, 2-1 and 2-2. A bit is the circuit's row, not its place among the
// circuits a part serves: bit 3 fails row 4 although that is only the second row the OGM column
// marks. Dashes stand for circuits the part does not serve.
TEST_F(CardTestsTest, DisaMarksOnlyTheCircuitsEachPartServes) {
    master.faults[{Check::DtmfRepeater, sim::kDisaSlot}] = 1u << 0;  // 1-1
    master.faults[{Check::Ogm, sim::kDisaSlot}] = 1u << 3;           // 2-2
    master.faults[{Check::ToneDetect, sim::kDisaSlot}] = 1u << 2;
    connect(cards);
    EXPECT_EQ(test("4", "\r"), Outcome::keys_ran_out);
    EXPECT_TRUE(terminal.showed(24, "Hit ENTER key"));
    EXPECT_EQ(marks(screen, 34, 10, 4), "OK OK OK OK");
    EXPECT_EQ(marks(screen, 41, 10, 4), "NG -- OK --");
    EXPECT_EQ(marks(screen, 49, 10, 4), "-- OK -- NG");
    EXPECT_EQ(marks(screen, 55, 10, 4), "OK OK NG OK");
}

// The tests run by Enter alone (DISA, SIC) ask for the next Enter after each run, as before the
// first.
class EnterCardTest : public CardTestsTest, public ::testing::WithParamInterface<const char*> {};

// The first Enter runs the test and the second runs it again. No keys left proves that both were
// taken, so the prompt found on row 24 is the one after the second run.
TEST_P(EnterCardTest, ThePromptStandsAgainAfterARun) {
    connect(cards);
    EXPECT_EQ(test(GetParam(), "\r\r"), Outcome::keys_ran_out);
    EXPECT_EQ(trimmed_row(screen, 24), "Hit ENTER key");
    EXPECT_EQ(terminal.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DisaAndSic, EnterCardTest, ::testing::Values("4", "7"));

// Removing the DPH card must stop only its own part: no M9 is sent and its two rows stay blank,
// while the two later choices still run. Bit 1 then fails the second RMT row and bit 5 the sixth
// trunk.
TEST_F(CardTestsTest, DphRmtAndConferenceTrunks) {
    master.slots[sim::kDphSlot] = Card::None;
    master.faults[{Check::Conf, 0}] = 1u << 5;
    master.faults[{Check::Rmt, sim::kRmtSlot}] = 1u << 1;
    connect(cards);
    EXPECT_EQ(test("5", "1\r2\r3\r"), Outcome::keys_ran_out);
    EXPECT_TRUE(terminal.showed(24, "Card not installed"));
    EXPECT_FALSE(pbx_received("M9"));
    EXPECT_EQ(marks(screen, 53, 5, 2), std::string(5, ' '));
    EXPECT_EQ(marks(screen, 53, 8, 2), "OK NG");
    EXPECT_EQ(marks(screen, 53, 11, 6), "OK OK OK OK OK NG");
}

TEST_F(CardTestsTest, CallerIdUnitsWithoutAUnitShowDashes) {
    master.faults[{Check::CallerId, 0}] = 1u << 5;  // BAC1 line 6: unit 2
    connect(cards);
    EXPECT_EQ(test("6", "*\r"), Outcome::keys_ran_out);
    EXPECT_EQ(marks(screen, 34, 9, 8), "OK OK OK OK OK NG OK OK");
    EXPECT_EQ(marks(screen, 48, 9, 8), "OK OK OK OK -- -- -- --");
    EXPECT_TRUE(pbx_received("I2 4,0"));
    EXPECT_FALSE(pbx_received("I2 4,1"));
}

// Bit k belongs to number k, so 00000002 fails number 1 alone. Numbers 1 to 15 run along row 12
// from column 14 to 70.
TEST_F(CardTestsTest, SicWithOnlyBitOneSet) {
    master.replies["MB"] = "OK 00000002";
    connect(cards);
    EXPECT_EQ(test("7", "\r"), Outcome::keys_ran_out);
    EXPECT_EQ(text_at(screen, 14, 12, 2), "NG");
    for (int k = 2; k <= 15; ++k) EXPECT_EQ(text_at(screen, 4 * k + 10, 12, 2), "OK") << k;
    // The second line starts over at column 14: 17 lands there and 31 at column 70.
    for (int k = 17; k <= 31; ++k) EXPECT_EQ(text_at(screen, 4 * (k - 16) + 10, 16, 2), "OK") << k;
    EXPECT_EQ(text_at(screen, 14, 10, 2), " 1");
    EXPECT_EQ(text_at(screen, 70, 14, 2), "31");
    EXPECT_FALSE(screen.cursor().visible());
}

// MD is asked first, and ME only where MD is refused. In both answers bit 0 means nothing to test,
// bit 1 fails the normal path and bit 2 the OHCA path; bit 3 says there is no OHCA path, which
// hides bit 2. So 1A, binary 11010, gives NG and dashes, its bit 4 being ignored.
TEST_F(CardTestsTest, PtPortsAsTheirMdAndMeAnswersDecide) {
    const struct {
        const char* md;
        const char* me;  // nullptr: "ME" must not be sent
        const char* normal;
        const char* ohca;
    } ports[] = {
        {"OK 00", nullptr, "OK", "OK"},  // both paths good
        {"OK 01", nullptr, "--", "--"},  // nothing to test
        {"OK 02", nullptr, "NG", "OK"},
        {"OK 0C", nullptr, "OK", "--"},  // no OHCA path: its bit is not read
        {"ER", "OK 04", "OK", "NG"},     // the second model
        {"ER", "OK 01", "--", "--"},
        {"ER", "ER", "--", "--"},
        {"OK 1A", nullptr, "NG", "--"},  // only the low bits count
    };
    // Ports count from 0 in the commands and from 1 on the screen.
    for (int p = 0; p < 8; ++p) {
        master.replies["MD 1," + std::to_string(p)] = ports[p].md;
        if (ports[p].me) master.replies["ME 1," + std::to_string(p)] = ports[p].me;
    }
    connect(cards);
    EXPECT_EQ(test("8", "1\r"), Outcome::keys_ran_out);
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(text_at(screen, 16, 10 + p, 2), ports[p].normal) << "port " << p + 1;
        EXPECT_EQ(text_at(screen, 23, 10 + p, 2), ports[p].ohca) << "port " << p + 1;
        // Checks both directions: ME must be sent where a second answer is listed and must not be
        // sent anywhere else.
        EXPECT_EQ(pbx_received("ME 1," + std::to_string(p)), ports[p].me != nullptr) << p + 1;
    }
    EXPECT_FALSE(terminal.showed(24, "Communication error"));  // the PT test says nothing
}

// A refusal says nothing about the card, so the column stays blank instead of showing NG, and the
// following command still fills its own column.
TEST_F(CardTestsTest, ACommandRefusedIsACommunicationErrorAndTheNextStillRuns) {
    master.replies["M3 1,0"] = "ER";
    connect(cards);
    EXPECT_EQ(test("2", "1\r"), Outcome::keys_ran_out);
    EXPECT_TRUE(terminal.showed(24, "Communication error"));
    EXPECT_EQ(marks(screen, 24, 10, 8), std::string(23, ' '));
    EXPECT_EQ(marks(screen, 29, 10, 8), kEightOk);
}

class OwnCallTest : public CardTestsTest {
  protected:
    OwnCallTest() { cards.modem_circuit = sim::ModemCircuit{1, 3}; }  // BAC2 port 3: "S=12"
    // Port 1 is on row 10, so port 3 is on row 12.
    static constexpr int kOwnRow = 12;
};

// The PT test asks port by port and can skip "MD 1,2", port 3 counted from 0. The EXT test asks
// for the whole card at once, so its command is still sent. Its screen is gone by the end, hence
// showed(): three blanks between the dashes fit its columns 24 and 29, while the PT columns 16 and
// 23 leave five.
TEST_F(OwnCallTest, TheCircuitOfTheCallIsNotTestedOnItsUnit) {
    dial(cards);
    enter_unit();
    terminal.type_text("2\r1\r").type(KEY_F8).type_text("8\r1\r");
    EXPECT_EQ(run(), Outcome::keys_ran_out);
    EXPECT_EQ(marks(screen, 16, 10, 8), "OK OK -- OK OK OK OK OK");
    EXPECT_EQ(marks(screen, 23, 10, 8), "OK OK -- OK OK OK OK OK");
    EXPECT_FALSE(pbx_received("MD 1,2"));
    EXPECT_TRUE(pbx_received("M3 1,0"));  // the EXT test ran, and marked the row afterwards
    EXPECT_TRUE(terminal.showed(kOwnRow, "--   --"));
}

// The circuit is left out by unit as well as by card and port: entered through 's', the same port
// 3 gets real marks.
TEST_F(OwnCallTest, TheSameCircuitOfTheOtherUnitIsTested) {
    dial(cards);
    enter_unit('s');
    terminal.type_text("2\r1\r");
    EXPECT_EQ(run(), Outcome::keys_ran_out);
    EXPECT_EQ(marks(screen, 24, 10, 8), kEightOk);
    EXPECT_EQ(marks(screen, 29, 10, 8), kEightOk);
}

TEST_F(OwnCallTest, OnACoCardEveryColumnOfTheLineIsLeftOut) {
    cards.modem_circuit = sim::ModemCircuit{0, 1};  // BAC1 line 1: "S=00"
    dial(cards);
    EXPECT_EQ(test("3", "1\r"), Outcome::keys_ran_out);
    for (int column = 15; column <= 40; column += 5)
        EXPECT_EQ(marks(screen, column, 10, 8), "-- OK OK OK OK OK OK OK") << column;
}

}  // namespace
}  // namespace e7700::testing
