// SPDX-License-Identifier: MIT
// The reasons table: every reason a check of a screen gives, in the enum's order. A text stays
// short enough that "Input error: " and it, with its arguments, fit row 24.
#include "screens/check_reasons.h"

#include <algorithm>
#include <cstdio>

#include "console/messages.h"

namespace e7700 {
namespace {

// Turns a reason code and up to two arguments into the text a person reads. The table is indexed
// by the enum's value, and a check at compile time keeps the two in step, so reason_text() needs
// no search. ReasonArg holds an argument as text cut to a fixed length, whether it came as a
// number or a string. refusal_text() goes one step further and passes the finished reason to
// error_with_reason() under the input error code.
struct ReasonEntry {
    Reason reason;
    std::string_view text;
};

// A new entry goes at the place its reason has in the enum; the array's size follows by itself.
// The {} marks take the arguments from left to right, and an entry can use two at most, as
// reason_text() is given no more. Other characters, the % sign included, are copied as they stand,
// since no text here is a printf format.
constexpr std::array kReasons = {
    ReasonEntry{Reason::trunk_group_range, "trunk group must be 1-8"},
    ReasonEntry{Reason::ext_group_range, "extension group must be 1-8"},
    ReasonEntry{Reason::destination_without_number, "no extension number after 1/"},
    ReasonEntry{Reason::destination_unknown, "no station or device has number {}"},
    ReasonEntry{Reason::intercept_to_modem, "{} is the MODEM's number: it cannot answer a call"},
    ReasonEntry{Reason::ext_number_short, "an extension number needs 2 digits or more"},
    ReasonEntry{Reason::ext_number_no_block, "{} fits no extension block of Flexible Numbering"},
    ReasonEntry{Reason::ext_number_clashes_jack, "clashes with {} of jack {}"},
    ReasonEntry{Reason::ext_number_clashes_device, "clashes with {} of {}"},
    ReasonEntry{Reason::number_of_jack, "{} is the number of jack {}"},
    ReasonEntry{Reason::number_of_device, "{} is the number of {}"},
    ReasonEntry{Reason::same_number_as, "same number as {}"},
    ReasonEntry{Reason::class_of_service_range, "class of service must be 1-8"},
    ReasonEntry{Reason::trs_level_range, "TRS level must be 1-8"},
    ReasonEntry{Reason::value_range, "value must be {}-{}"},
    ReasonEntry{Reason::key_kind_undefined, "key of an undefined kind"},
    ReasonEntry{Reason::key_tone_range, "tone must be 1-8"},
    ReasonEntry{Reason::key_co_line_range, "CO line must be 1-24"},
    ReasonEntry{Reason::key_needs_extension, "the key needs an extension number"},
    ReasonEntry{Reason::key_extension_unknown, "no station has extension number {}"},
    ReasonEntry{Reason::s_co_repeated, "CO line {} already has an S-CO key ({})"},
    ReasonEntry{Reason::dss_repeated, "extension {} already has a DSS key ({})"},
    ReasonEntry{Reason::secret_marks_odd, "odd number of S marks: they come in pairs"},
    ReasonEntry{Reason::one_touch_pool_full, "one-touch number pool is full"},
    ReasonEntry{Reason::mailbox_pool_full, "number pool is full: no room for the mailbox ID"},
    ReasonEntry{Reason::copy_target_pool_full, "one-touch number pool is full for {} {}"},
    ReasonEntry{Reason::dss_jacks_both_or_neither, "give both jacks or neither"},
    ReasonEntry{Reason::dss_jacks_of_unit, "this console's jacks are {}-{}"},
    ReasonEntry{Reason::dss_jack_one, "jack 1 cannot be a DSS jack"},
    ReasonEntry{Reason::dss_jacks_same, "DSS jack and pair jack are the same"},
    ReasonEntry{Reason::dss_jack_of_manager, "jack {} is the Manager's jack"},
    ReasonEntry{Reason::dss_jack_of_console, "jack {} is the DSS jack of DSS console {}"},
    ReasonEntry{Reason::hour_range, "hour must be 1-12"},
    ReasonEntry{Reason::minute_range, "minutes must be 00-59"},
    ReasonEntry{Reason::times_out_of_order, "must come before {}: the times follow the day"},
    ReasonEntry{Reason::message_places, "at most {} % places in a message"},
    ReasonEntry{Reason::password_length, "password needs {}-{} digits"},
    ReasonEntry{Reason::jack_range, "jack must be 1-{}"},
    ReasonEntry{Reason::manager_on_dss_jack, "jack {} is a DSS console's jack"},
    ReasonEntry{Reason::user_code_digits, "user code needs {} digits"},
    ReasonEntry{Reason::user_code_same, "same code as user {}"},
    ReasonEntry{Reason::recording_times_too_long,
                "recording times add up to more than the memory holds"},
    ReasonEntry{Reason::port_space_parity, "8-bit words cannot have space parity"},
    ReasonEntry{Reason::port_mark_parity_stop, "8-bit words with mark parity need 1 stop bit"},
    ReasonEntry{Reason::page_length_short, "page length must be {} or more"},
    ReasonEntry{Reason::skip_too_long, "skip must be less than {}"},
    ReasonEntry{Reason::page_too_short_for_skip, "page length must exceed the skip by {} or more"},
    ReasonEntry{Reason::remove_blank, "Remove is blank"},
    ReasonEntry{Reason::route_trg_blank, "TRG is blank (- when not in use)"},
    ReasonEntry{Reason::route_mod_blank, "Mod is blank (- when not in use)"},
    ReasonEntry{Reason::route_trg_without_mod, "a TRG in use needs its Mod"},
    ReasonEntry{Reason::route_mod_without_trg, "a Mod in use needs its TRG"},
    ReasonEntry{Reason::route_after_gap, "priority {} before it is not in use"},
    ReasonEntry{Reason::numbers_hide, "clashes with {} of feature {}: one begins the other"},
    ReasonEntry{Reason::ext_block_in_use, "extension numbers are built on this block"},
    ReasonEntry{Reason::no_memory_to_check, "not enough memory to check the page"},
    ReasonEntry{Reason::pbx_refused, "the PBX did not take it"},
};

// Compares each entry's reason with its index. If the first two entries were swapped, index 0
// would hold the reason with value 1, the result would be false and the build would stop.
consteval bool in_enum_order() {
    for (std::size_t i = 0; i < kReasons.size(); ++i)
        if (static_cast<std::size_t>(kReasons[i].reason) != i) return false;
    return true;
}
static_assert(in_enum_order(), "the reasons table holds every reason once, in the enum's order");

}  // namespace

ReasonArg::ReasonArg(long long number, int) {
    // Room for the longest value: -9223372036854775808 has 20 characters, and the terminator makes
    // 21.
    char text[24];
    // snprintf returns a negative number on failure; the max() below turns that into an empty
    // text, where the bare cast would give a huge length.
    const int n = std::snprintf(text, sizeof text, "%lld", number);
    *this = ReasonArg(std::string_view(text, static_cast<std::size_t>(std::max(n, 0))));
}

ReasonArg::ReasonArg(std::string_view text) {
    // A text longer than kMaxText is cut without notice, so a long name may appear shortened in
    // the message.
    length = std::min(text.size(), kMaxText);
    std::copy_n(text.begin(), length, chars.begin());
}

// Copies the text character by character and puts the next argument in place of each {}. With
// value_range and the arguments 1 and 8, "value must be {}-{}" comes out as "value must be 1-8".
std::string reason_text(Reason reason, const std::array<ReasonArg, 2>& args) {
    const auto i = static_cast<std::size_t>(reason);
    // A value outside the table, possible through a cast, gives an empty text instead of a read
    // past the end.
    if (i >= kReasons.size()) return {};
    const std::string_view text = kReasons[i].text;
    std::string out;
    std::size_t next_arg = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // At the last character substr() yields just that one, so the comparison fails there and
        // nothing beyond the text is read.
        if (text.substr(at, 2) == "{}") {
            // A mark with no argument left disappears from the text; an argument with no mark is
            // ignored.
            if (next_arg < args.size()) out += args[next_arg++].text();
            // Skips the opening brace, and the loop's own step then skips the closing one.
            ++at;
            continue;
        }
        out += text[at];
    }
    return out;
}

std::string reason_text(const Refusal& refusal) {
    return reason_text(refusal.reason, refusal.args);
}

std::string refusal_text(const Refusal& refusal) {
    return error_with_reason(ErrorCode::input_error, reason_text(refusal));
}

// Together with reason_at() this lets a caller go through the whole table, from index 0 to
// reason_count() - 1.
std::size_t reason_count() {
    return kReasons.size();
}

Reason reason_at(std::size_t index) {
    // An index past the end gives the last reason. The subtraction cannot wrap, because the table
    // is a constant with entries in it.
    return kReasons[std::min(index, kReasons.size() - 1)].reason;
}

}  // namespace e7700
