// SPDX-License-Identifier: MIT
// Voice Mail layout: "Extension Status" at column 15 of row 4 with its ten labels at column 18
// of rows 6-15, "Voice Mail Command" at column 15 of row 17 with its four labels at column 18
// of rows 19-22; every field at column 50. Help page 20: item 1 the status tones, 2 the
// commands.
#include "forms/tables/voice_mail.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"

namespace e7700 {
namespace {

namespace layout = voice_mail_layout;

constexpr int kFieldColumn = 50;
constexpr int kFirstToneRow = 6;
constexpr int kFirstCommandRow = 19;

constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines> f{};
    for (int i = 0; i < layout::status_tones; ++i)
        f[static_cast<std::size_t>(i)] = field::bracketed(
            kFieldColumn, kFirstToneRow + i, layout::tone_width, charset::dial_with_pause,
            prompt::numeric, {screen_number::voice_mail, 1});
    for (int j = 0; j < layout::commands; ++j)
        f[static_cast<std::size_t>(layout::status_tones + j)] = field::bracketed(
            kFieldColumn, kFirstCommandRow + j, layout::command_width,
            j < layout::commands_with_home ? charset::voice_mail_dial : charset::dial_with_pause,
            prompt::numeric, {screen_number::voice_mail, 2});
    return f;
}();

constexpr std::array kItems = {
    item::text(1, 1, "Voice Mail"),
    item::text(15, 4, "Extension Status"),
    item::text(18, 6, "Ringback Tone"),
    item::text(18, 7, "Busy Tone"),
    item::text(18, 8, "Reorder Tone"),
    item::text(18, 9, "DND Tone"),
    item::text(18, 10, "Extension Answer"),
    item::text(18, 11, "Extension Disconnect"),
    item::text(18, 12, "Confirmation Tone"),
    item::text(18, 13, "FWD to VM Ringback Tone"),
    item::text(18, 14, "FWD to VM Busy Tone"),
    item::text(18, 15, "FWD to Extension Ringback Tone"),
    item::text(15, 17, "Voice Mail Command"),
    item::text(18, 19, "Leave Message"),
    item::text(18, 20, "Get Message"),
    item::text(18, 21, "AA Service"),
    item::text(18, 22, "VM Service"),
    item::fields(),
};

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef voice_mail_screen = field::screen(voice_mail_shape, kItems, kFields);

}  // namespace e7700
