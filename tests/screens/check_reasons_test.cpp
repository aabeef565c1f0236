// SPDX-License-Identifier: MIT
// The reasons of the checks: every reason of the table fits row 24 after "Input error", and on
// every screen with a check a page refused by it shows its reason with the cursor on the field
// at fault (the complete site, one refused field a screen, typed as a technician types it).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "forms/page_loop.h"
#include "forms/tables/administration.h"
#include "forms/tables/ars_mode_time_modify.h"
#include "forms/tables/ars_routing_plan.h"
#include "forms/tables/class_of_service.h"
#include "forms/tables/co_line_groups.h"
#include "forms/tables/co_line_setting.h"
#include "forms/tables/day_night.h"
#include "forms/tables/disa.h"
#include "forms/tables/dss_consoles.h"
#include "forms/tables/flexible_keys_1.h"
#include "forms/tables/flexible_keys_2.h"
#include "forms/tables/miscellaneous.h"
#include "forms/tables/music_paging.h"
#include "forms/tables/speed_dial.h"
#include "forms/tables/station_setting_1.h"
#include "forms/tables/station_setting_2.h"
#include "listing_fixture.h"
#include "platform/key_codes.h"
#include "screen_fixture.h"
#include "screens/check_reasons.h"
#include "screens/registry.h"

namespace e7700::testing {
namespace {

TEST(CheckReasons, EveryReasonFitsRowTwentyFourWithItsArguments) {
    for (std::size_t i = 0; i < reason_count(); ++i) {
        const Reason reason = reason_at(i);
        EXPECT_EQ(static_cast<std::size_t>(reason), i);
        const Refusal widest = refuse(0, reason, "99-9", "DSS console");
        const std::string text = refusal_text(widest);
        SCOPED_TRACE(text);
        EXPECT_TRUE(text.starts_with("Input error: "));
        EXPECT_GT(text.size(), std::string_view("Input error: ").size());
        EXPECT_LE(text.size(), 80u);
        EXPECT_EQ(text.find("{}"), std::string::npos);
    }
}

TEST(CheckReasons, ArgumentsStandInTheirPlacesInTurn) {
    EXPECT_EQ(refusal_text(refuse(3, Reason::s_co_repeated, 5, "CO13")),
              "Input error: CO line 5 already has an S-CO key (CO13)");
    EXPECT_EQ(reason_text(Reason::value_range, {ReasonArg(0), ReasonArg(240)}),
              "value must be 0-240");
    // A text longer than an argument holds is cut, never spilled.
    EXPECT_EQ(ReasonArg("0123456789abcdefXYZ").text(), "0123456789abcdef");
    EXPECT_EQ(refuse(1, Reason::one_touch_pool_full), refuse(1, Reason::one_touch_pool_full));
    EXPECT_NE(refuse(1, Reason::value_range, 1, 2), refuse(1, Reason::value_range, 1, 3));
}

// One refused field of a screen: where it is, what is typed into it after Ctrl+Home (empty:
// the field is only cleared), and the reason the check gives.
struct Case {
    const char* title;
    int object;  // the jack or DSS console typed at the number prompt; 0: the screen has none
    int field;   // the field typed into
    const char* typed;
    int refused;  // the field the cursor goes to
    const char* reason;
};

const Case kCases[] = {
    {"CO Line Setting", 0, co_line_field(0, CoLineColumn::trg), "",
     co_line_field(0, CoLineColumn::trg), "trunk group must be 1-8"},
    {"CO Line Groups (TRG)", 0, trg_field(0, TrgColumn::intercept_day), "777",
     trg_field(0, TrgColumn::intercept_day), "no station or device has number 777"},
    {"Station Setting 1", 0, station_1_field(0, Station1Column::ext), "101",
     station_1_field(0, Station1Column::ext), "clashes with 101 of jack 02-1"},
    {"Station Setting 2", 0, station_2_field(0, Station2Column::cos), "",
     station_2_field(0, Station2Column::cos), "class of service must be 1-8"},
    {"Flexible Keys 1", 1, co_key_field(2), "01", co_key_field(1),
     "CO line 1 already has an S-CO key (CO02)"},
    {"Flexible Keys 2", 2, one_touch_field(0), "1S2", one_touch_field(0),
     "odd number of S marks: they come in pairs"},
    {"DSS", 1, kDssJackField, "01", kDssJackField, "jack 1 cannot be a DSS jack"},
    {"Timer", 0, 0, "241", 0, "value must be 0-240"},
    {"Day/Night", 0, day_night_layout::first_time_field, "", day_night_layout::first_time_field,
     "hour must be 1-12"},
    {"Class of Service", 0, cos_field(0, CosColumn::trs_day), "", cos_field(0, CosColumn::trs_day),
     "TRS level must be 1-8"},
    {"Absent Message", 0, 0, "%%%%%%%%", 0, "at most 7 % places in a message"},
    {"Speed Dial", 0, speed_dial_field(0, SpeedDialColumn::number), "1S",
     speed_dial_field(0, SpeedDialColumn::number), "odd number of S marks: they come in pairs"},
    {"Music & Paging", 0, pager_field(0, PagerColumn::number), "100",
     pager_field(0, PagerColumn::number), "100 is the number of jack 01-1"},
    {"Administration & SMDR & MODEM", 0, admin_field(AdminField::modem_number), "9",
     admin_field(AdminField::modem_number), "an extension number needs 2 digits or more"},
    {"DISA", 0, disa_field(DisaField::ogm1_number), "96", disa_field(DisaField::ogm1_number),
     "same number as OGM2"},
    {"Miscellaneous", 0, misc_field(MiscLine::password), "12", misc_field(MiscLine::password),
     "password needs 4-7 digits"},
    {"ARS Mode/Time/Modify Data", 0, ars_rule_field(0, RuleColumn::remove), "",
     ars_rule_field(0, RuleColumn::remove), "Remove is blank"},
    {"ARS Routing Plan", 0, ars_route_field(0, 0, 0, RouteColumn::trunk_group), "",
     ars_route_field(0, 0, 0, RouteColumn::trunk_group), "TRG is blank (- when not in use)"},
    {"Flexible Numbering", 0, 0, "", 0, "extension numbers are built on this block"},
};

// The screen's title: its first text on row 1.
std::string_view title_of(const ScreenModule& module) {
    for (const ScreenItem& item : module.screen.items)
        if (item.kind == ItemKind::text && item.row == 1) return item.text;
    return {};
}

const ScreenModule* module_titled(std::string_view title) {
    for (const ScreenModule* m : screen_modules())
        if (title_of(*m) == title) return m;
    return nullptr;
}

// Whether the cursor stands in the field: on its entry, or on its option area.
bool cursor_in(const FieldDef& field, const CursorState& cursor) {
    const bool entry =
        field.type == FieldType::bracketed_entry || field.type == FieldType::plain_entry;
    const int column = entry ? field.entry_column : field.option_column;
    const int row = entry ? field.entry_row : field.option_row;
    const int width = entry ? field.width : 24;
    return cursor.row == row && cursor.column >= column && cursor.column <= column + width;
}

class ReasonOnScreen : public ScreenTest {
  protected:
    // The Tab keys from the page's first field to `field`, the page loop's way.
    void tab_to(const ScreenModule& module, int field) {
        int at = 0;
        for (int guard = 0; at != field && guard < module.shape.field_count(); ++guard) {
            navigate(module.screen, KEY_TAB, at, module.shape.lines, module.shape.fields_per_line,
                     image.unit_rules());
            terminal.type(KEY_TAB);
        }
        ASSERT_EQ(at, field);
    }
};

TEST_F(ReasonOnScreen, EveryScreenNamesWhyItRefusesThePageWithTheCursorOnTheField) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.title);
        image = fixture_image("SITE.DBD");
        const ScreenModule* module = module_titled(c.title);
        ASSERT_NE(module, nullptr);
        if (c.object != 0) terminal.type_text(std::to_string(c.object) + "\r");
        tab_to(*module, c.field);
        terminal.type(KEY_CTRL_HOME).type_text(c.typed);
        terminal.type(KEY_F7);
        ASSERT_TRUE(run_until_script_ends(*module));
        EXPECT_TRUE(terminal.showed(24, std::string("Input error: ") + c.reason));
        EXPECT_TRUE(cursor_in(field_def(module->screen, static_cast<std::size_t>(c.refused)),
                              terminal.shown_cursor()))
            << terminal.shown_cursor().column << "," << terminal.shown_cursor().row;
    }
}

// The table leaves out no screen whose page is checked.
TEST(ReasonOnScreenCases, CoverEveryScreenWithACheck) {
    std::set<std::string_view> covered;
    for (const Case& c : kCases) covered.insert(c.title);
    for (const ScreenModule* m : screen_modules()) {
        if (m->check_page == nullptr && m->check_on_copy == nullptr) continue;
        EXPECT_TRUE(covered.contains(title_of(*m))) << title_of(*m);
    }
}

}  // namespace
}  // namespace e7700::testing
