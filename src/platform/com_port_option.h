// SPDX-License-Identifier: MIT
// The telnet COM-PORT-OPTION (RFC 2217): the command codes and the values of the serial
// settings as both ends write them. A server answers a client's command with the code plus
// 100 and the value it put in place.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/serial_port.h"

namespace e7700::com_port {

// The client's commands.
inline constexpr std::uint8_t kSignature = 0;
inline constexpr std::uint8_t kSetBaudRate = 1;
inline constexpr std::uint8_t kSetDataSize = 2;
inline constexpr std::uint8_t kSetParity = 3;
inline constexpr std::uint8_t kSetStopSize = 4;
inline constexpr std::uint8_t kSetControl = 5;
inline constexpr std::uint8_t kNotifyLineState = 6;
inline constexpr std::uint8_t kNotifyModemState = 7;
inline constexpr std::uint8_t kFlowControlSuspend = 8;
inline constexpr std::uint8_t kFlowControlResume = 9;
inline constexpr std::uint8_t kSetLineStateMask = 10;
inline constexpr std::uint8_t kSetModemStateMask = 11;
inline constexpr std::uint8_t kPurgeData = 12;
inline constexpr std::uint8_t kLastCommand = kPurgeData;
inline constexpr std::uint8_t kServerOffset = 100;

// SET-CONTROL values the tool uses.
inline constexpr std::uint8_t kBreakOn = 5;
inline constexpr std::uint8_t kBreakOff = 6;
inline constexpr std::uint8_t kDtrOn = 8;
inline constexpr std::uint8_t kDtrOff = 9;
inline constexpr std::uint8_t kRtsOn = 11;
inline constexpr std::uint8_t kRtsOff = 12;

// PURGE-DATA: both directions, as a local flush does.
inline constexpr std::uint8_t kPurgeBoth = 3;

// NOTIFY-MODEMSTATE bits.
inline constexpr std::uint8_t kCarrierDetect = 0x80;
inline constexpr std::uint8_t kRingIndicator = 0x40;
inline constexpr std::uint8_t kDataSetReady = 0x20;
inline constexpr std::uint8_t kClearToSend = 0x10;
inline constexpr std::uint8_t kDeltaCarrierDetect = 0x08;
inline constexpr std::uint8_t kDeltaDataSetReady = 0x02;

// The value that asks a server for its current setting instead of changing it.
inline constexpr std::uint8_t kCurrentValue = 0;

// The four-byte value of SET-BAUDRATE (network order), and back; nothing for another length.
std::array<std::uint8_t, 4> baud_value(std::uint32_t baud);
std::optional<std::uint32_t> baud_of(std::span<const std::uint8_t> value);

// SET-DATASIZE is the bit count itself. SET-PARITY: 1 none, 2 odd, 3 even, 4 mark, 5 space.
// SET-STOPSIZE: 1 one, 2 two, 3 one and a half.
std::uint8_t parity_value(Parity parity);
std::optional<Parity> parity_of(std::uint8_t value);

// A setting's value in words, for the trace and for a refusal ("4800 baud", "even parity",
// "7 data bits", "2 stop bits"); a value outside the codes shows as its number.
std::string setting_text(std::uint8_t command, std::span<const std::uint8_t> value);
// The command's name as the RFC writes it ("SET-BAUDRATE").
std::string command_name(std::uint8_t command);

}  // namespace e7700::com_port
