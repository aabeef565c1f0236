// The help book put together from its parts, one table file per group of screens, in the
// fixed paging order.
#include "forms/help_book.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "forms/tables/help_general.h"
#include "forms/tables/help_titles.h"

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

constexpr auto book = join(help_text::general_pages);

}  // namespace

std::span<const HelpPage> help_book() {
    return book;
}

std::string_view help_title(int id) {
    if (id < 0 || id >= kHelpTitleCount) return {};
    return help_text::titles[static_cast<std::size_t>(id)];
}

}  // namespace e7700
