// SPDX-License-Identifier: MIT
// The connect forms and the Disconnect screen on the fake terminal, against the simulated PBX
// on the loopback line: connections direct and through the modem, their failures, the settings
// file, the masked password, and the release.
#include "link/connect_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "link/link_lost.h"
#include "support/sim_pbx_fixture.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

// Drives the connect forms and the Disconnect screen by keys queued on the fake terminal, then
// checks the frames shown, the link state, the port and the settings file. A form loads the file
// on entry, tries the connection on F7 and saves the settings only after it succeeds. The file
// holds the settings of both forms in one record, and the password is in neither the file, the
// frames nor the trace. Keys must be queued before a screen is run, because the screen returns
// only when they have led out of it.
std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

// Adds the form state that lives on between runs of the screens, and raw access to the settings
// file. A test that runs a screen twice therefore meets the options left by the first run, but not
// its password.
class ConnectScreensTest : public SimPbxTest {
  protected:
    // A missing file gives an empty string, so comparing with "" shows that nothing was saved.
    std::string settings_file() const {
        std::ifstream in(dir.path() / "E7700COM.DAT", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces the whole file, and closes it at the end of the statement, before a screen can load
    // it.
    void write_settings_file(const std::string& bytes) const {
        std::ofstream(dir.path() / "E7700COM.DAT", std::ios::binary) << bytes;
    }
    // Types the password into the RS-232C form (Up from the first field reaches it), then `key`.
    void rs232c_password_then(std::string_view password, KeyCode key) {
        terminal.type(KEY_UP).type_text(password).type(key);
    }
    void run_rs232c() { rs232c_connect_screen(console, state, link, forms); }
    void run_modem() { modem_connect_screen(console, state, link, forms); }
    // No row of the frames kept showed the text.
    bool never_shown(std::string_view text) const {
        // Rows count from 1, so the last one, kScreenRows, is included.
        for (int row = 1; row <= kScreenRows; ++row)
            if (terminal.showed(row, text)) return false;
        return true;
    }

    FormState state;
    ConnectForms forms;
};

// The record the tool writes with the forms' defaults, byte by byte from the layout.
const std::string kDefaultRecord =
    "ZR-LM7700 "
    "160110"
    "1310"
    "100"
    "0" +
    blanks(30) + blanks(30);

TEST_F(ConnectScreensTest, Rs232cConnectShowsTheIdKeepsTheSettingsAndNeverThePassword) {
    start(plain_settings());
    rs232c_password_then(kSimPassword, KEY_F7);
    terminal.type(KEY_F1).type(KEY_F8);  // the completion waits for F8 alone
    run_rs232c();

    EXPECT_EQ(console.link_state, LinkState::rs232c);
    EXPECT_EQ(trimmed_row(screen, 24), "ORVA Connection completed(ORVA ID=> ZR-LM7700)");
    EXPECT_NE(row_text(screen, 1).find("On-line (RS-232C)"), std::string::npos);
    EXPECT_TRUE(terminal.showed(24, "Connecting ORVA"));
    EXPECT_TRUE(terminal.showed(13, "[****   ]"));
    EXPECT_EQ(link.active.port, 0);
    // The divisions are of integers: 9600 / 12 = 800 and 256 / 800 = 0, which leaves the fixed 5.
    EXPECT_EQ(link.active.reply_timeout, 5);  // 256 / (9600 / 12) + 5

    const std::string file = settings_file();
    ASSERT_EQ(file.size(), 84u);
    // The options were not touched, so the record is the one of the defaults; the password has no
    // place in its layout.
    EXPECT_EQ(file, kDefaultRecord);
    EXPECT_EQ(file.find(kSimPassword), std::string::npos);
    EXPECT_EQ(forms.rs232c_password.text(), blanks(7));  // wiped once the form is left
    // The password is held twice, in its own buffer and in the form's field, and both have to be
    // blank afterwards.
    EXPECT_EQ(forms.rs232c.text(rs232c_field::password), blanks(7));
}

TEST_F(ConnectScreensTest, PasswordShowsOneStarPerCharacterAndNeverItsDigits) {
    start(plain_settings());
    // Left, Backspace and Insert turn 98765 into 987_5, so the mask is redrawn after an edit in
    // the middle as well as while typing.
    terminal.type(KEY_UP).type_text("98765").type(KEY_LEFT).type(KEY_BS).type(KEY_INS);
    terminal.type(KEY_ENTER).type(KEY_F8);
    run_rs232c();
    EXPECT_TRUE(terminal.showed(13, "[*****  ]"));
    EXPECT_TRUE(terminal.showed(13, "[*** *  ]"));  // 9 8 7 _ 5: a blank stays a blank
    // Besides the beginnings of the password, the list has 875 and 75, which would show if the
    // digits were drawn closed up after the 6 is gone.
    for (const char* digits : {"98765", "9876", "987", "98", "875", "75"})
        EXPECT_TRUE(never_shown(digits)) << digits;
    EXPECT_FALSE(terminal.showed(13, "[9"));
    EXPECT_EQ(settings_file(), "");  // nothing is saved without a connection
}

struct FailureCase {
    const char* name;
    const char* password;
    std::string_view message;
};

TEST_F(ConnectScreensTest, FailedConnectionsStayOnTheFormOffLine) {
    // Three digits or none are too few and give "No PASSWORD"; 1111 has the right form but the
    // wrong value, and gets a message of its own.
    const FailureCase cases[] = {
        {"three digits", "123", "No PASSWORD"},
        {"blanks only", "", "No PASSWORD"},
        {"wrong password", "1111", "Illegal PASSWORD"},
    };
    start(plain_settings());
    for (const FailureCase& c : cases) {
        // The blank case types nothing and relies on the field having been wiped when the form was
        // left the round before.
        rs232c_password_then(c.password, KEY_F7);
        terminal.type(KEY_F8);
        run_rs232c();
        EXPECT_TRUE(terminal.showed(24, c.message)) << c.name;
        EXPECT_EQ(console.link_state, LinkState::off_line) << c.name;
        // A failed login must give the port back, or the next attempt would find it still open.
        EXPECT_FALSE(line.tool_open()) << c.name;
        EXPECT_EQ(row_text(screen, 1).substr(0, 15), "RS-232C Connect") << c.name;
    }
    // Another terminal takes the PBX first, so even the right password is turned away.
    ASSERT_TRUE(pbx.claim_terminal(99));
    rs232c_password_then(kSimPassword, KEY_F7);
    terminal.type(KEY_F8);
    run_rs232c();
    EXPECT_TRUE(terminal.showed(24, "Anoter Terminal Connected"));
    EXPECT_EQ(console.link_state, LinkState::off_line);
    // Holds for all four attempts above, as none of them reached a connection.
    EXPECT_EQ(settings_file(), "");
}

TEST_F(ConnectScreensTest, ParityThatEightBitsCannotCarryIsAParameterError) {
    start(plain_settings());
    // Parity is field 4: Mark -> Space with one Space.
    terminal.type(KEY_DOWN).type(KEY_DOWN).type(KEY_DOWN).type(KEY_DOWN).type(KEY_SPACE);
    // No password has been typed, so the parity is judged without waiting for one.
    terminal.type(KEY_F7).type(KEY_F8);
    run_rs232c();
    EXPECT_TRUE(terminal.showed(24, "Parameter error"));
    // The refused option stays in the form, where the user can correct it.
    EXPECT_EQ(forms.rs232c.text(rs232c_field::parity), "2");
    EXPECT_EQ(console.link_state, LinkState::off_line);
}

TEST_F(ConnectScreensTest, F8WhileConnectingAbortsTheLogin) {
    start(plain_settings());
    rs232c_password_then(kSimPassword, KEY_F7);
    terminal.type_at(KEY_F8, clock.now());  // waiting when the login looks
    // The first F8 is used up by the login; this one leaves the form.
    terminal.type(KEY_F8);
    run_rs232c();
    EXPECT_TRUE(terminal.showed(24, "User Aborted connection"));
    EXPECT_EQ(console.link_state, LinkState::off_line);
}

TEST_F(ConnectScreensTest, ConnectingAgainReleasesTheOldLinkFirst) {
    start(plain_settings());
    rs232c_password_then(kSimPassword, KEY_F7);
    terminal.type(KEY_F8);
    run_rs232c();
    // Without a first link there would be nothing to release, and the rest of the test would prove
    // nothing.
    ASSERT_EQ(console.link_state, LinkState::rs232c);
    rs232c_password_then(kSimPassword, KEY_F7);
    terminal.type(KEY_F8);
    run_rs232c();
    // The first run began off-line, so this message belongs to the second one, which drops the old
    // link before it logs in again.
    EXPECT_TRUE(terminal.showed(24, "Disconnecting ORVA"));
    EXPECT_EQ(console.link_state, LinkState::rs232c);
    EXPECT_EQ(trimmed_row(screen, 24), "ORVA Connection completed(ORVA ID=> ZR-LM7700)");
}

// The modem form: Up twice from the first field is the Dial Number, Enter the password.
class ModemScreenTest : public ConnectScreensTest {
  protected:
    // The Enter after the number moves on to the password field. F7 then dials and logs in, and F8
    // leaves the screen.
    void dial_and_connect() {
        terminal.type(KEY_UP).type(KEY_UP).type_text("9P5551234\r").type_text(kSimPassword);
        terminal.type(KEY_F7).type(KEY_F8);
        run_modem();
    }
};

TEST_F(ModemScreenTest, AutoDialConnectsAndKeepsBothFormsSettings) {
    start(modem_settings());
    dial_and_connect();
    EXPECT_EQ(console.link_state, LinkState::modem);
    EXPECT_TRUE(link.active.auto_dialled);
    // 1200 / 12 = 100, 256 / 100 = 2 in integers, plus 10 for a modem line: 12.
    EXPECT_EQ(link.active.reply_timeout, 12);  // 256 / (1200 / 12) + 10
    EXPECT_NE(row_text(screen, 1).find("On-line (MODEM)"), std::string::npos);
    EXPECT_EQ(trimmed_row(screen, 24), "ORVA Connection completed(ORVA ID=> ZR-LM7700)");
    EXPECT_TRUE(terminal.showed(15, "[****   ]"));
    const std::string file = settings_file();
    // The RS-232C digits are saved too, although only the modem form was used. The number is
    // stored as typed, with its P and not the comma sent to the modem.
    EXPECT_EQ(file,
              "ZR-LM7700 "
              "160110"
              "1310"
              "100"
              "0" +
                  blanks(30) + "9P5551234" + blanks(21));
    EXPECT_EQ(file.find(kSimPassword), std::string::npos);
    // The pause reached the modem as a comma, the field's trailing blanks with the number.
    const std::string dialled = "ATDT9,5551234" + blanks(21);
    // The trace is the simulator's, so a line the tool sent is found there as Received.
    EXPECT_TRUE(std::any_of(trace.events.begin(), trace.events.end(), [&](const auto& e) {
        return e.direction == sim::Direction::Received && e.text == dialled;
    }));
}

TEST_F(ModemScreenTest, ManualCallOnlyLogsInOnTheLineAsItIs) {
    start(plain_settings());  // the call is up already: the PBX answers on the line
    terminal.type(KEY_DOWN).type(KEY_DOWN).type(KEY_SPACE);  // ORG CON Type: Manual
    // From the third field, two Ups reach the first and one more wraps round to the password at
    // the end.
    terminal.type(KEY_UP).type(KEY_UP).type(KEY_UP).type_text(kSimPassword).type(KEY_F7);
    terminal.type(KEY_F8);
    run_modem();
    EXPECT_EQ(console.link_state, LinkState::modem);
    EXPECT_FALSE(link.active.auto_dialled);
    // Ten characters of id and six RS-232C digits come first, so the modem's options begin at 16.
    // The third of them is 0 for Manual, where the default record has 1.
    EXPECT_EQ(settings_file().substr(16, 4), "1300");
}

TEST_F(ModemScreenTest, BusyAndNoAnswerAreConnectingErrors) {
    for (const auto outcome : {sim::DialOutcome::Busy, sim::DialOutcome::NoAnswer}) {
        // Each outcome gets a session of its own, since the modem's answer is part of the session
        // settings.
        start(modem_settings(outcome));
        dial_and_connect();
        EXPECT_TRUE(terminal.showed(24, "MODEM Connecting error"));
        EXPECT_EQ(console.link_state, LinkState::off_line);
        EXPECT_FALSE(line.tool_open());
        EXPECT_EQ(settings_file(), "");
    }
}

TEST_F(ConnectScreensTest, SettingsFileFillsBothFormsAndForeignEntriesAreIgnored) {
    // COM2, 1200, CR, 7 bits, Even, 2 bits; modem COM2, V.21, Manual, CR, Pulse.
    write_settings_file(
        "ZR-LM7700 "
        "231031"
        "2001"
        "100"
        "1"
        "AT&K0" +
        blanks(25) + "9P555" + blanks(25));
    // F8 alone is enough: the file is loaded on entering the form, before a key is read.
    terminal.type(KEY_F8);
    run_rs232c();
    EXPECT_EQ(text_at(screen, 46, 5, 1), "2");
    EXPECT_EQ(text_at(screen, 45, 7, 4), "1200");
    EXPECT_EQ(text_at(screen, 45, 8, 5), "CR   ");
    EXPECT_EQ(text_at(screen, 45, 9, 5), "7bits");
    EXPECT_EQ(text_at(screen, 45, 10, 5), "Even ");
    EXPECT_EQ(text_at(screen, 45, 11, 5), "2bits");
    terminal.type(KEY_F8);
    run_modem();
    EXPECT_EQ(text_at(screen, 45, 7, 19), "CCITT V.21(300BPS) ");
    EXPECT_EQ(text_at(screen, 45, 8, 6), "Manual");
    EXPECT_EQ(text_at(screen, 45, 11, 5), "Pulse");
    EXPECT_EQ(text_at(screen, 45, 12, 32), "[AT&K0" + blanks(25) + "]");
    EXPECT_EQ(text_at(screen, 45, 13, 32), "[9P555" + blanks(25) + "]");
    // Loading leaves the pause as the letter P, so the settings taken from the forms can be saved
    // again unchanged.
    EXPECT_EQ(comm_settings_of(forms).dial_text[1], 'P');

    // A baud option beyond the list, a dial number with a letter it cannot hold.
    write_settings_file(
        "ZR-LM7700 "
        "291031"
        "2001"
        "100"
        "1" +
        blanks(30) + "9X5" + blanks(27));
    terminal.type(KEY_F8);
    run_modem();
    // The X is not accepted and leaves a blank in its place; the characters after it do not move
    // up.
    EXPECT_EQ(forms.modem.text(modem_field::dial_text), "9 5" + blanks(27));
    terminal.type(KEY_F8);
    run_rs232c();
    // Option 9 is beyond the last baud rate, so this one field keeps its earlier value while the
    // valid ones are still taken from the file.
    EXPECT_EQ(text_at(screen, 45, 7, 4), "1200");  // kept from the first file
    EXPECT_EQ(text_at(screen, 45, 8, 5), "CR   ");

    write_settings_file(
        "ZR-LM7701 "
        "160110"
        "1310"
        "100"
        "0" +
        blanks(60));  // foreign
    terminal.type(KEY_F8);
    run_rs232c();
    // The foreign file asks for 9600. Its id does not match, so none of its options are used and
    // 1200 remains.
    EXPECT_EQ(text_at(screen, 45, 7, 4), "1200");
}

TEST_F(ConnectScreensTest, CommunicationModeGivesTheFormBackOffLine) {
    start(plain_settings());
    // Communication Mode watches for keys between bytes: F8 arrives a second later.
    terminal.type(KEY_ALT_F7).type_at(KEY_F8, clock.now() + 1s).type(KEY_F8);
    // The first F8 ends Communication Mode and the second leaves the form. If both were due at
    // once, they could be read in the wrong place.
    run_rs232c();
    EXPECT_TRUE(terminal.showed(1, "Communication Mode"));
    // The line counts as connected only while the mode lasts; the checks below find it off-line
    // again, with the port released.
    EXPECT_TRUE(terminal.showed(1, "On-line (RS-232C)"));
    EXPECT_EQ(row_text(screen, 1).substr(0, 15), "RS-232C Connect");
    EXPECT_NE(row_text(screen, 1).find("Off-line"), std::string::npos);
    EXPECT_EQ(console.link_state, LinkState::off_line);
    EXPECT_FALSE(line.tool_open());
}

TEST_F(ConnectScreensTest, DisconnectReleasesTheLinkAndIsRefusedOffLine) {
    // No key is queued and no session started: the refusal has to return by itself.
    disconnect_screen(console, state, link);  // reads no key at all
    EXPECT_TRUE(terminal.showed(24, "Please connect with ORVA"));
    EXPECT_FALSE(terminal.showed(8, "ORVA Communication Disconnect"));

    start(plain_settings());
    // The connection is made by the fixture, not by a form, so only the Disconnect screen reads
    // the keys that follow.
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type(KEY_F1).type(KEY_ENTER).type(KEY_ENTER).type(KEY_F8);
    disconnect_screen(console, state, link);
    EXPECT_TRUE(terminal.showed(8, "ORVA Communication Disconnect"));
    EXPECT_EQ(trimmed_row(screen, 24), "ORVA Disconnection completed");
    EXPECT_EQ(trimmed_row(screen, 10), "");
    EXPECT_NE(row_text(screen, 1).find("Off-line"), std::string::npos);
    EXPECT_EQ(console.link_state, LinkState::off_line);
    EXPECT_TRUE(pbx.claim_terminal(99));  // the PBX was logged out
}

TEST_F(ConnectScreensTest, ThePasswordIsNeverInTheTrace) {
    const auto trace_path = dir.path() / "trace.txt";
    // The trace is attached before the session starts, so that it covers the whole login, where
    // the password is sent.
    link.trace = Trace::to_file(trace_path, clock);
    start(plain_settings());
    rs232c_password_then(kSimPassword, KEY_F7);
    terminal.type(KEY_F8);
    run_rs232c();
    ASSERT_EQ(console.link_state, LinkState::rs232c);
    // The link gets an empty trace before the file is read, so nothing more is added to it while
    // it is searched.
    link.trace = Trace();
    std::ifstream in(trace_path);
    std::stringstream s;
    s << in.rdbuf();
    // Shows that the login really was traced; with an empty file the password's absence would
    // prove nothing.
    EXPECT_NE(s.str().find("EIA Mode Start"), std::string::npos);
    EXPECT_EQ(s.str().find(kSimPassword), std::string::npos);
}

}  // namespace
}  // namespace e7700::testing
