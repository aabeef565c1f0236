// SPDX-License-Identifier: MIT
#include "screens/number_checks.h"

#include <array>
#include <cstdio>

#include "sysdata/codecs.h"

namespace e7700 {
namespace {

// Turns the results of the number checks and lookups into refusals: a reason plus the texts its
// message needs, or nothing when the number may stand. Numbers go into a message through
// shown_text and ports through port_label, so a fault names the other holder as a jack and port or
// as a device. The functions only read the image.
constexpr std::size_t kModemPosition = static_cast<std::size_t>(FloatingPosition::modem);

std::string shown_number(const SystemDataImage& image, std::uint16_t word) {
    std::array<char, kExtNumberWidth> text{};
    ext_number_to_text(image, word, text);
    return shown_text(std::string_view(text.data(), text.size()));
}

}  // namespace

// Cuts the cell at its first zero byte, then drops the blanks at both ends; blanks inside stay,
// and a cell of blanks alone gives an empty string.
std::string shown_text(std::string_view cell) {
    cell = until_nul(cell);
    const auto first = cell.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(cell.substr(first, cell.find_last_not_of(' ') - first + 1));
}

// Two ports make a jack, both counted from 1: port 0 gives "01-1", port 17 gives "09-2". The
// remainder by 100 keeps the jack to two digits, so the text fits the buffer.
std::string port_label(std::size_t port) {
    char text[8];
    std::snprintf(text, sizeof text, "%02zu-%zu", (port / 2 + 1) % 100, port % 2 + 1);
    return text;
}

std::optional<Fault> ext_number_form_fault(const SystemDataImage& image, std::string_view text) {
    switch (ext_number_fault(image, text)) {
        case ExtNumberFault::too_short:
            return Fault{Reason::ext_number_short};
        case ExtNumberFault::no_block:
            return Fault{Reason::ext_number_no_block,
                         {shown_text(text.substr(0, kExtNumberWidth))}};
        case ExtNumberFault::none:
            break;
    }
    return std::nullopt;
}

// The image must already hold the new number at this port, as the number compared is the stored
// one, not a cell's text.
std::optional<Fault> ext_number_clash_fault(const SystemDataImage& image, std::size_t port) {
    const auto clash = ext_number_clash(image, port);
    if (!clash) return std::nullopt;
    const std::string other = shown_number(image, clash->word);
    // The index counts floating devices or ports depending on this flag, so it must be tested
    // before the index is named.
    if (clash->floating)
        return Fault{Reason::ext_number_clashes_device,
                     {other, floating_device_name(clash->index)}};
    return Fault{Reason::ext_number_clashes_jack, {other, port_label(clash->index)}};
}

std::optional<Fault> floating_number_refusal(const SystemDataImage& image,
                                             FloatingPosition position, std::span<char> cell) {
    using Kind = FloatingFault::Kind;
    const FloatingFault fault = floating_number_fault(image, position, cell);
    // Built after the check, so the message shows the cell as the check left it.
    const std::string number =
        shown_text(std::string_view(cell.data(), std::min(cell.size(), kExtNumberWidth)));
    switch (fault.kind) {
        case Kind::none:
            return std::nullopt;
        case Kind::too_short:
            return Fault{Reason::ext_number_short};
        case Kind::no_block:
            return Fault{Reason::ext_number_no_block, {number}};
        case Kind::station_number:
            return Fault{Reason::number_of_jack, {number, port_label(fault.index)}};
        case Kind::floating_number:
            break;
    }
    return Fault{Reason::number_of_device, {number, floating_device_name(fault.index)}};
}

std::optional<Fault> destination_fault(const SystemDataImage& image, std::string_view text,
                                       DestinationUse use) {
    text = until_nul(text);
    // Only a destination whose first character is "1" carries a number to check; others pass.
    if (text.empty() || text[0] != '1') return std::nullopt;
    // The number starts at position 2: "1/205" gives "205". The size test keeps substr from
    // throwing on a lone "1".
    const std::string_view number = text.size() > 2 ? text.substr(2) : std::string_view{};
    if (is_blank(number)) return Fault{Reason::destination_without_number};
    if (find_port_by_ext_number(image, number)) return std::nullopt;
    const auto floating = find_floating_number(image, number);
    if (!floating) return Fault{Reason::destination_unknown, {shown_text(number)}};
    // The modem's number exists, but is refused as an intercept destination only.
    if (use == DestinationUse::intercept && floating->position == kModemPosition)
        return Fault{Reason::intercept_to_modem, {shown_text(number)}};
    return std::nullopt;
}

}  // namespace e7700
