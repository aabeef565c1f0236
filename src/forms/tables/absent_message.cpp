// SPDX-License-Identifier: MIT
// Absent Message layout: "MSGN     Message" at column 28 of row 6, the message numbers "1-" to
// "9-" at column 30 and the messages at column 33 of rows 8-16. Help page 16, item 1.
#include "forms/tables/absent_message.h"

#include <array>
#include <string_view>

#include "forms/grid.h"
#include "forms/tables/field_builders.h"

namespace e7700 {
namespace {

namespace layout = absent_message_layout;

constexpr int kFirstRow = 8;

constexpr std::array<FieldDef, 1> kLine = {
    field::bracketed(33, kFirstRow, layout::message_width, charset::comment, prompt::alphanumeric,
                     {screen_number::absent_message, 1}),
};

constexpr auto kFields = grid_fields<layout::lines, layout::fields_per_line>(kLine, 1);

constexpr std::array kItems = {
    item::text(1, 1, "Absent Message"),
    item::text(28, 6, "MSGN     Message"),
    item::text(30, 8, "1-"),
    item::text(30, 9, "2-"),
    item::text(30, 10, "3-"),
    item::text(30, 11, "4-"),
    item::text(30, 12, "5-"),
    item::text(30, 13, "6-"),
    item::text(30, 14, "7-"),
    item::text(30, 15, "8-"),
    item::text(30, 16, "9-"),
    item::fields(),
};

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef absent_message_screen = field::screen(absent_message_shape, kItems, kFields);

}  // namespace e7700
