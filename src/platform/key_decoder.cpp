// SPDX-License-Identifier: MIT
#include "platform/key_decoder.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"

namespace e7700 {
namespace {

constexpr char ESC = 0x1B;

// US-layout scan code of each printable ASCII character.
constexpr std::array<std::uint8_t, 128> make_scan_table() {
    std::array<std::uint8_t, 128> t{};
    auto set = [&t](std::string_view chars, std::uint8_t scan) {
        for (char c : chars) t[static_cast<unsigned char>(c)] = scan;
    };
    set("1!", 0x02), set("2@", 0x03), set("3#", 0x04), set("4$", 0x05), set("5%", 0x06);
    set("6^", 0x07), set("7&", 0x08), set("8*", 0x09), set("9(", 0x0A), set("0)", 0x0B);
    set("-_", 0x0C), set("=+", 0x0D);
    set("qQ", 0x10), set("wW", 0x11), set("eE", 0x12), set("rR", 0x13), set("tT", 0x14);
    set("yY", 0x15), set("uU", 0x16), set("iI", 0x17), set("oO", 0x18), set("pP", 0x19);
    set("[{", 0x1A), set("]}", 0x1B);
    set("aA", 0x1E), set("sS", 0x1F), set("dD", 0x20), set("fF", 0x21), set("gG", 0x22);
    set("hH", 0x23), set("jJ", 0x24), set("kK", 0x25), set("lL", 0x26), set(";:", 0x27);
    set("'\"", 0x28), set("`~", 0x29), set("\\|", 0x2B);
    set("zZ", 0x2C), set("xX", 0x2D), set("cC", 0x2E), set("vV", 0x2F), set("bB", 0x30);
    set("nN", 0x31), set("mM", 0x32), set(",<", 0x33), set(".>", 0x34), set("/?", 0x35);
    set(" ", 0x39);
    return t;
}
constexpr auto scan_of = make_scan_table();

struct Sequence {
    std::string_view body;  // the bytes after ESC
    KeyCode key;
};

// Every escape sequence that means a key of the PC keyboard. Anything else well-formed is
// ignored. Where terminals disagree (rxvt and the Linux console send F11/F12 for Shift+F1/F2),
// the entry serves both, since F11 and F12 have no use here.
// clang-format off
constexpr Sequence sequences[] = {
    // Cursor keys, normal and application mode.
    {"[A", KEY_UP}, {"[B", KEY_DOWN}, {"[C", KEY_RIGHT}, {"[D", KEY_LEFT},
    {"OA", KEY_UP}, {"OB", KEY_DOWN}, {"OC", KEY_RIGHT}, {"OD", KEY_LEFT},
    {"[H", KEY_HOME}, {"[F", KEY_END}, {"OH", KEY_HOME}, {"OF", KEY_END},
    {"[1~", KEY_HOME}, {"[4~", KEY_END}, {"[7~", KEY_HOME}, {"[8~", KEY_END},
    {"[2~", KEY_INS}, {"[3~", KEY_DEL}, {"[5~", KEY_PGUP}, {"[6~", KEY_PGDN},
    {"[1;5H", KEY_CTRL_HOME}, {"[7^", KEY_CTRL_HOME}, {"[1;5~", KEY_CTRL_HOME},
    {"[Z", KEY_SHIFT_TAB},
    // F1-F10: xterm, VT220/rxvt, Linux console.
    {"OP", KEY_F1}, {"OQ", KEY_F2}, {"OR", KEY_F3}, {"OS", KEY_F4},
    {"[11~", KEY_F1}, {"[12~", KEY_F2}, {"[13~", KEY_F3}, {"[14~", KEY_F4},
    {"[[A", KEY_F1}, {"[[B", KEY_F2}, {"[[C", KEY_F3}, {"[[D", KEY_F4}, {"[[E", KEY_F5},
    {"[15~", KEY_F5}, {"[17~", KEY_F6}, {"[18~", KEY_F7}, {"[19~", KEY_F8},
    {"[20~", KEY_F9}, {"[21~", KEY_F10},
    // Shift+F1-F8: xterm modifiers, old xterm, rxvt and the Linux console.
    {"[1;2P", KEY_SHIFT_F1}, {"[1;2Q", KEY_SHIFT_F2}, {"[1;2R", KEY_SHIFT_F3},
    {"[1;2S", KEY_SHIFT_F4}, {"O2P", KEY_SHIFT_F1}, {"O2Q", KEY_SHIFT_F2},
    {"O2R", KEY_SHIFT_F3}, {"O2S", KEY_SHIFT_F4}, {"[11;2~", KEY_SHIFT_F1},
    {"[12;2~", KEY_SHIFT_F2}, {"[13;2~", KEY_SHIFT_F3}, {"[14;2~", KEY_SHIFT_F4},
    {"[15;2~", KEY_SHIFT_F5}, {"[17;2~", KEY_SHIFT_F6}, {"[18;2~", KEY_SHIFT_F7},
    {"[19;2~", KEY_SHIFT_F8},
    {"[23~", KEY_SHIFT_F1}, {"[24~", KEY_SHIFT_F2}, {"[25~", KEY_SHIFT_F3},
    {"[26~", KEY_SHIFT_F4}, {"[28~", KEY_SHIFT_F5}, {"[29~", KEY_SHIFT_F6},
    {"[31~", KEY_SHIFT_F7}, {"[32~", KEY_SHIFT_F8},
    // Alt+F1-F8: xterm modifiers and old xterm.
    {"[1;3P", KEY_ALT_F1}, {"[1;3Q", KEY_ALT_F2}, {"[1;3R", KEY_ALT_F3},
    {"[1;3S", KEY_ALT_F4}, {"O3P", KEY_ALT_F1}, {"O3Q", KEY_ALT_F2},
    {"O3R", KEY_ALT_F3}, {"O3S", KEY_ALT_F4}, {"[11;3~", KEY_ALT_F1},
    {"[12;3~", KEY_ALT_F2}, {"[13;3~", KEY_ALT_F3}, {"[14;3~", KEY_ALT_F4},
    {"[15;3~", KEY_ALT_F5}, {"[17;3~", KEY_ALT_F6}, {"[18;3~", KEY_ALT_F7},
    {"[19;3~", KEY_ALT_F8},
};
// clang-format on

KeyCode lookup(std::string_view body) {
    for (const auto& s : sequences)
        if (s.body == body) return s.key;
    return KEY_NONE;
}

// Length of the escape sequence body at the start of `body` (the bytes after ESC), or 0 while
// it is unfinished. CSI: parameters, then a final byte 0x40-0x7E; SS3: digits, then one byte.
std::size_t sequence_length(std::string_view body) {
    constexpr std::size_t longest = 32;  // longer than any real sequence: cut it off
    if (body.size() < 2) return 0;
    std::size_t i = 1;
    if (body[0] == '[' && body[1] == '[') return body.size() >= 3 ? 3 : 0;  // Linux console F1-F5
    while (i < body.size() && i < longest) {
        const auto c = static_cast<unsigned char>(body[i]);
        const bool final_byte = body[0] == '[' ? (c >= 0x40 && c <= 0x7E) || c == '^' || c == '$'
                                               : !(c >= '0' && c <= '9') && c != ';';
        if (final_byte) return i + 1;
        if (body[0] == '[' && (c < 0x20 || c > 0x3F)) return i;  // malformed: stop before it
        ++i;
    }
    return i >= longest ? i : 0;
}

DecodeResult decode_escape(std::string_view input) {
    if (input.size() == 1) return {DecodeStatus::incomplete, KEY_NONE, 0};
    const std::string_view body = input.substr(1);
    const auto second = static_cast<unsigned char>(body[0]);
    if (second == '[' || second == 'O') {
        const std::size_t n = sequence_length(body);
        if (n == 0) return {DecodeStatus::incomplete, KEY_NONE, 0};
        const KeyCode key = lookup(body.substr(0, n));
        return {key ? DecodeStatus::key : DecodeStatus::ignored, key, n + 1};
    }
    if (second == static_cast<unsigned char>(ESC)) {
        // Meta puts one Esc before a key of its own, never before another Esc prefix: of
        // three Escs the first is a key, so that a run of them is never left waiting whole.
        if (body.size() >= 2 && body[1] == ESC) return {DecodeStatus::key, KEY_ESC, 1};
        // Meta sends Esc before the key's own sequence: Alt+F1-F8 in many terminals.
        const DecodeResult inner = decode_key(body);
        if (inner.status != DecodeStatus::key) return {inner.status, KEY_NONE, inner.consumed + 1};
        KeyCode key = inner.key;
        if (key >= KEY_F1 && key <= KEY_F8) key = static_cast<KeyCode>(key + 0x2D00);
        return {DecodeStatus::key, key, inner.consumed + 1};
    }
    if (second >= '1' && second <= '8')  // Alt+1-8 stand in for Alt+F1-F8 (Linux console)
        return {DecodeStatus::key, alt_function_key(second - '0'), 2};
    if ((second >= 'a' && second <= 'z') || (second >= 'A' && second <= 'Z'))
        return {DecodeStatus::key, static_cast<KeyCode>(scan_of[second] << 8), 2};
    if (second < 0x20 || second == 0x7F)  // Esc, then a control key typed quickly
        return {DecodeStatus::key, KEY_ESC, 1};
    return {DecodeStatus::ignored, KEY_NONE, 2};
}

// Control characters as the PC keyboard reports them.
KeyCode control_key(unsigned char c) {
    switch (c) {
        case 0x00:
            return 0x0300;  // Ctrl+2 / Ctrl+Space
        case 0x08:
            return KEY_BS;
        case 0x09:
            return KEY_TAB;
        case 0x0A:
            return 0x240A;  // Ctrl+J
        case 0x0D:
            return KEY_ENTER;
        case 0x15:
            return KEY_CTRL_HOME;  // Ctrl+U stands in where Ctrl+Home cannot be sent
        case 0x1C:
            return 0x2B1C;
        case 0x1D:
            return 0x1B1D;
        case 0x1E:
            return 0x071E;
        case 0x1F:
            return 0x0C1F;
        default:
            break;
    }
    // Ctrl+letter: the letter's scan code with the control character.
    return static_cast<KeyCode>(scan_of['a' + c - 1] << 8 | c);
}

DecodeResult decode_utf8(std::string_view input) {
    const auto lead = static_cast<unsigned char>(input[0]);
    std::size_t length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0)
        length = 2, c = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, c = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, c = lead & 0x07;
    else
        return {DecodeStatus::ignored, KEY_NONE, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= input.size()) return {DecodeStatus::incomplete, KEY_NONE, 0};
        const auto b = static_cast<unsigned char>(input[i]);
        if ((b & 0xC0) != 0x80) return {DecodeStatus::ignored, KEY_NONE, i};
        c = (c << 6) | (b & 0x3F);
    }
    // Characters beyond ASCII come without a scan code, as typed with Alt+keypad on the PC.
    const auto byte = unicode_to_cp437(c);
    if (!byte) return {DecodeStatus::ignored, KEY_NONE, length};
    return {DecodeStatus::key, *byte, length};
}

}  // namespace

KeyCode ascii_key(unsigned char c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<KeyCode>(scan_of[c] << 8 | c);
    return KEY_NONE;
}

DecodeResult decode_key(std::string_view input) {
    const auto c = static_cast<unsigned char>(input[0]);
    if (c == static_cast<unsigned char>(ESC)) return decode_escape(input);
    if (c == 0x7F) return {DecodeStatus::key, KEY_BS, 1};
    if (c < 0x20) return {DecodeStatus::key, control_key(c), 1};
    if (c < 0x7F) return {DecodeStatus::key, ascii_key(c), 1};
    return decode_utf8(input);
}

DecodeResult decode_after_timeout(std::string_view input) {
    const DecodeResult r = decode_key(input);
    if (r.status != DecodeStatus::incomplete) return r;
    if (input[0] == ESC) return {DecodeStatus::key, KEY_ESC, 1};
    return {DecodeStatus::ignored, KEY_NONE, input.size()};  // a cut-off UTF-8 character
}

}  // namespace e7700
