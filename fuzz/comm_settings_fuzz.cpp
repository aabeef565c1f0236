// SPDX-License-Identifier: MIT
// libFuzzer target: the settings file E7700COM.DAT, as any file of that name in the working
// directory may hold it. A record that is taken gives line and modem parameters the forms can
// show (ports COM1/COM2, a baud rate of the list, 7 or 8 bits, 1 or 2 stop bits), saves to the
// same record it came from once normalised, and plans e7700ctl's connections.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "cli/line_options.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/tool_on_line.h"
#include "link/comm_settings.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    const std::span<const std::uint8_t> record(data, size);
    const auto decoded = decode_comm_settings(record);

    // Through the file, as the tool and e7700ctl read it.
    const auto dir = fuzz::work_directory();
    {
        std::ofstream out(dir / std::string(kCommSettingsFile), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto loaded = load_comm_settings(dir);
    require(loaded.has_value() == decoded.has_value());
    if (!decoded) return 0;
    require(*loaded == *decoded);

    const auto encoded = encode_comm_settings(*decoded);
    const auto again = decode_comm_settings(encoded);
    require(again.has_value() && *again == *decoded);
    require(encode_comm_settings(*again) == encoded);

    const SerialParams serial = serial_params(*decoded);
    require(serial.port == 0 || serial.port == 1);
    require(serial.line.word_length == 7 || serial.line.word_length == 8);
    require(serial.line.stop_bits == 1 || serial.line.stop_bits == 2);
    require(std::find(kBaudRates.begin(), kBaudRates.end(), serial.line.baud) != kBaudRates.end());
    const ModemParams modem = modem_params(*decoded);
    require(modem.port == 0 || modem.port == 1);
    require(modem.init_text.size() <= kModemTextLength);
    require(modem.dial_text.size() <= kModemTextLength);

    const EnvironmentReader no_environment = [](std::string_view) {
        return std::optional<std::string>();
    };
    for (const bool through_modem : {false, true}) {
        ctl::LineOptions options;
        options.line = "COM1";
        options.modem = through_modem;
        std::string error;
        const auto plan = ctl::plan_connection(options, decoded, no_environment, error);
        require(plan.has_value() || !error.empty());
    }
    return 0;
}
