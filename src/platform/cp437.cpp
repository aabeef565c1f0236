// SPDX-License-Identifier: MIT
#include "platform/cp437.h"

#include <algorithm>

namespace e7700 {

// clang-format off
const std::array<char32_t, 256> cp437_to_unicode = {
    // 0x00
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    // 0x10
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 0x30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 0x50
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    // 0x60
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 0x70
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    // 0x90
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    // 0xA0
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // 0xC0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    // 0xD0
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    // 0xF0
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

std::optional<std::uint8_t> unicode_to_cp437(char32_t c) {
    // Printable ASCII is its own byte. 0x7F is left out because the table shows a house there, so
    // U+007F finds no byte.
    if (c >= 0x20 && c < 0x7F) return static_cast<std::uint8_t>(c);
    // Bytes 0x00-0x1F are control keys on input, never glyphs typed by the user.
    const auto first = cp437_to_unicode.begin() + 0x7F;
    // The search covers 0x7F to 0xFF only: U+2302 gives 0x7F and U+00C7 gives 0x80, while U+2190,
    // which only byte 0x1B shows, gives nothing.
    const auto it = std::find(first, cp437_to_unicode.end(), c);
    if (it == cp437_to_unicode.end()) return std::nullopt;
    // The distance is taken from the table's start, not from where the search began, because the
    // index is the byte.
    return static_cast<std::uint8_t>(it - cp437_to_unicode.begin());
}

// Encodes in one to three bytes, enough because every code point of the table is below 0x10000.
// The zeroed array leaves at least one NUL after them, so the result can be read as a C string.
// U+2190 becomes E2 86 90.
std::array<char, 5> cp437_utf8(std::uint8_t byte) {
    const char32_t c = cp437_to_unicode[byte];
    std::array<char, 5> out{};
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
    } else if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

namespace {

// The next code point of UTF-8 text at `at` (moved past it); nothing for bytes that are not
// the shortest form of one.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
    // Plain char may be signed, and a lead byte such as 0xE2 would then compare as negative below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // 0x80-0xBF only continue a sequence, 0xC0 and 0xC1 could only start an overlong one, and 0xF0
    // upwards would start code points beyond the table; all of them get length 0.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                                                             : 0;
    // The bounds check must precede the loop, which reads up to `length` bytes from `at`.
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    // Three bytes can still spell a value that fits in two (E0 9F BF gives 0x7FF) or a surrogate;
    // neither is valid UTF-8.
    if (length == 3 && (c < 0x800 || (c >= 0xD800 && c < 0xE000))) return std::nullopt;
    at += length;
    return c;
}

}  // namespace

// All or nothing: one bad sequence or unknown character discards what was converted so far. An
// empty text gives an empty string, not nothing. Control characters such as a line feed are
// refused, since the table holds only their glyphs.
std::optional<std::string> cp437_bytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = next_code_point(text, at);
        if (!c) return std::nullopt;
        if (*c >= 0x20 && *c < 0x7F) {
            out.push_back(static_cast<char>(*c));
            continue;
        }
        // Every glyph of the table but NUL's blank, the control bytes' too.
        const auto first = cp437_to_unicode.begin() + 1;
        // A blank never gets here, having been taken as 0x20 above.
        const auto it = std::find(first, cp437_to_unicode.end(), *c);
        if (it == cp437_to_unicode.end()) return std::nullopt;
        out.push_back(static_cast<char>(it - cp437_to_unicode.begin()));
    }
    return out;
}

std::string cp437_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Appending by pointer stops at the first NUL of the array, so only the glyph's own bytes are
    // added. Byte 0x00 still adds one character, as its glyph is a blank.
    for (const char c : bytes) out += cp437_utf8(static_cast<std::uint8_t>(c)).data();
    return out;
}

}  // namespace e7700
