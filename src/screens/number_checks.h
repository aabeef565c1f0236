// SPDX-License-Identifier: MIT
// The number rules several screens' checks share, with the reasons of their refusals: an
// extension number's own form, a port's number clashing with another, the floating number
// rule of the devices' numbers and the destinations ("1/" and a number).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screens/check_reasons.h"
#include "sysdata/floating_numbers.h"
#include "sysdata/image.h"

namespace e7700 {

// The number of a cell as a reason names it: its characters up to the terminator, blanks
// around them removed.
std::string shown_text(std::string_view cell);

// The jack and port of a port index as the station screens label them: "05-1".
std::string port_label(std::size_t port);

// Why an extension number may not be stored by its own form (too short, on no extension
// block), or nothing.
std::optional<Fault> ext_number_form_fault(const SystemDataImage& image, std::string_view text);

// The first other number that port `port`'s number clashes with in the image, as a reason.
std::optional<Fault> ext_number_clash_fault(const SystemDataImage& image, std::size_t port);

// The floating number rule (floating_number_accepted, the cell rewritten as it does) with its
// reason, or nothing when the number is accepted.
std::optional<Fault> floating_number_refusal(const SystemDataImage& image,
                                             FloatingPosition position, std::span<char> cell);

// A destination cell: "0/..." always passes; "1/" needs a number that a port or a floating
// number has, and an intercept may not go to the MODEM (it cannot answer the call).
enum class DestinationUse { dil, intercept };
std::optional<Fault> destination_fault(const SystemDataImage& image, std::string_view text,
                                       DestinationUse use);

}  // namespace e7700
