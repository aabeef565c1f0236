// Flexible Numbering layout: three columns headed "No (Feature)    Dial" at columns 7, 31 and 55
// of row 3, the feature labels below them on rows 4-23 and the dial fields at columns 24
// (extension blocks, two digits), 23 (features 17-20), 47 and 71 (three characters). Help page
// 17, item 1.
#include "forms/tables/system_flexible_numbering.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"

namespace e7700 {
namespace {

namespace layout = flexible_numbering_layout;

constexpr int kFirstRow = 4;
constexpr std::array<int, layout::fields_per_line> kLabelColumns = {7, 31, 55};
constexpr field::Help kHelp{screen_number::flexible_numbering, 1};

using std::string_view_literals::operator""sv;

constexpr std::array<std::string_view, layout::features> kLabels = {
    "01(1-EXT BLK) =>"sv, "02(2-EXT BLK) =>"sv, "03(3-EXT BLK) =>"sv, "04(4-EXT BLK) =>"sv,
    "05(5-EXT BLK) =>"sv, "06(6-EXT BLK) =>"sv, "07(7-EXT BLK) =>"sv, "08(8-EXT BLK) =>"sv,
    "09(9-EXT BLK) =>"sv, "10(10-EXT BLK)=>"sv, "11(11-EXT BLK)=>"sv, "12(12-EXT BLK)=>"sv,
    "13(13-EXT BLK)=>"sv, "14(14-EXT BLK)=>"sv, "15(15-EXT BLK)=>"sv, "16(16-EXT BLK)=>"sv,
    "17(Oper Call)=>"sv,  "18(Locl Call)=>"sv,  "19(TRG Call )=>"sv,  "20(Speed SYS)=>"sv,
    "21(Speed STA)=>"sv,  "22(Speed PRG)=>"sv,  "23(Door Call)=>"sv,  "24(Extr Page)=>"sv,
    "25(E-Pag Ans)=>"sv,  "26(STA Page )=>"sv,  "27(S-Pag Ans)=>"sv,  "28(CO Pick  )=>"sv,
    "29(GRP Pick )=>"sv,  "30(Call Pick)=>"sv,  "31(Hold     )=>"sv,  "32(H-Ret STA)=>"sv,
    "33(H-Ret TRK)=>"sv,  "34(Redial   )=>"sv,  "35(Call Park)=>"sv,  "36(ACCT Code)=>"sv,
    "37(Door Open)=>"sv,  "38(E-Feature)=>"sv,  "39(STA Clear)=>"sv,  "40(MSG Wait )=>"sv,
    "41(OGM P/Rec)=>"sv,  "42(FWD/DND  )=>"sv,  "43(Pick Deny)=>"sv,  "44(Data Line)=>"sv,
    "45(Call Wait)=>"sv,  "46(Over Deny)=>"sv,  "47(Pickup DL)=>"sv,  "48(Absnt MSG)=>"sv,
    "49(T-Remindr)=>"sv,  "50(STA Lock )=>"sv,  "51(Night Mod)=>"sv,  "52(Para Mode)=>"sv,
    "53(Extr BGM )=>"sv,
};

// The dial field of a feature: an extension block's two digits after its longer label, or a
// feature code's three characters.
constexpr FieldDef dial_field(int feature) {
    const int row = kFirstRow + (feature - 1) % layout::lines;
    const int column = (feature - 1) / layout::lines;
    if (feature <= layout::extension_blocks)
        return field::bracketed(24, row, layout::block_digits, charset::digits, prompt::numeric,
                                kHelp);
    const int entry_column = column == 0 ? 23 : column == 1 ? 47 : 71;
    return field::bracketed(entry_column, row, layout::code_digits, charset::feature_number,
                            prompt::numeric, kHelp);
}

constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines * layout::fields_per_line> f{};
    for (int i = 0; i < static_cast<int>(f.size()); ++i) {
        const auto feature = flexible_numbering_feature(i);
        f[static_cast<std::size_t>(i)] = feature ? dial_field(*feature) : field::placeholder();
    }
    return f;
}();
static_assert(kFields.size() == 60);

constexpr auto kItems = [] {
    std::array<ScreenItem, 1 + layout::fields_per_line + layout::features + 1> items{};
    std::size_t n = 0;
    items[n++] = item::text(1, 1, "Flexible Numbering");
    for (int column : kLabelColumns) items[n++] = item::text(column, 3, "No (Feature)    Dial");
    for (int feature = 1; feature <= layout::features; ++feature) {
        const auto column = static_cast<std::size_t>((feature - 1) / layout::lines);
        items[n++] = item::text(kLabelColumns[column], kFirstRow + (feature - 1) % layout::lines,
                                kLabels[static_cast<std::size_t>(feature - 1)]);
    }
    items[n++] = item::fields();
    return items;
}();

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef flexible_numbering_screen =
    field::screen(flexible_numbering_shape, kItems, kFields);

}  // namespace e7700
