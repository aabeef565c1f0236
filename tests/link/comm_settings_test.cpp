// SPDX-License-Identifier: MIT
#include "link/comm_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_dir.h"

namespace e7700 {
namespace {

// Checks how the communication settings are turned into their 84-byte record, kept in a file and
// translated into line parameters. The settings are option characters as the forms hold them, plus
// two texts of 30 characters. One sample with mostly non-default options goes through encoding,
// decoding, saving and loading, and must come back equal. A record that is foreign, short or not
// in a regular file gives no settings at all, never a partial set.
CommSettings sample() {
    CommSettings s;
    s.rs232c_port = '2';
    s.baud = '3';
    s.parity = '4';
    s.modem_port = '2';
    s.interface = '0';
    s.org_con = '0';
    s.modem_nl = '1';
    s.dial_mode = '1';
    const std::string_view init = "AT&K0";
    const std::string_view dial = "9P5551234";
    // Only the text's own characters are copied, with no terminator; the rest of the field keeps
    // its blanks, which the record then shows.
    std::copy(init.begin(), init.end(), s.init_text.begin());
    std::copy(dial.begin(), dial.end(), s.dial_text.begin());
    return s;
}

// The record is 10 characters of id, 14 option digits and two texts of 30: 10 + 14 + 60 = 84. The
// offsets 24 and 54 below follow from that.
TEST(CommSettings, RecordLayout) {
    const auto r = encode_comm_settings(sample());
    const std::string text(r.begin(), r.end());
    // RS-232C 2,3,0,1,4,0; modem 2,0,0,1; its fixed 8 bits, no parity, 1 stop bit; pulse.
    EXPECT_EQ(text.substr(0, 24), "ZR-LM7700 23014020011001");
    EXPECT_EQ(text.substr(24, 30), "AT&K0" + std::string(25, ' '));
    EXPECT_EQ(text.substr(54, 30), "9P5551234" + std::string(21, ' '));
}

TEST(CommSettings, RoundTripAndForeignOrShortRecords) {
    const auto r = encode_comm_settings(sample());
    EXPECT_EQ(decode_comm_settings(r), sample());
    auto foreign = r;
    // Index 9 is the blank that ends the id, so the id is compared over all ten characters.
    foreign[9] = 'X';
    EXPECT_EQ(decode_comm_settings(foreign), std::nullopt);
    // One byte less than the full 84 is already refused.
    EXPECT_EQ(decode_comm_settings(std::span(r).first(83)), std::nullopt);
}

TEST(CommSettings, FileIsReplacedWholeAndReadBack) {
    testing::TempDir dir;
    EXPECT_EQ(load_comm_settings(dir.path()), std::nullopt);
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // it is loaded.
    std::ofstream(dir.path() / "E7700COM.DAT") << std::string(200, 'x');
    EXPECT_EQ(load_comm_settings(dir.path()), std::nullopt);  // foreign
    ASSERT_TRUE(save_comm_settings(dir.path(), sample()));
    // The old file had 200 bytes; a size of 84 shows that nothing of its tail is left.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "E7700COM.DAT"), 84u);
    EXPECT_EQ(load_comm_settings(dir.path()), sample());
    // Saving does not create a missing directory; it reports failure to the caller.
    EXPECT_FALSE(save_comm_settings(dir.path() / "missing-dir", sample()));
}

TEST(CommSettings, AFifoUnderTheNameIsIgnoredAtOnceAndReplacedBySaving) {
    testing::TempDir dir;
    const auto file = dir.path() / "E7700COM.DAT";
    // An ordinary open of a FIFO for reading blocks until a writer comes, which would hang the
    // tool here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(load_comm_settings(dir.path()), std::nullopt);  // no writer is waited for
    ASSERT_TRUE(save_comm_settings(dir.path(), sample()));
    // The name now stands for a new regular file: the record was not written into the FIFO.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(load_comm_settings(dir.path()), sample());
}

TEST(CommSettings, SerialParametersFromTheOptions) {
    struct Case {
        char baud, word, parity, stop;
        std::uint32_t expected_baud;
        Parity expected_parity;
        std::uint16_t expected_word, expected_stop;
        bool allowed;
    };
    // Options are digits counted from '0'. Each baud step doubles the rate from 150, so '6' is 150
    // * 64 = 9600. With 8 bits, Space is not allowed and Mark only with 1 stop bit.
    const Case cases[] = {
        {'6', '1', '1', '0', 9600, Parity::mark, 8, 1, true},   // the defaults
        {'0', '1', '2', '0', 150, Parity::space, 8, 1, false},  // 8 bits, Space
        {'3', '1', '1', '1', 1200, Parity::mark, 8, 2, false},  // 8 bits, Mark, 2 stop bits
        {'4', '0', '2', '1', 2400, Parity::space, 7, 2, true},  // 7 bits, any parity
        {'5', '1', '3', '1', 4800, Parity::even, 8, 2, true},
        {'1', '0', '4', '0', 300, Parity::odd, 7, 1, true},
        {'2', '1', '0', '0', 600, Parity::none, 8, 1, true},
    };
    for (const Case& c : cases) {
        CommSettings s;
        s.baud = c.baud;
        s.word_length = c.word;
        s.parity = c.parity;
        s.stop_bits = c.stop;
        // The parameters are worked out for forbidden combinations too; the verdict comes from
        // serial_params_allowed() alone, so callers have to ask it.
        const SerialParams p = serial_params(s);
        EXPECT_EQ(p.line.baud, c.expected_baud);
        EXPECT_EQ(p.line.parity, c.expected_parity) << c.parity;
        EXPECT_EQ(p.line.word_length, c.expected_word);
        EXPECT_EQ(p.line.stop_bits, c.expected_stop);
        EXPECT_EQ(serial_params_allowed(s), c.allowed) << c.baud;
    }
    // Port options count from '1', port numbers from 0.
    EXPECT_EQ(serial_params(sample()).port, 1);
}

TEST(CommSettings, ModemParametersFromTheOptions) {
    CommSettings s = sample();
    for (auto [interface, baud] : {std::pair{'0', 300u}, std::pair{'1', 1200u},
                                   std::pair{'2', 300u}, std::pair{'3', 1200u}}) {
        s.interface = interface;
        EXPECT_EQ(modem_params(s).line.baud, baud) << interface;
    }
    // A new sample, because the loop has left s with interface '3'.
    const ModemParams p = modem_params(sample());
    EXPECT_EQ(p.port, 1);
    EXPECT_FALSE(p.auto_dial);
    EXPECT_EQ(p.nl, NlMode::cr);
    EXPECT_EQ(p.dial_mode, DialMode::pulse);
    // The pause is typed as P and becomes a comma for the modem; the number keeps its full 30
    // characters.
    EXPECT_EQ(p.dial_text, "9,5551234" + std::string(21, ' '));  // trailing blanks go too
    EXPECT_EQ(p.init_text.size(), 30u);
    EXPECT_EQ(p.line.word_length, 8);
    EXPECT_EQ(p.line.parity, Parity::none);
}

}  // namespace
}  // namespace e7700
