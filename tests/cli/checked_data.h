// SPDX-License-Identifier: MIT
// System data for the tests of the screens' checks, read and typed into as a technician does:
// through the screen modules' own fill and store steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "cli/screen_checks.h"
#include "screens/registry.h"
#include "sim/factory_data.h"

namespace e7700::testing {

// The cell of the field that diff names `name`, on its page filled from the image: `use`
// gets the cells, the field's index and the page. False when no field has that name.
template <typename Use>
bool with_field(SystemDataImage& image, const std::string& name, Use use) {
    for (const ScreenModule* m : screen_modules()) {
        const PageRange pages = shown_pages(*m, image.configuration());
        for (int page = pages.first; page < pages.first + pages.count; ++page) {
            for (int field = 0; field < m->shape.field_count(); ++field) {
                if (ctl::full_name({m, page, field}) != name) continue;
                TextCells cells(m->screen);
                const PageRef ref = prepare_page(*m, image, page);
                m->fill_page(image, cells, ref);
                use(*m, cells, static_cast<std::size_t>(field), ref);
                return true;
            }
        }
    }
    ADD_FAILURE() << "no field " << name;
    return false;
}

// The field's cell as its page is filled.
inline std::string cell_of(SystemDataImage& image, const std::string& name) {
    std::string text;
    with_field(image, name, [&](const ScreenModule&, TextCells& cells, std::size_t field, PageRef) {
        text = cells.text(field);
    });
    return text;
}

// Types `text` into the field and stores its page with the module's own store step, as F7
// would after typing (the check left out).
inline void type_into(SystemDataImage& image, const std::string& name, const std::string& text) {
    with_field(image, name,
               [&](const ScreenModule& m, TextCells& cells, std::size_t field, PageRef page) {
                   cells.set(field, text);
                   m.store_page(image, cells, page);
               });
}

// Data that every page passes: the factory data of a new PBX with what it leaves blank (the
// SMDR page length, the four DISA users' codes) typed in.
inline std::unique_ptr<SystemDataImage> checked_image() {
    auto image = std::make_unique<SystemDataImage>(sim::factory_image());
    type_into(*image, "Administration & SMDR & MODEM, SMDR, Format-Page Length", "66");
    for (int user = 1; user <= 4; ++user)
        type_into(*image, "DISA, User-" + std::to_string(user) + ", Code",
                  std::to_string(1000 + user));
    return image;
}

// The same with a duplicate extension number: jack 05-1 gets jack 13-1's, on another page.
inline std::unique_ptr<SystemDataImage> duplicate_number_image() {
    auto image = checked_image();
    type_into(*image, "Station Setting 1, jack 05-1, EXT",
              cell_of(*image, "Station Setting 1, jack 13-1, EXT"));
    return image;
}

}  // namespace e7700::testing
