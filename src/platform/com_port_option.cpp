// SPDX-License-Identifier: MIT
#include "platform/com_port_option.h"

namespace e7700::com_port {
namespace {

constexpr std::array<const char*, kLastCommand + 1> kNames = {
    "SIGNATURE",           "SET-BAUDRATE",       "SET-DATASIZE",       "SET-PARITY",
    "SET-STOPSIZE",        "SET-CONTROL",        "NOTIFY-LINESTATE",   "NOTIFY-MODEMSTATE",
    "FLOWCONTROL-SUSPEND", "FLOWCONTROL-RESUME", "SET-LINESTATE-MASK", "SET-MODEMSTATE-MASK",
    "PURGE-DATA"};

constexpr std::array<const char*, 6> kParityNames = {"", "no", "odd", "even", "mark", "space"};

}  // namespace

std::array<std::uint8_t, 4> baud_value(std::uint32_t baud) {
    return {static_cast<std::uint8_t>(baud >> 24), static_cast<std::uint8_t>(baud >> 16),
            static_cast<std::uint8_t>(baud >> 8), static_cast<std::uint8_t>(baud)};
}

std::optional<std::uint32_t> baud_of(std::span<const std::uint8_t> value) {
    if (value.size() != 4) return std::nullopt;
    return std::uint32_t{value[0]} << 24 | std::uint32_t{value[1]} << 16 |
           std::uint32_t{value[2]} << 8 | std::uint32_t{value[3]};
}

std::uint8_t parity_value(Parity parity) {
    switch (parity) {
        case Parity::odd:
            return 2;
        case Parity::even:
            return 3;
        case Parity::mark:
            return 4;
        case Parity::space:
            return 5;
        case Parity::none:
            break;
    }
    return 1;
}

std::optional<Parity> parity_of(std::uint8_t value) {
    switch (value) {
        case 1:
            return Parity::none;
        case 2:
            return Parity::odd;
        case 3:
            return Parity::even;
        case 4:
            return Parity::mark;
        case 5:
            return Parity::space;
        default:
            return std::nullopt;
    }
}

std::string setting_text(std::uint8_t command, std::span<const std::uint8_t> value) {
    if (command == kSetBaudRate) {
        const auto baud = baud_of(value);
        return baud ? std::to_string(*baud) + " baud" : "a malformed baud rate";
    }
    if (value.size() != 1) return "a malformed value";
    const std::uint8_t v = value[0];
    switch (command) {
        case kSetDataSize:
            return std::to_string(v) + " data bits";
        case kSetParity:
            return parity_of(v) ? std::string(kParityNames[v]) + " parity"
                                : "parity " + std::to_string(v);
        case kSetStopSize:
            return v == 3 ? "1.5 stop bits"
                          : std::to_string(v) + (v == 1 ? " stop bit" : " stop bits");
        case kSetControl:
            switch (v) {
                case kBreakOn:
                    return "break on";
                case kBreakOff:
                    return "break off";
                case kDtrOn:
                    return "DTR on";
                case kDtrOff:
                    return "DTR off";
                case kRtsOn:
                    return "RTS on";
                case kRtsOff:
                    return "RTS off";
                default:
                    return "control " + std::to_string(v);
            }
        default:
            return std::to_string(v);
    }
}

std::string command_name(std::uint8_t command) {
    if (command <= kLastCommand) return kNames[command];
    return "command " + std::to_string(command);
}

}  // namespace e7700::com_port
