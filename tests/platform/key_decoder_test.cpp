// SPDX-License-Identifier: MIT
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

namespace e7700 {
namespace {

// Byte strings go through decode_key, and the tests check the status, the key word and the number
// of bytes consumed. The table of cases serves two tests: one decodes each row whole, the other
// cuts rows short and expects the decoder to ask for more. decode_after_timeout is the other half
// of the bargain: once no further bytes come, it must settle what decode_key called incomplete.
// After each result the caller drops the consumed bytes and decodes the rest, as the random test
// does.
struct Case {
    const char* what;
    std::string_view bytes;
    KeyCode key;
};

// One row per way a terminal sends a PC key.
const Case key_cases[] = {
    {"lower-case letter", "a", 0x1E61},
    {"upper-case letter", "Y", KEY_Y},
    {"lower-case y", "y", KEY_y},
    {"N", "N", KEY_N},
    {"n", "n", KEY_n},
    {"digit", "1", 0x0231},
    {"zero", "0", 0x0B30},
    {"punctuation", "/", 0x352F},
    {"shifted punctuation", "?", 0x353F},
    {"star", "*", 0x092A},
    {"hash", "#", 0x0423},
    {"space", " ", KEY_SPACE},
    {"Enter", "\r", KEY_ENTER},
    {"Tab", "\t", KEY_TAB},
    {"Backspace (DEL)", "\x7f", KEY_BS},
    {"Backspace (Ctrl+H)", "\x08", KEY_BS},
    {"Ctrl+C is a key, not a signal", "\x03", 0x2E03},
    {"Ctrl+Z", "\x1a", 0x2C1A},
    {"Ctrl+\\", "\x1c", 0x2B1C},
    {"Ctrl+U stands in for Ctrl+Home", "\x15", KEY_CTRL_HOME},
    {"Shift+Tab", "\x1b[Z", KEY_SHIFT_TAB},
    {"Up", "\x1b[A", KEY_UP},
    {"Down (application mode)", "\x1bOB", KEY_DOWN},
    {"Right", "\x1b[C", KEY_RIGHT},
    {"Left", "\x1b[D", KEY_LEFT},
    {"PgUp", "\x1b[5~", KEY_PGUP},
    {"PgDn", "\x1b[6~", KEY_PGDN},
    {"Ins", "\x1b[2~", KEY_INS},
    {"Del", "\x1b[3~", KEY_DEL},
    {"Home xterm", "\x1b[H", KEY_HOME},
    {"Home console", "\x1b[1~", KEY_HOME},
    {"End", "\x1b[F", KEY_END},
    {"End vt220", "\x1b[4~", KEY_END},
    {"Ctrl+Home xterm", "\x1b[1;5H", KEY_CTRL_HOME},
    {"Ctrl+Home rxvt", "\x1b[7^", KEY_CTRL_HOME},
    {"F1 xterm", "\x1bOP", KEY_F1},
    {"F4 xterm", "\x1bOS", KEY_F4},
    {"F1 vt220", "\x1b[11~", KEY_F1},
    {"F1 Linux console", "\x1b[[A", KEY_F1},
    {"F5 Linux console", "\x1b[[E", KEY_F5},
    {"F5", "\x1b[15~", KEY_F5},
    {"F6", "\x1b[17~", KEY_F6},
    {"F7", "\x1b[18~", KEY_F7},
    {"F8", "\x1b[19~", KEY_F8},
    {"F9", "\x1b[20~", KEY_F9},
    {"F10", "\x1b[21~", KEY_F10},
    {"Shift+F1 xterm", "\x1b[1;2P", KEY_SHIFT_F1},
    {"Shift+F4 xterm", "\x1b[1;2S", KEY_SHIFT_F4},
    {"Shift+F5 xterm", "\x1b[15;2~", KEY_SHIFT_F5},
    {"Shift+F8 xterm", "\x1b[19;2~", KEY_SHIFT_F8},
    {"Shift+F1 Linux console", "\x1b[23~", KEY_SHIFT_F1},
    {"Shift+F3 Linux console", "\x1b[25~", KEY_SHIFT_F3},
    {"Shift+F8 Linux console", "\x1b[32~", KEY_SHIFT_F8},
    {"Alt+F1 xterm", "\x1b[1;3P", KEY_ALT_F1},
    {"Alt+F7 xterm", "\x1b[18;3~", KEY_ALT_F7},
    {"Alt+F7 meta-escape", "\x1b\x1b[18~", KEY_ALT_F7},
    {"Alt+F2 meta-escape SS3", "\x1b\x1bOQ", KEY_ALT_F2},
    {"Alt+7 stands in for Alt+F7",
     "\x1b"
     "7",
     KEY_ALT_F7},
    {"Alt+P", "\x1bp", KEY_ALT_P},
    {"Alt+Shift+P", "\x1bP", KEY_ALT_P},
    {"Alt+V", "\x1bv", KEY_ALT_V},
    {"Alt+E",
     "\x1b"
     "e",
     0x1200},
    {"UTF-8 e-acute is CP437 0x82", "\xc3\xa9", 0x0082},
    {"UTF-8 box line", "\xe2\x94\x80", 0x00C4},
};

TEST(KeyDecoder, EveryTerminalSequenceArrivesAsItsBiosWord) {
    for (const Case& c : key_cases) {
        const DecodeResult r = decode_key(c.bytes);
        // The consumed count must be the whole row: a decoder that knew F5 from "\x1b[15" and left
        // the tilde behind would deliver a stray key next.
        EXPECT_EQ(r, (DecodeResult{DecodeStatus::key, c.key, c.bytes.size()})) << c.what;
    }
}

TEST(KeyDecoder, EveryPrefixOfASequenceIsIncomplete) {
    for (const Case& c : key_cases) {
        // A single byte has no shorter prefix, and the only prefix of a two-byte Esc row is the
        // lone Esc, which the next test checks. For "\x1b[15~" the cuts run from 1 to 4 bytes.
        if (c.bytes.size() < 2 || (c.bytes[0] == '\x1b' && c.bytes.size() == 2)) continue;
        for (std::size_t n = 1; n < c.bytes.size(); ++n)
            EXPECT_EQ(decode_key(c.bytes.substr(0, n)).status, DecodeStatus::incomplete)
                << c.what << " cut to " << n;
    }
}

TEST(KeyDecoder, ALoneEscIsEscOnceTheTimerRunsOut) {
    EXPECT_EQ(decode_key("\x1b").status, DecodeStatus::incomplete);
    EXPECT_EQ(decode_after_timeout("\x1b"), (DecodeResult{DecodeStatus::key, KEY_ESC, 1}));
    // Only the first Esc is given up; the second stays in the input and may still begin a sequence
    // with what follows.
    EXPECT_EQ(decode_after_timeout("\x1b\x1b"), (DecodeResult{DecodeStatus::key, KEY_ESC, 1}));
    // A sequence broken off by the timer counts as Esc alone, so "[1;" is left to be decoded as
    // ordinary keys.
    EXPECT_EQ(decode_after_timeout("\x1b[1;"), (DecodeResult{DecodeStatus::key, KEY_ESC, 1}));
    // Enter does not combine with Esc, so the Esc is certain without the timer and the Enter
    // remains as the next key.
    EXPECT_EQ(decode_key("\x1b\r"), (DecodeResult{DecodeStatus::key, KEY_ESC, 1}));
}

TEST(KeyDecoder, ARunOfEscsGivesItsEscsWithoutWaitingForTheTimer) {
    // Found by the key decoder's fuzz target: the run was one incomplete meta prefix, however
    // long, decoded one Esc per timer and one recursion per byte.
    EXPECT_EQ(decode_key("\x1b\x1b\x1b"), (DecodeResult{DecodeStatus::key, KEY_ESC, 1}));
    EXPECT_EQ(decode_key(std::string(4000, '\x1b')), (DecodeResult{DecodeStatus::key, KEY_ESC, 1}));
    // The same key with one Esc more: the first is delivered alone, and the six bytes left are the
    // Alt+F7 of the next line.
    EXPECT_EQ(decode_key("\x1b\x1b\x1b[18~"), (DecodeResult{DecodeStatus::key, KEY_ESC, 1}));
    EXPECT_EQ(decode_key("\x1b\x1b[18~"), (DecodeResult{DecodeStatus::key, KEY_ALT_F7, 6}));
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
    const std::string_view unknown[] = {"\x1b[99~",  "\x1b[1;5A", "\x1b[?1;2c", "\x1bO5x",
                                        "\x1b[200~", "\x1b!",     "\xff",       "\xc3("};
    for (std::string_view bytes : unknown) {
        const DecodeResult r = decode_key(bytes);
        // The message leaves out the first byte, so that a failure does not send a live escape
        // sequence to the terminal; for the one-byte "\xff" it is empty.
        EXPECT_EQ(r.status, DecodeStatus::ignored) << bytes.substr(1);
        EXPECT_GE(r.consumed, 1u);
        EXPECT_LE(r.consumed, bytes.size());
    }
    EXPECT_EQ(decode_key("\x1b[99~x").consumed, 5u);  // the key after it is not lost
}

TEST(KeyDecoder, RandomBytesNeverOverrunAndAlwaysMakeProgress) {
    // The fixed seed gives the same inputs on each run, so a failing round can be repeated; the
    // unsigned arithmetic wraps by definition.
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 20000; ++round) {
        std::string bytes(1 + next() % 12, '\0');
        for (char& b : bytes) {
            // The low bits of such a generator repeat after short periods, so the upper half is
            // used.
            const std::uint32_t r = next() >> 16;
            // About a third of the bytes come from the 19 characters that key sequences are built
            // of, which makes near-valid sequences common. For example, r = 3 picks ';' and r = 4
            // gives the plain byte 0x04.
            b = static_cast<char>(r % 3 == 0 ? "\x1b[O;~0123456789ABPZ"[r % 19] : r & 0xFF);
        }
        std::string_view rest = bytes;
        while (!rest.empty()) {
            DecodeResult r = decode_key(rest);
            // The end of the string plays the part of the timer running out, since nothing more
            // will arrive.
            if (r.status == DecodeStatus::incomplete) r = decode_after_timeout(rest);
            ASSERT_NE(r.status, DecodeStatus::incomplete);
            // At least one byte consumed is what ends this loop, and no more than the size is what
            // remove_prefix requires. These are ASSERTs because going on after a failure could
            // loop forever or run past the string.
            ASSERT_GE(r.consumed, 1u);
            ASSERT_LE(r.consumed, rest.size());
            rest.remove_prefix(r.consumed);
        }
    }
}

}  // namespace
}  // namespace e7700
