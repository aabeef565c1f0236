// SPDX-License-Identifier: MIT
// Screens of single settings (the Aux. Ports screens): each line of the grid holds one setting,
// or a few that go together, with column bindings of its own. A line names its bindings and
// the line number they see (the pager, the user, the port), so that lines of one kind share a
// table and the others stand alone.
#pragma once

#include <span>

#include "screens/column_bindings.h"
#include "screens/screen_module.h"

namespace e7700 {

struct SettingRow {
    int row;   // the grid's line, from 0
    int line;  // the line the bindings see
    std::span<const ColumnBinding> columns;
};

inline BoundRows setting_row(TextCells& cells, const ScreenShape& shape, const SettingRow& r,
                             PageRef page) {
    return {cells, 1, shape.fields_per_line, r.line, page.unit, r.row};
}

inline void fill_setting_rows(std::span<const SettingRow> rows, const SystemDataImage& image,
                              TextCells& cells, const ScreenShape& shape, PageRef page) {
    for (const SettingRow& r : rows)
        fill_rows(r.columns, image, setting_row(cells, shape, r, page));
}

inline void store_setting_rows(std::span<const SettingRow> rows, SystemDataImage& image,
                               TextCells& cells, const ScreenShape& shape, PageRef page) {
    for (const SettingRow& r : rows)
        store_rows(r.columns, image, setting_row(cells, shape, r, page));
}

}  // namespace e7700
