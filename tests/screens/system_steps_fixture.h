// SPDX-License-Identifier: MIT
// The steps of one screen module on a fresh image and the screen's own cells, for the tests of
// what each column stores and shows and of the checks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "forms/text_cells.h"
#include "screens/screen_module.h"
#include "sysdata/image.h"

namespace e7700::testing {

class SystemModuleSteps {
  public:
    explicit SystemModuleSteps(const ScreenModule& module)
        : module_(module), cells_(module.screen) {}

    SystemDataImage& image() { return *image_; }
    TextCells& cells() { return cells_; }

    // The System menu's screens are not divided by unit: every page shows the master's rows.
    void fill(int page = 0) { module_.fill_page(*image_, cells_, at(page)); }
    void store(int page = 0) { module_.store_page(*image_, cells_, at(page)); }
    CheckResult refusal(int page = 0) {
        return check_module_page(module_, *image_, cells_, at(page));
    }
    std::optional<int> check(int page = 0) { return refused_field(refusal(page)); }
    void copy(int source, int first, int last) {
        module_.copy.lines(*image_, cells_, CopyRequest{at(0), source - 1, source, first, last});
    }

    std::string text(int field) {
        return std::string(cells_.text(static_cast<std::size_t>(field)));
    }
    void set(int field, std::string_view text) {
        cells_.set(static_cast<std::size_t>(field), text);
    }
    int index(int field) { return cell_index(cells_[static_cast<std::size_t>(field)]); }
    void set_index(int field, int i) { set_cell_index(cells_[static_cast<std::size_t>(field)], i); }

    std::uint16_t word(std::size_t offset) { return image_->word(offset); }
    void set_word(std::size_t offset, std::uint16_t w) { image_->set_word(offset, w); }
    std::uint8_t byte(std::size_t offset) { return image_->byte(offset); }
    void set_byte(std::size_t offset, std::uint8_t b) { image_->set_byte(offset, b); }

  private:
    static PageRef at(int page) { return {page, Unit::master}; }

    const ScreenModule& module_;
    std::unique_ptr<SystemDataImage> image_ = std::make_unique<SystemDataImage>();
    TextCells cells_;
};

}  // namespace e7700::testing
