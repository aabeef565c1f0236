// Flexible Numbering (17): the leading digits of the 16 extension blocks and the access codes
// of features 17-53, in three columns of 20 rows (rows 4-23). The grid is read row by row:
// field 3r + c holds feature 20c + r + 1; the last seven cells of the third column (features
// 54-60, which do not exist) are hidden.
#pragma once

#include <optional>

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace flexible_numbering_layout {
inline constexpr int lines = 20;
inline constexpr int fields_per_line = 3;
inline constexpr int features = 53;
inline constexpr int extension_blocks = 16;  // features 1-16: leading digits
inline constexpr int block_digits = 2;       // typed digits of an extension block
inline constexpr int code_digits = 3;        // typed digits of a feature code
inline constexpr int cell_stride = 4;
}  // namespace flexible_numbering_layout

// The feature (1-53) of a field, or nothing for a hidden field.
constexpr std::optional<int> flexible_numbering_feature(int field) {
    namespace layout = flexible_numbering_layout;
    const int feature =
        (field % layout::fields_per_line) * layout::lines + field / layout::fields_per_line + 1;
    if (field < 0 || feature > layout::features) return std::nullopt;
    return feature;
}

// The field of a feature (1-53).
constexpr int flexible_numbering_field(int feature) {
    namespace layout = flexible_numbering_layout;
    return ((feature - 1) % layout::lines) * layout::fields_per_line +
           (feature - 1) / layout::lines;
}

inline constexpr ScreenShape flexible_numbering_shape = {
    .number = screen_number::flexible_numbering,
    .key_set = key_set_id::form,
    .cell_stride = flexible_numbering_layout::cell_stride,
    .lines = flexible_numbering_layout::lines,
    .fields_per_line = flexible_numbering_layout::fields_per_line,
};

extern const ScreenDef flexible_numbering_screen;

}  // namespace e7700
