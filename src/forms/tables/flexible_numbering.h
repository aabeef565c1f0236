// SPDX-License-Identifier: MIT
// Flexible Numbering (17): the leading digits of the 16 extension blocks and the access codes
// of features 17-53, in three columns of 20 rows (rows 4-23). The grid is read row by row:
// field 3r + c holds feature 20c + r + 1; the last seven cells of the third column (features
// 54-60, which do not exist) are hidden.
#pragma once

#include <array>
#include <optional>
#include <string_view>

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

// The features' labels as the screen writes them, feature 1 first.
inline constexpr std::array<std::string_view, flexible_numbering_layout::features>
    flexible_numbering_labels = {
        "01(1-EXT BLK) =>", "02(2-EXT BLK) =>", "03(3-EXT BLK) =>", "04(4-EXT BLK) =>",
        "05(5-EXT BLK) =>", "06(6-EXT BLK) =>", "07(7-EXT BLK) =>", "08(8-EXT BLK) =>",
        "09(9-EXT BLK) =>", "10(10-EXT BLK)=>", "11(11-EXT BLK)=>", "12(12-EXT BLK)=>",
        "13(13-EXT BLK)=>", "14(14-EXT BLK)=>", "15(15-EXT BLK)=>", "16(16-EXT BLK)=>",
        "17(Oper Call)=>",  "18(Locl Call)=>",  "19(TRG Call )=>",  "20(Speed SYS)=>",
        "21(Speed STA)=>",  "22(Speed PRG)=>",  "23(Door Call)=>",  "24(Extr Page)=>",
        "25(E-Pag Ans)=>",  "26(STA Page )=>",  "27(S-Pag Ans)=>",  "28(CO Pick  )=>",
        "29(GRP Pick )=>",  "30(Call Pick)=>",  "31(Hold     )=>",  "32(H-Ret STA)=>",
        "33(H-Ret TRK)=>",  "34(Redial   )=>",  "35(Call Park)=>",  "36(ACCT Code)=>",
        "37(Door Open)=>",  "38(E-Feature)=>",  "39(STA Clear)=>",  "40(MSG Wait )=>",
        "41(OGM P/Rec)=>",  "42(FWD/DND  )=>",  "43(Pick Deny)=>",  "44(Data Line)=>",
        "45(Call Wait)=>",  "46(Over Deny)=>",  "47(Pickup DL)=>",  "48(Absnt MSG)=>",
        "49(T-Remindr)=>",  "50(STA Lock )=>",  "51(Night Mod)=>",  "52(Para Mode)=>",
        "53(Extr BGM )=>",
};

inline constexpr ScreenShape flexible_numbering_shape = {
    .number = screen_number::flexible_numbering,
    .key_set = key_set_id::form,
    .cell_stride = flexible_numbering_layout::cell_stride,
    .lines = flexible_numbering_layout::lines,
    .fields_per_line = flexible_numbering_layout::fields_per_line,
};

extern const ScreenDef flexible_numbering_screen;

}  // namespace e7700
