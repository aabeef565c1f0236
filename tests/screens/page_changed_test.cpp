// SPDX-License-Identifier: MIT
// Walking a page changes nothing: on every page of every screen module, filled from a site with
// every screen filled in, Enter through all its fields (each editor takes its field and stores
// it back) and F6 to the next page, then F8, asks no discard question. An editor that rewrote a
// cell it was only passed through would make the page count as changed.
#include <gtest/gtest.h>

#include <string>

#include "console/messages.h"
#include "files/database_file.h"
#include "screen_fixture.h"
#include "screens/registry.h"

namespace e7700::testing {
namespace {

class PageChanged : public ScreenTest {};

TEST_F(PageChanged, EnterThroughEveryFieldOfEveryPageIsNoChange) {
    for (const RegisteredScreen& registered : registered_screens()) {
        if (registered.kind != ScreenKind::module) continue;
        const ScreenModule& module = *registered.module;
        SCOPED_TRACE(std::string(module.screen.items[0].text));
        ASSERT_TRUE(succeeded(
            load_database_file(image, std::filesystem::path(E7700_FIXTURES) / "SITE.DBD")));
        const PageRange pages = shown_pages(module, image.configuration());
        if (module.selector.selects()) terminal.type_text(std::to_string(pages.first + 1) + "\r");
        for (int p = 0; p < pages.count; ++p) {
            for (int f = 0; f < module.shape.field_count(); ++f) terminal.type(KEY_ENTER);
            terminal.type(p + 1 < pages.count ? KEY_F6 : KEY_F8);
        }
        EXPECT_FALSE(run_until_script_ends(module));  // left, with no key unread or missing
        EXPECT_FALSE(terminal.showed(24, question::discard));
        EXPECT_EQ(terminal.keys_left(), 0u);
    }
}

}  // namespace
}  // namespace e7700::testing
