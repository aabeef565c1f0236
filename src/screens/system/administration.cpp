// SPDX-License-Identifier: MIT
// Administration & SMDR & MODEM: the modem, the two ports' words and the SMDR settings, and the
// check of the modem's number, the ports' formats and the page format.
#include "screens/system/administration.h"

#include <array>
#include <string_view>

#include "forms/tables/administration.h"
#include "screens/number_checks.h"
#include "screens/setting_rows.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = administration_layout;

constexpr std::size_t kOptionWord = 0x2ABA;  // block 0x15: bit 12 the modem type
constexpr unsigned kModemTypeBit = 12;
constexpr std::size_t kPortWords = 0xBA3E;  // block 0x41: port p's word at + 4 p
constexpr std::size_t kPortStride = 4;
constexpr std::size_t kLogWord = 0xBA1A;     // block 0x14: its low byte is the log byte
constexpr std::size_t kFormatWord = 0xBA1C;  // block 0x14: page length, then skip perforation

// The outgoing log in the log byte (the low byte of its word).
void outgoing_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    set_cell_index(cell, static_cast<int>(outgoing_log(static_cast<std::uint8_t>(v.words[0]))));
}
void outgoing_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    const auto index = cell_index(std::span<const char>(text.data(), text.size()));
    const auto value = index <= static_cast<int>(OutgoingLog::off) ? static_cast<OutgoingLog>(index)
                                                                   : OutgoingLog::off;
    const std::uint8_t log = with_outgoing_log(static_cast<std::uint8_t>(v.words[0]), value);
    v.words.set(0, static_cast<std::uint16_t>((v.words[0] & 0xFF00) | log));
}
constexpr TextCodec kOutgoingLog{1, outgoing_to_cell, outgoing_from_cell};

// Word lengths 7 and 8 bits are stored as 1 and 2; another value (0, 3) names no length: it
// shows blank and stays until an option is chosen.
constexpr std::array<std::uint16_t, 2> kWordLengths = {kWordLengthOffset, kWordLengthOffset + 1};

constexpr std::array kModemNumber = {bind::text(
    0, at_offset(floating_number_offset(FloatingPosition::modem)), text_codec::ext_number)};
constexpr std::array kModemType = {bind::option(0, at_offset(kOptionWord), 0x1, kModemTypeBit)};

// A setting of both ports' words: Port-1 in column 0, Port-2 in column 1.
constexpr auto port_setting(std::uint16_t mask, unsigned shift, OptionMap options = {}) {
    return std::array{
        bind::option(0, at_offset(kPortWords), mask, shift, options),
        bind::option(1, at_offset(kPortWords + kPortStride), mask, shift, options),
    };
}
constexpr auto kParity = port_setting(0x7, 0);
constexpr auto kLineEnd = port_setting(0x1, 3);
constexpr auto kWordLength = port_setting(0x3, 4, {kWordLengths, kNoOption});
constexpr auto kStopBits = port_setting(0x1, 6);
constexpr auto kBaudRate = port_setting(0x7, 8);

constexpr std::array kDurationOut = {bind::text(0, at_offset(kLogWord), kOutgoingLog)};
constexpr std::array kDurationIn = {bind::option(0, at_offset(kLogWord), 0x1, 0)};
constexpr std::array kPageLength = {bind::number(0, at_offset(kFormatWord), 0xFF, 0, 0)};
constexpr std::array kSkipPerforation = {bind::number(0, at_offset(kFormatWord), 0xFF, 8, 2)};

constexpr int row_of(int field) {
    return field / aux_ports_layout::fields_per_line;
}
constexpr int row_of(AdminField f) {
    return row_of(admin_field(f));
}
constexpr int row_of(PortSetting s) {
    return row_of(port_field(s, 0));
}

constexpr std::array<SettingRow, layout::lines> kRows = {{
    {row_of(AdminField::modem_number), 0, kModemNumber},
    {row_of(AdminField::modem_type), 0, kModemType},
    {row_of(PortSetting::parity), 0, kParity},
    {row_of(PortSetting::line_end), 0, kLineEnd},
    {row_of(PortSetting::word_length), 0, kWordLength},
    {row_of(PortSetting::stop_bits), 0, kStopBits},
    {row_of(PortSetting::baud_rate), 0, kBaudRate},
    {row_of(AdminField::duration_out), 0, kDurationOut},
    {row_of(AdminField::duration_in), 0, kDurationIn},
    {row_of(AdminField::page_length), 0, kPageLength},
    {row_of(AdminField::skip_perforation), 0, kSkipPerforation},
}};

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_setting_rows(kRows, image, cells, administration_shape, page);
}

// Both ports' words are stored, also a port the configuration dashes (its cells keep what
// was filled).
void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_setting_rows(kRows, image, cells, administration_shape, page);
}

int index_at(TextCells& cells, PortSetting setting, int port) {
    return cell_index(cells[static_cast<std::size_t>(port_field(setting, port))]);
}

// Why a port's format may not be stored (serial_format_allowed), or nothing.
std::optional<Reason> port_format_fault(TextCells& cells, int port) {
    const auto parity = static_cast<PortParity>(index_at(cells, PortSetting::parity, port));
    const auto length =
        static_cast<PortWordLength>(index_at(cells, PortSetting::word_length, port));
    const auto stop = static_cast<PortStopBits>(index_at(cells, PortSetting::stop_bits, port));
    if (serial_format_allowed(parity, length, stop)) return std::nullopt;
    return parity == PortParity::space ? Reason::port_space_parity : Reason::port_mark_parity_stop;
}

// The page format's fault as the reasons say it, the limits from smdr_format_fault's rule.
Refusal page_format_refusal(SmdrField field, long page_length) {
    if (field == SmdrField::skip_perforation)
        return refuse(admin_field(AdminField::skip_perforation), Reason::skip_too_long,
                      kSmdrSkipLimit);
    const int at = admin_field(AdminField::page_length);
    if (page_length < kSmdrShortestPage)
        return refuse(at, Reason::page_length_short, kSmdrShortestPage);
    return refuse(at, Reason::page_too_short_for_skip, kSmdrLeastPrinted);
}

// The modem's number, then each port the configuration shows (Port-1 before Port-2; the
// fault on its parity), then the page format.
CheckResult check_page(const SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    const auto modem = static_cast<std::size_t>(admin_field(AdminField::modem_number));
    if (const auto fault = floating_number_refusal(image, FloatingPosition::modem, cells[modem]))
        return refuse(static_cast<int>(modem), *fault);
    for (int port = 0; port < layout::ports; ++port) {
        if (!covers(image.configuration(), static_cast<Unit>(port))) continue;
        if (const auto reason = port_format_fault(cells, port))
            return refuse(port_field(PortSetting::parity, port), *reason);
    }
    const auto text_of = [&cells](AdminField f) {
        return cells.text(static_cast<std::size_t>(admin_field(f)));
    };
    // Read as the number bindings store them.
    const long page_length = decimal_value(text_of(AdminField::page_length));
    const auto fault =
        smdr_format_fault(page_length, decimal_value(text_of(AdminField::skip_perforation)));
    if (!fault) return std::nullopt;
    return page_format_refusal(*fault, page_length);
}

// The modem's settings by their labels, each port's by its heading and the line's label, the
// SMDR settings under their heading.
constexpr auto kFieldNames = [] {
    constexpr std::array<std::string_view, 5> port_settings = {"Parity", "NL Code", "Word Length",
                                                               "Stop Bit", "Baud Rate"};
    std::array<FieldName, administration_shape.field_count()> names{};
    const auto at = [&](int field) -> FieldName& { return names[static_cast<std::size_t>(field)]; };
    at(admin_field(AdminField::modem_number)) = name::setting("MODEM EXT No.");
    at(admin_field(AdminField::modem_type)) = name::setting("MODEM TYPE");
    for (int port = 0; port < layout::ports; ++port)
        for (std::size_t s = 0; s < port_settings.size(); ++s)
            at(port_field(static_cast<PortSetting>(s), port)) =
                name::of(name::numbered("Port-", port + 1, NameNumber::joined),
                         name::label(port_settings[s]));
    at(admin_field(AdminField::duration_out)) = name::of("SMDR", "Duration Log (Out Going)");
    at(admin_field(AdminField::duration_in)) = name::of("SMDR", "Duration Log (In Coming)");
    at(admin_field(AdminField::page_length)) = name::of("SMDR", "Format-Page Length");
    at(admin_field(AdminField::skip_perforation)) = name::of("SMDR", "Format-Skip Perforation");
    return names;
}();

}  // namespace

constexpr BlockId kLoadList[] = {0x03, 0x04, 0x08, 0x14, 0x15, 0x41};
constexpr BlockId kSaveList[] = {0x04, 0x14, 0x15, 0x41};

constexpr ScreenModule administration_module = screen_module({
    .screen = administration_screen,
    .shape = administration_shape,
    .blocks = {.load = kLoadList, .save = kSaveList},
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
