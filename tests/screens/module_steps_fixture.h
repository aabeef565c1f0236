// SPDX-License-Identifier: MIT
// A screen module's own steps on an image, without a screen: fill a page into the cells,
// change cells as the editors would, check and store.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "forms/text_cells.h"
#include "screens/screen_module.h"

namespace e7700::testing {

class ModuleSteps : public ::testing::Test {
  protected:
    ModuleSteps(const ScreenModule& module, SystemDataImage image)
        : module_(module), image(std::move(image)), cells(module.screen) {}

    PageRef page_ref(int page) { return prepare_page(module_, image, page); }
    void fill(int page = 0) { module_.fill_page(image, cells, page_ref(page)); }
    void store(int page = 0) { module_.store_page(image, cells, page_ref(page)); }
    CheckResult refusal(int page = 0) {
        return check_module_page(module_, image, cells, page_ref(page));
    }
    std::optional<int> check(int page = 0) { return refused_field(refusal(page)); }
    std::string text(int field) { return std::string(cells.text(static_cast<std::size_t>(field))); }
    void set(int field, std::string_view t) { cells.set(static_cast<std::size_t>(field), t); }
    int index(int field) { return cell_index(cells[static_cast<std::size_t>(field)]); }
    void set_index(int field, int i) { set_cell_index(cells[static_cast<std::size_t>(field)], i); }

    const ScreenModule& module_;
    SystemDataImage image;
    TextCells cells;
};

}  // namespace e7700::testing
