// SPDX-License-Identifier: MIT
// Direct screens (System Time, Version): screens of the programming menus that talk to the
// connected PBX with single commands instead of editing the image. A direct screen is one
// constant DirectScreen: its table and shape, an entry action that fills the cells from the PBX,
// and a commit action for F7. Its sibling of run_screen draws the table, runs the same page
// loop (or, without fields, waits for the key set's keys) and asks the same discard question:
//
//   entry      `enter`; a failure shows error 12 "Communication error" and returns to the menu
//   F7         `commit`: saved shows "Save completed" and the cells count as unchanged; the
//              PBX refusing shows error 1 "Input error" with its reason; a failed exchange
//              error 12. The screen stays in every case.
//   F4         help of the field (without fields: the screen's help page, item 1)
//   F8         confirm_discard when a cell's text differs from what the PBX has, then leave
#pragma once

#include "forms/screen_def.h"
#include "forms/text_cells.h"
#include "link/link.h"
#include "screens/field_names.h"
#include "screens/screen_context.h"
#include "screens/screen_module.h"

namespace e7700 {

enum class EntryResult { shown, failed };
enum class CommitResult { saved, refused, failed };

// Whether the cursor is shown while the screen waits (Version hides it).
enum class DirectCursor { shown, hidden };

struct DirectScreen {
    const ScreenDef& screen;
    ScreenShape shape;
    // Fills the cells from the PBX.
    EntryResult (*enter)(Link& link, TextCells& cells) = nullptr;
    // F7: sends the cells to the PBX; nullptr when the screen has no SAVE.
    CommitResult (*commit)(Link& link, TextCells& cells) = nullptr;
    DirectCursor cursor = DirectCursor::shown;
    // How the fields are named outside the screen, one name per field of its table, in field
    // order (screens/field_names.h).
    std::span<const FieldName> field_names = {};
};

// A direct screen descriptor whose parts fit together; anything else stops the build.
consteval DirectScreen direct_screen(DirectScreen d) {
    if (d.enter == nullptr) throw "a direct screen fills its cells from the PBX on entry";
    if (key_set_has_function_key(d.shape.key_set, 7) != (d.commit != nullptr))
        throw "the commit action goes with F7 (SAVE) in the key set";
    if (key_set_has_function_key(d.shape.key_set, 2) ||
        key_set_has_function_key(d.shape.key_set, 5))
        throw "a direct screen has neither COPY nor pages";
    if (!d.field_names.empty() &&
        d.field_names.size() < static_cast<std::size_t>(d.shape.field_count()))
        throw "field_names names every field, one a field";
    return d;
}

// Runs the screen from its entry until the user leaves it. entry_read_failed when the entry
// action failed.
ScreenResult run_direct_screen(ScreenContext& context, const DirectScreen& screen);

}  // namespace e7700
