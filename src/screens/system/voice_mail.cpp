// SPDX-License-Identifier: MIT
// Voice Mail: the status tones and the commands, without a check.
#include "screens/system/voice_mail.h"

#include <array>
#include <string_view>

#include "forms/tables/voice_mail.h"
#include "screens/column_bindings.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = voice_mail_layout;

constexpr int kToneBlock = 0x27;     // record i: status tone i + 1
constexpr int kCommandBlock = 0x28;  // record j: command j + 1

// Rows 0-9: a packed digit word each, at most three digits.
constexpr std::array<ColumnBinding, 1> kTones = {
    bind::text(0, record_of_line(kToneBlock), packed_digits(1, kDialDigits, layout::tone_width)),
};
// Rows 10-13: a counted digit record of five words each, code 13 read as H (home position).
constexpr std::array<ColumnBinding, 1> kCommands = {
    bind::text(0, record_of_line(kCommandBlock),
               counted_record(5, kVoiceMailDigits, layout::command_width)),
};

BoundRows tone_rows(TextCells& cells, PageRef page) {
    return {cells, layout::status_tones, layout::fields_per_line, 0, page.unit};
}
BoundRows command_rows(TextCells& cells, PageRef page) {
    return {cells, layout::commands, layout::fields_per_line, 0, page.unit, layout::status_tones};
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_rows(kTones, image, tone_rows(cells, page));
    fill_rows(kCommands, image, command_rows(cells, page));
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_rows(kTones, image, tone_rows(cells, page));
    store_rows(kCommands, image, command_rows(cells, page));
}

// Each field by its label, under the heading of its group.
constexpr std::array<FieldName, layout::lines> kFieldNames = {
    name::of("Extension Status", "Ringback Tone"),
    name::of("Extension Status", "Busy Tone"),
    name::of("Extension Status", "Reorder Tone"),
    name::of("Extension Status", "DND Tone"),
    name::of("Extension Status", "Extension Answer"),
    name::of("Extension Status", "Extension Disconnect"),
    name::of("Extension Status", "Confirmation Tone"),
    name::of("Extension Status", "FWD to VM Ringback Tone"),
    name::of("Extension Status", "FWD to VM Busy Tone"),
    name::of("Extension Status", "FWD to Extension Ringback Tone"),
    name::of("Voice Mail Command", "Leave Message"),
    name::of("Voice Mail Command", "Get Message"),
    name::of("Voice Mail Command", "AA Service"),
    name::of("Voice Mail Command", "VM Service"),
};

}  // namespace

constexpr BlockId kBlocks[] = {0x27, 0x28};

constexpr ScreenModule voice_mail_module = screen_module({
    .screen = voice_mail_screen,
    .shape = voice_mail_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .fill_page = fill_page,
    .store_page = store_page,
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
