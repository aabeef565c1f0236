// SPDX-License-Identifier: MIT
// The Test Menu's items: the screen of each test, and the loop that takes a card number (or
// Enter) and runs the test on it, until F8.
#include <array>
#include <string_view>

#include "console/keyboard.h"
#include "forms/draw_screen.h"
#include "forms/tables/test_mode.h"
#include "maint/card_tests.h"
#include "maint/detail/answer_entry.h"
#include "maint/detail/test_steps.h"

namespace e7700 {
namespace {

constexpr std::string_view kExtPrompt = "Enter the EXT card number, and hit ENTER key";
constexpr std::string_view kCoPrompt = "Enter the CO card number, and hit ENTER key";
constexpr std::string_view kCardPrompt = "Enter the card number, and hit ENTER key";
constexpr std::string_view kEnterPrompt = "Hit ENTER key";

// Gives three unrelated tests the signature test_card needs, so that the number typed picks the
// test. Its item does not accept "*", so they are not run in turn.
void dph_rmt_conf(TestSession& session, int card) {
    if (card == 1) test_dph(session);
    if (card == 2) test_rmt(session);
    if (card == 3) test_conf(session);
}

// A Test Menu item: its screen, and either the card number it asks for (`test_card`; "*"
// tests cards 1 .. cards in turn) or Enter alone (`test`).
struct CardTestItem {
    const ScreenDef* screen;
    std::string_view prompt;  // row 24 while a key is awaited
    EntryCell cell{};
    CharSet accepted{};
    // The highest card number the test takes. It can be lower than the digits `accepted` lets
    // through: the DTMF item accepts 3 and 4 but has two cards, so those beep.
    int cards = 0;
    void (*test_card)(TestSession&, int card) = nullptr;
    // Each entry sets either this or test_card; run_card_test chooses the loop by whether this one
    // is null.
    void (*test)(TestSession&) = nullptr;
    bool hide_cursor = false;
};

// The position is the menu number: item 1 is the first entry, item 8 the last. Reordering the
// entries changes which test a menu choice starts.
constexpr std::array<CardTestItem, 8> kItems = {{
    {&dtmf_test_screen, kExtPrompt, test_entry_cell::dtmf, "1234*", 2, test_dtmf_card},
    {&ext_card_test_screen, kExtPrompt, test_entry_cell::ext_card, "1234*", 4, test_ext_card},
    {&co_card_test_screen, kCoPrompt, test_entry_cell::co_card, "12*", 2, test_co_card},
    {&disa_test_screen, kEnterPrompt, {}, {}, 0, nullptr, test_disa},
    {&dph_rmt_conf_test_screen, kCardPrompt, test_entry_cell::dph_rmt_conf, "123", 3, dph_rmt_conf},
    {&caller_id_test_screen, kCoPrompt, test_entry_cell::caller_id, "12*", 2, test_caller_id_card},
    {&sic_test_screen, kEnterPrompt, {}, {}, 0, nullptr, test_sic, true},
    {&pt_test_screen, kExtPrompt, test_entry_cell::pt, "1234*", 4, test_pt_card},
}};

void draw_test_screen(TestSession& session, const ScreenDef& screen) {
    draw_screen(session.console, session.forms, screen, ScreenTextBuffer{});
    show_selected_system(session);
}

void write_prompt(Screen& screen, std::string_view text) {
    // Clearing first keeps the tail of a longer earlier text from showing behind a shorter one.
    screen.clear_row(24);
    screen.put_text(text, attr::normal, 1, 24);
}

void run_card_number_item(TestSession& session, const CardTestItem& item) {
    draw_test_screen(session, *item.screen);
    // Declared outside the loop, so the answer carries over from one round to the next; nothing in
    // the loop resets it.
    AnswerText answer;
    for (;;) {
        // Written again on every round, because Enter clears row 24 before the test runs.
        write_prompt(session.screen(), item.prompt);
        const KeyCode key = edit_answer(session, answer, item.cell, item.accepted);
        if (key == KEY_F8) return;
        if (key != KEY_ENTER) continue;
        session.screen().clear_row(24);
        const char c = answer.value();
        if (c == '*') {
            // A card's test returns no result, so a failure on one card does not stop the cards
            // after it.
            for (int card = 1; card <= item.cards; ++card) item.test_card(session, card);
        } else if (c >= '1' && c <= '9') {
            if (c - '0' <= item.cards)
                item.test_card(session, c - '0');
            else
                beep(session.console);
        }
    }
}

// Enter runs the test again, so the prompt stands after every run as before the first.
void run_enter_item(TestSession& session, const CardTestItem& item) {
    draw_test_screen(session, *item.screen);
    if (item.hide_cursor) session.screen().cursor_visible(false);
    for (;;) {
        write_prompt(session.screen(), item.prompt);
        const KeyCode key = read_key(session.console);
        if (key == KEY_F8) return;
        if (key != KEY_ENTER) continue;
        session.screen().clear_row(24);
        item.test(session);
    }
}

}  // namespace

void run_card_test(TestSession& session, int item) {
    // Checked before the subtraction and cast below: item 0 would otherwise become a huge index.
    // Numbers outside 1 to 8 return with the screen untouched.
    if (item < 1 || item > static_cast<int>(kItems.size())) return;
    const CardTestItem& chosen = kItems[static_cast<std::size_t>(item - 1)];
    if (chosen.test != nullptr)
        run_enter_item(session, chosen);
    else
        run_card_number_item(session, chosen);
}

}  // namespace e7700
