// SPDX-License-Identifier: MIT
// Why a screen's check refused a page: the field at fault and one reason of a single table,
// with room for the numbers and short texts a reason names ("CO line 5 already has an S-CO
// key (CO13)"). A refusal needs no screen: the display shows it on row 24 after "Input error",
// e7700ctl after the field's name ("CO Line Setting, CO line 14, TRG: Input error: ...").
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace e7700 {

// One entry each of the reasons table (check_reasons.cpp), where "{}" in a text stands for
// the refusal's arguments in turn.
enum class Reason : std::uint8_t {
    // Trunk and extension groups
    trunk_group_range,
    ext_group_range,
    // Destinations ("1/" and a number)
    destination_without_number,
    destination_unknown,
    intercept_to_modem,
    // Extension numbers and the floating numbers of the devices
    ext_number_short,
    ext_number_no_block,
    ext_number_clashes_jack,
    ext_number_clashes_device,
    number_of_jack,
    number_of_device,
    same_number_as,
    // Classes of service, levels, values
    class_of_service_range,
    trs_level_range,
    value_range,
    // Keys
    key_kind_undefined,
    key_tone_range,
    key_co_line_range,
    key_needs_extension,
    key_extension_unknown,
    s_co_repeated,
    dss_repeated,
    secret_marks_odd,
    one_touch_pool_full,
    mailbox_pool_full,
    copy_target_pool_full,
    // DSS consoles' jacks
    dss_jacks_both_or_neither,
    dss_jacks_of_unit,
    dss_jack_one,
    dss_jacks_same,
    dss_jack_of_manager,
    dss_jack_of_console,
    // Times
    hour_range,
    minute_range,
    times_out_of_order,
    // Texts and other single settings
    message_places,
    password_length,
    jack_range,
    manager_on_dss_jack,
    user_code_digits,
    user_code_same,
    recording_times_too_long,
    port_space_parity,
    port_mark_parity_stop,
    page_length_short,
    skip_too_long,
    page_too_short_for_skip,
    remove_blank,
    // ARS routing plans
    route_trg_blank,
    route_mod_blank,
    route_trg_without_mod,
    route_mod_without_trg,
    route_after_gap,
    // Flexible Numbering
    numbers_hide,
    ext_block_in_use,
    // The driver's own
    no_memory_to_check,
    pbx_refused,
};

// A number or a short text that a reason names.
struct ReasonArg {
    static constexpr std::size_t kMaxText = 16;

    constexpr ReasonArg() = default;
    // A number is written in decimal, a text is cut to kMaxText characters.
    template <std::integral T>
    ReasonArg(T number) : ReasonArg(static_cast<long long>(number), 0) {}
    ReasonArg(std::string_view text);
    ReasonArg(const char* text) : ReasonArg(std::string_view(text)) {}
    ReasonArg(const std::string& text) : ReasonArg(std::string_view(text)) {}

    std::string_view text() const { return {chars.data(), length}; }
    bool operator==(const ReasonArg& other) const { return text() == other.text(); }

    std::array<char, kMaxText> chars{};
    std::size_t length = 0;

  private:
    ReasonArg(long long number, int);
};

// A check's refusal: the field of the page at fault (the cursor goes there), the reason and
// what it names.
struct Refusal {
    int field = 0;
    Reason reason = Reason::value_range;
    std::array<ReasonArg, 2> args{};

    bool operator==(const Refusal&) const = default;
};

// What a check found: nothing, or the first field that may not be stored and why.
using CheckResult = std::optional<Refusal>;

// The field of a refusal, or nothing.
inline std::optional<int> refused_field(const CheckResult& result) {
    if (!result) return std::nullopt;
    return result->field;
}

// A reason without its field, for a rule that knows why but not where (a key's, a number's).
struct Fault {
    Reason reason;
    std::array<ReasonArg, 2> args{};
    bool operator==(const Fault&) const = default;
};

inline Refusal refuse(int field, Reason reason, ReasonArg first = {}, ReasonArg second = {}) {
    return {field, reason, {first, second}};
}
inline Refusal refuse(int field, const Fault& fault) {
    return {field, fault.reason, fault.args};
}

// The reason's text with its arguments: "CO line 5 already has an S-CO key (CO13)".
std::string reason_text(Reason reason, const std::array<ReasonArg, 2>& args = {});
std::string reason_text(const Refusal& refusal);
// What the display's row 24 shows and e7700ctl prints after the field's name:
// "Input error: " and the reason.
std::string refusal_text(const Refusal& refusal);

// Every reason once, in the table's order (for tests and tools that list them).
std::size_t reason_count();
Reason reason_at(std::size_t index);

}  // namespace e7700
