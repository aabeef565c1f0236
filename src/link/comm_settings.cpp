// SPDX-License-Identifier: MIT
#include "link/comm_settings.h"

#include <algorithm>
#include <system_error>

#include "platform/open_with_mode.h"
#include "platform/pending_files.h"

namespace e7700 {
namespace {

// Ten characters with the trailing blank, so the name fills bytes 0 to 9 and the first field
// starts at 10. A changed length would overlap the fields or leave a gap.
constexpr std::string_view kMagic = "ZR-LM7700 ";
// The modem line's own settings, written for the record's sake and never read.
constexpr char kModemWordLength = '1', kModemParity = '0', kModemStopBits = '0';

namespace offset {
// The fields lie back to back, and the last one, 30 characters from 54, ends at 84, which is
// kCommSettingsSize. Moving or widening one shifts all that follow and makes existing files
// unreadable.
constexpr std::size_t rs232c = 10;  // port, baud, nl, word length, parity, stop bits
constexpr std::size_t modem = 16;   // port, interface, org con, nl
constexpr std::size_t modem_line = 20;
constexpr std::size_t dial_mode = 23;
constexpr std::size_t init_text = 24;
constexpr std::size_t dial_text = 54;
}  // namespace offset

// An option index from its cell character, kept within the options there are.
std::size_t option(char c, std::size_t count) {
    // A character below '0' gives a negative index and one past the last option is too large; both
    // fall back to option 0. With 7 options '6' gives 6, while '7' or a blank gives 0.
    const int i = c - '0';
    return i >= 0 && static_cast<std::size_t>(i) < count ? static_cast<std::size_t>(i) : 0;
}

// Zero-based index: '2' gives 1, and any other character counts as the first port.
int port_index(char c) {
    return c == '2' ? 1 : 0;
}

NlMode nl_mode(char c) {
    return option(c, 2) == 1 ? NlMode::cr : NlMode::cr_lf;
}

// Keeps the blank padding, so the result is always 30 characters long.
std::string text_of(const std::array<char, kModemTextLength>& text) {
    return std::string(text.begin(), text.end());
}

}  // namespace

// Stores the characters unchecked; out-of-range ones are dealt with only when serial_params or
// modem_params converts them.
std::array<std::uint8_t, kCommSettingsSize> encode_comm_settings(const CommSettings& s) {
    std::array<std::uint8_t, kCommSettingsSize> r{};
    std::copy(kMagic.begin(), kMagic.end(), r.begin());
    const char rs[] = {s.rs232c_port, s.baud, s.rs232c_nl, s.word_length, s.parity, s.stop_bits};
    std::copy(std::begin(rs), std::end(rs), r.begin() + offset::rs232c);
    const char modem[] = {s.modem_port, s.interface, s.org_con, s.modem_nl};
    std::copy(std::begin(modem), std::end(modem), r.begin() + offset::modem);
    const char line[] = {kModemWordLength, kModemParity, kModemStopBits};
    std::copy(std::begin(line), std::end(line), r.begin() + offset::modem_line);
    r[offset::dial_mode] = static_cast<std::uint8_t>(s.dial_mode);
    std::copy(s.init_text.begin(), s.init_text.end(), r.begin() + offset::init_text);
    std::copy(s.dial_text.begin(), s.dial_text.end(), r.begin() + offset::dial_text);
    return r;
}

std::optional<CommSettings> decode_comm_settings(std::span<const std::uint8_t> r) {
    // The size test must come first, since the comparison and the reads below rely on 84 bytes
    // being there. Bytes beyond those are ignored.
    if (r.size() < kCommSettingsSize || !std::equal(kMagic.begin(), kMagic.end(), r.begin()))
        return std::nullopt;
    auto at = [&r](std::size_t i) { return static_cast<char>(r[i]); };
    CommSettings s;
    s.rs232c_port = at(offset::rs232c);
    s.baud = at(offset::rs232c + 1);
    s.rs232c_nl = at(offset::rs232c + 2);
    s.word_length = at(offset::rs232c + 3);
    s.parity = at(offset::rs232c + 4);
    s.stop_bits = at(offset::rs232c + 5);
    s.modem_port = at(offset::modem);
    s.interface = at(offset::modem + 1);
    s.org_con = at(offset::modem + 2);
    s.modem_nl = at(offset::modem + 3);
    s.dial_mode = at(offset::dial_mode);
    for (std::size_t i = 0; i < kModemTextLength; ++i) {
        s.init_text[i] = at(offset::init_text + i);
        s.dial_text[i] = at(offset::dial_text + i);
    }
    return s;
}

std::optional<CommSettings> load_comm_settings(const std::filesystem::path& dir) {
    FileHandle file = open_with_mode(dir / kCommSettingsFile, "RB");
    if (!file.is_open()) return std::nullopt;
    std::array<std::uint8_t, kCommSettingsSize> record{};
    const auto n = file.read(record);
    // A short file fails here; a longer one passes, as only its first 84 bytes are read.
    if (n != static_cast<std::ptrdiff_t>(kCommSettingsSize)) return std::nullopt;
    return decode_comm_settings(record);
}

bool save_comm_settings(const std::filesystem::path& dir, const CommSettings& settings) {
    const auto target = dir / kCommSettingsFile;
    const auto temporary = dir / (std::string(kCommSettingsFile) + ".new");
    std::error_code ec;
    // Clears a leftover from an interrupted save. Its error is ignored, because the rename below
    // sets `ec` afresh.
    std::filesystem::remove(temporary, ec);
    FileHandle file = open_with_mode(temporary, "CB");
    if (!file.is_open()) return false;
    PendingFile pending(temporary);  // removed on every way out until renamed
    const auto record = encode_comm_settings(settings);
    // Closing comes before the rename and counts as part of writing, as buffered data may fail
    // only then.
    const bool written = file.write(record) && file.close();
    // Replaces an existing target in one step, so the old settings stay until the new record is
    // complete.
    if (written) std::filesystem::rename(temporary, target, ec);
    if (!written || ec) return false;
    // Only after the rename succeeded; the temporary name no longer exists then.
    pending.keep();
    return true;
}

SerialParams serial_params(const CommSettings& s) {
    SerialParams p;
    p.port = port_index(s.rs232c_port);
    // The list size is the option limit, so the index cannot run past the table.
    p.line.baud = kBaudRates[option(s.baud, kBaudRates.size())];
    p.nl = nl_mode(s.rs232c_nl);
    // The form lists None, Mark, Space, Even, Odd; the line's codes are 0 none, 1 odd, 2 even,
    // 3 space, 4 mark.
    p.line.parity = static_cast<Parity>((5 - option(s.parity, 5)) % 5);
    // Option 0 is 7 bits and option 1 is 8; likewise stop bits 0 and 1 become 1 and 2.
    p.line.word_length = static_cast<std::uint16_t>(option(s.word_length, 2) + 7);
    p.line.stop_bits = static_cast<std::uint16_t>(option(s.stop_bits, 2) + 1);
    return p;
}

// Judges the converted values, so a bad character is tested as the option it falls back to.
bool serial_params_allowed(const CommSettings& s) {
    return serial_params_allowed(serial_params(s));
}

// Every 7-bit combination passes. The default settings, 8 bits with Mark and 1 stop bit, pass too.
bool serial_params_allowed(const SerialParams& p) {
    if (p.line.word_length != 8) return true;
    if (p.line.parity == Parity::space) return false;
    return !(p.line.parity == Parity::mark && p.line.stop_bits == 2);
}

ModemParams modem_params(const CommSettings& s) {
    ModemParams p;
    p.port = port_index(s.modem_port);
    const std::size_t interface = option(s.interface, 4);
    p.interface = static_cast<ModemInterface>(interface);
    p.auto_dial = option(s.org_con, 2) == 1;
    // Even interface options give factor 1 and 300 baud, odd ones factor 2 and 1200: option 3
    // gives 3 % 2 + 1 = 2, then 2 * 2 * 300 = 1200.
    const std::uint32_t factor = static_cast<std::uint32_t>(interface % 2 + 1);
    p.line = {factor * factor * 300, Parity::none, 1, 8};
    p.nl = nl_mode(s.modem_nl);
    p.dial_mode = option(s.dial_mode, 2) == 1 ? DialMode::pulse : DialMode::tone;
    p.init_text = text_of(s.init_text);
    p.dial_text = text_of(s.dial_text);
    // Done on the copy only, so the stored settings keep the "P" as typed: "9P555" is dialled as
    // "9,555". A lower-case "p" is left alone.
    std::replace(p.dial_text.begin(), p.dial_text.end(), 'P', ',');
    return p;
}

}  // namespace e7700
