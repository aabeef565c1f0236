#include "screens/registry.h"

#include <array>

#include "forms/tables/line_station.h"
#include "screens/line_station/co_line_setting.h"

namespace e7700 {
namespace {

constexpr std::array<const ScreenModule*, 1> kModules = {
    &co_line_setting_module,  // Line Menu 1
};

constexpr std::array<ListedScreen, 1> kListing = {{
    {screen_number::co_line_setting, print_step<co_line_setting_module>},
}};

}  // namespace

std::span<const ScreenModule* const> screen_modules() {
    return kModules;
}

const ScreenModule* find_screen_module(int number) {
    for (const ScreenModule* m : kModules)
        if (m->screen.number == number) return m;
    return nullptr;
}

ListingRegistry screen_listing() {
    return kListing;
}

}  // namespace e7700
