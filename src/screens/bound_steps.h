// SPDX-License-Identifier: MIT
// Pages whose rows are all one table of column bindings: row r of page p shows line
// p x lines + r, so a module's fill and store steps are one call each.
#pragma once

#include <span>

#include "screens/column_bindings.h"
#include "screens/screen_module.h"

namespace e7700 {

// The rows of page `page` of a screen of this shape.
constexpr BoundRows page_rows(TextCells& cells, const ScreenShape& shape, PageRef page) {
    return {cells, shape.lines, shape.fields_per_line, page.page * shape.lines, page.unit};
}

inline void fill_page_rows(std::span<const ColumnBinding> bindings, const SystemDataImage& image,
                           TextCells& cells, const ScreenShape& shape, PageRef page) {
    fill_rows(bindings, image, page_rows(cells, shape, page));
}

inline void store_page_rows(std::span<const ColumnBinding> bindings, SystemDataImage& image,
                            TextCells& cells, const ScreenShape& shape, PageRef page) {
    store_rows(bindings, image, page_rows(cells, shape, page));
}

}  // namespace e7700
