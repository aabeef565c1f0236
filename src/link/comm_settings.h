// SPDX-License-Identifier: MIT
// The communication settings of the two connect forms as the settings file "E7700COM.DAT"
// keeps them (84 bytes of text, no line ends, never a password), and the line parameters the
// forms' option indexes stand for.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "link/connection.h"
#include "link/link.h"

namespace e7700 {

inline constexpr std::string_view kCommSettingsFile = "E7700COM.DAT";
inline constexpr std::size_t kCommSettingsSize = 84;
inline constexpr std::size_t kModemTextLength = 30;
// The RS-232C form's Baud Rate options, by index.
inline constexpr std::array<std::uint32_t, 7> kBaudRates = {150, 300, 600, 1200, 2400, 4800, 9600};

// The one-character entries are the characters of the fields' text cells ('0'-'6' for an
// option index, '1'/'2' for a COM port); the two texts are blank-padded.
struct CommSettings {
    // RS-232C Connect
    char rs232c_port = '1';
    char baud = '6';  // 9600
    char rs232c_nl = '0';
    char word_length = '1';  // 8 bits
    char parity = '1';       // Mark
    char stop_bits = '0';    // 1 bit
    // MODEM Connect
    char modem_port = '1';
    char interface = '3';  // BELL 212A
    char org_con = '1';    // Auto
    char modem_nl = '0';
    char dial_mode = '0';  // Tone
    std::array<char, kModemTextLength> init_text = blank_text();
    std::array<char, kModemTextLength> dial_text = blank_text();

    static constexpr std::array<char, kModemTextLength> blank_text() {
        std::array<char, kModemTextLength> t{};
        t.fill(' ');
        return t;
    }
    bool operator==(const CommSettings&) const = default;
};

std::array<std::uint8_t, kCommSettingsSize> encode_comm_settings(const CommSettings& settings);
// Nothing for a record that is not one of ours (wrong model name) or shorter than 84 bytes.
std::optional<CommSettings> decode_comm_settings(std::span<const std::uint8_t> record);

// The file in `dir`: nothing when it is missing, unreadable or foreign.
std::optional<CommSettings> load_comm_settings(const std::filesystem::path& dir);
// Replaces the file in `dir` (through a temporary file, so a failed write leaves the old one);
// false when it could not be written.
bool save_comm_settings(const std::filesystem::path& dir, const CommSettings& settings);

// The line parameters of the RS-232C form.
struct SerialParams {
    int port = 0;
    LineSettings line;
    NlMode nl = NlMode::cr_lf;
};
SerialParams serial_params(const CommSettings& s);
// 8 bits with Space parity, and 8 bits with Mark parity and 2 stop bits, are refused.
bool serial_params_allowed(const CommSettings& s);
bool serial_params_allowed(const SerialParams& p);

// The parameters of the MODEM form: 8 bits, no parity, 1 stop bit; the speed goes with the
// interface. The dial text has every "P" turned into "," (the modem's pause).
struct ModemParams {
    int port = 0;
    ModemInterface interface = ModemInterface::bell_212a;
    bool auto_dial = true;
    LineSettings line;
    NlMode nl = NlMode::cr_lf;
    DialMode dial_mode = DialMode::tone;
    std::string init_text;
    std::string dial_text;
    ModemCall call() const { return {interface, init_text, dial_mode, dial_text}; }
};
ModemParams modem_params(const CommSettings& s);

}  // namespace e7700
