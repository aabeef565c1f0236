// SPDX-License-Identifier: MIT
// The help book put together from its parts, one table file per group of screens, in the
// fixed paging order.
#include "forms/help_book.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "forms/tables/help_files_link.h"
#include "forms/tables/help_functions.h"
#include "forms/tables/help_general.h"
#include "forms/tables/help_line_station.h"
#include "forms/tables/help_programming_menu.h"
#include "forms/tables/help_system.h"
#include "forms/tables/help_titles.h"
#include "forms/tables/help_toll_ars_aux.h"

namespace e7700 {
namespace {

template <std::size_t... N>
constexpr auto join(const std::array<HelpPage, N>&... parts) {
    std::array<HelpPage, (N + ...)> book{};
    std::size_t next = 0;
    ((std::copy(parts.begin(), parts.end(), book.begin() + static_cast<std::ptrdiff_t>(next)),
      next += parts.size()),
     ...);
    return book;
}

// The paging order: the general pages, the programming menus, the disk, management and
// connect screens, then the programming screens in screen order.
constexpr auto book =
    join(help_text::general_pages, help_text::programming_menu_pages, help_text::files_link_pages,
         help_text::line_station_pages, help_text::system_pages, help_text::toll_ars_aux_pages,
         help_text::function_pages);
static_assert(book.size() == 93);

}  // namespace

std::span<const HelpPage> help_book() {
    return book;
}

std::string_view help_title(int id) {
    if (id < 0 || id >= kHelpTitleCount) return {};
    return help_text::titles[static_cast<std::size_t>(id)];
}

}  // namespace e7700
