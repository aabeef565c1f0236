// The tables of the System menu's screens: each screen's number, key set, field count and cell
// stride as the screen list gives them, fields that stand apart from each other and from the
// static texts, and help that opens on a page holding the field's item.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "forms/help.h"
#include "forms/help_book.h"
#include "forms/key_sets.h"
#include "forms/screen_registry.h"
#include "forms/tables/system_flexible_numbering.h"

namespace e7700 {
namespace {

struct Listed {
    int number;
    std::uint8_t key_set;
    std::size_t fields;
    std::uint16_t stride;
    std::string_view title;
};

constexpr Listed kSystemScreens[] = {
    {13, key_set_id::form, 16, 10, "Day/Night"},
    {14, key_set_id::copy_form, 72, 2, "Class of Service"},
    {15, key_set_id::paged_form_no_copy, 40, 25, "Speed Dial"},
    {16, key_set_id::form, 9, 17, "Absent Message"},
    {17, key_set_id::form, 60, 4, "Flexible Numbering"},
    {18, key_set_id::form, 40, 11, "Account Code/Special Carrier"},
    {19, key_set_id::form, 15, 4, "Timer"},
    {20, key_set_id::form, 14, 17, "Voice Mail"},
};

TEST(SystemTables, NumbersKeySetsFieldsAndStrides) {
    for (const Listed& s : kSystemScreens) {
        SCOPED_TRACE(s.number);
        const ScreenDef* def = find_screen(s.number);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->number, s.number);
        EXPECT_EQ(def->key_set, s.key_set);
        EXPECT_EQ(def->strip, key_sets[s.key_set].strip);
        EXPECT_EQ(def->fields.size(), s.fields);
        EXPECT_EQ(def->cell_stride, s.stride);
        ASSERT_FALSE(def->items.empty());
        EXPECT_EQ(def->items[0].text, s.title);
        EXPECT_EQ(def->items[0].column, 1);
        EXPECT_EQ(def->items[0].row, 1);
    }
}

// The cells a field's text occupies, by its type; empty for a hidden field.
std::vector<std::pair<int, int>> field_cells(const FieldDef& f) {
    std::vector<std::pair<int, int>> cells;
    switch (f.type) {
        case FieldType::bracketed_entry:
            for (int c = f.entry_column - 1; c <= f.entry_column + f.width; ++c)
                cells.emplace_back(c, f.entry_row);
            break;
        case FieldType::selecting:
        case FieldType::time_of_day:
            for (int c = f.option_column; c < f.option_column + f.option_stride - 1; ++c)
                cells.emplace_back(c, f.option_row);
            break;
        default:
            break;
    }
    return cells;
}

TEST(SystemTables, FieldsStandApartFromEachOtherAndFromTheTexts) {
    for (const Listed& s : kSystemScreens) {
        SCOPED_TRACE(s.number);
        const ScreenDef& def = *find_screen(s.number);
        std::map<std::pair<int, int>, std::string> taken;
        for (const ScreenItem& it : def.items) {
            if (it.kind != ItemKind::text) continue;
            for (std::size_t i = 0; i < it.text.size(); ++i)
                if (it.text[i] != ' ')
                    taken[{it.column + static_cast<int>(i), it.row}] = std::string(it.text);
        }
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            const FieldDef& f = def.fields[i];
            for (const auto& at : field_cells(f)) {
                EXPECT_GE(at.first, 1);
                EXPECT_LE(at.first, 80);
                EXPECT_GE(at.second, 3);
                EXPECT_LE(at.second, 23);
                const auto [it, fresh] = taken.emplace(at, "field " + std::to_string(i));
                EXPECT_TRUE(fresh) << "field " << i << " at " << at.first << "," << at.second
                                   << " covers " << it->second;
            }
            if (f.type == FieldType::bracketed_entry || f.type == FieldType::selecting) {
                // The text and its terminator fit the cell.
                const int length = f.type == FieldType::selecting ? 1 : f.width;
                EXPECT_LT(length, s.stride) << "field " << i;
            }
        }
    }
}

TEST(SystemTables, EveryFieldsHelpOpensOnItsItem) {
    const auto book = help_book();
    for (const Listed& s : kSystemScreens) {
        SCOPED_TRACE(s.number);
        const ScreenDef& def = *find_screen(s.number);
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            const FieldDef& f = def.fields[i];
            if (f.type == FieldType::placeholder) continue;
            EXPECT_EQ(f.help_page, s.number) << "field " << i;
            const HelpPage& page =
                book[static_cast<std::size_t>(find_help_page(f.help_page, f.help_item))];
            EXPECT_EQ(page.id, s.number) << "field " << i;
            EXPECT_TRUE(page.holds(f.help_item)) << "field " << i;
        }
    }
}

TEST(SystemTables, FlexibleNumberingReadsItsGridRowByRow) {
    struct Case {
        int field;
        std::optional<int> feature;
    };
    const Case cases[] = {{0, 1},
                          {1, 21},
                          {2, 41},
                          {28, 30},
                          {48, 17},
                          {38, 53},
                          {41, std::nullopt},
                          {59, std::nullopt},
                          {57, 20}};
    const ScreenDef& def = *find_screen(17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(flexible_numbering_feature(c.field), c.feature);
        const FieldDef& f = def.fields[static_cast<std::size_t>(c.field)];
        if (c.feature) {
            EXPECT_EQ(flexible_numbering_field(*c.feature), c.field);
            EXPECT_EQ(f.width, *c.feature <= 16 ? 2 : 3);
            EXPECT_EQ(f.charset, *c.feature <= 16 ? "0123456789" : "0123456789*#");
        } else {
            EXPECT_EQ(f.type, FieldType::placeholder);
        }
    }
    int hidden = 0;
    for (const FieldDef& f : def.fields) hidden += f.type == FieldType::placeholder;
    EXPECT_EQ(hidden, 7);
}

}  // namespace
}  // namespace e7700
