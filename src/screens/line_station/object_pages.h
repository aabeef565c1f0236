// SPDX-License-Identifier: MIT
// The key screens show one object a page (a jack, a DSS console): page p is object p + 1, the
// first half of the objects the master unit's and the second half the slave unit's. A key's
// one-touch number lives in the dial-number pool of its object's unit.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "screens/column_bindings.h"
#include "screens/screen_module.h"

namespace e7700::object_pages {

// The page of object `number` (1-based) among `objects`, with its unit.
constexpr PageRef page_of(int number, int objects) {
    return {number - 1, unit_of_page(number - 1, objects)};
}

// Every binding of a page as one row of cells from field 0 on: binding columns are field
// indexes, and `line` is the record the object's values lie in.
inline BoundRow whole_page(TextCells& cells, int line, Unit unit) {
    return {cells, 0, line, unit};
}

// Calls store(page) for each target object of the COPY, from first to last within 1 ..
// objects. A range that holds the source copies it onto itself.
template <typename Store>
void for_each_target(const CopyRequest& copy, int objects, Store store) {
    for (int n = std::max(copy.first, 1); n <= std::min(copy.last, objects); ++n)
        store(page_of(n, objects));
}

// COPY of a whole page: the page, stored, is filled again from the image and stored into every
// target object with `Store` (all the page or a part of it). A one-touch number takes a record
// of the target's unit and gives back the one the target held.
inline void copy_page(SystemDataImage& image, TextCells& cells, const CopyRequest& copy,
                      int objects, FillPage fill, StorePage store) {
    fill(image, cells, copy.page);
    for_each_target(copy, objects, [&](PageRef target) { store(image, cells, target); });
}

// What a target object did not take of a copied page: the first field (in the screen's check
// order) whose value the target, stored into the scratch copy, lacks, or nothing.
using TargetLoss = std::optional<int> (*)(const SystemDataImage& scratch, TextCells& cells,
                                          PageRef target);

// The check of copy_page against its targets (CopyStep::check_targets): in the scratch copy the
// page is stored with `store` and copied with `store_target` as F2 does it, then each target is
// asked in order what it lost. A one-touch number that finds no pool record in its target's
// unit would otherwise be stored as no number while the COPY reports "Save completed". The
// refusal names the target by `object` ("jack") and its number.
inline CheckResult copy_page_loss(SystemDataImage& scratch, TextCells& cells,
                                  const CopyRequest& copy, int objects, FillPage fill,
                                  StorePage store, StorePage store_target, TargetLoss loss,
                                  std::string_view object) {
    store(scratch, cells, copy.page);
    copy_page(scratch, cells, copy, objects, fill, store_target);
    CheckResult lost;
    for_each_target(copy, objects, [&](PageRef target) {
        if (lost) return;
        if (const auto field = loss(scratch, cells, target))
            lost = refuse(*field, Reason::copy_target_pool_full, object, target.page + 1);
    });
    return lost;
}

// The word a binding stored for the line (of a scratch copy the page was stored into).
inline std::uint16_t stored_word(const SystemDataImage& image, const ColumnBinding& binding,
                                 int line) {
    return value_words(image, binding.where, line)[0];
}

}  // namespace e7700::object_pages
