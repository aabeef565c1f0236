// SPDX-License-Identifier: MIT
// TRS Deny: entry n (1-20) of level L (2-6) at image 0x0712 + 4 (n - 1) + 80 (L - 2).
#include "screens/system/trs_deny.h"

#include "forms/tables/trs_deny.h"
#include "screens/system/toll_table.h"

namespace e7700 {
namespace {

constexpr int kLines = toll_restriction_layout::deny_lines;
constexpr std::size_t kDenyCodes = 0x0712;  // block 0x0D

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    toll_table::fill_page<kLines, kDenyCodes>(image, cells, page);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    toll_table::store_page<kLines, kDenyCodes>(image, cells, page);
}

}  // namespace

constexpr BlockId kBlocks[] = {0x0D};

constexpr ScreenModule trs_deny_module = toll_table::module<kLines>(
    trs_deny_screen, trs_deny_shape, {.load = kBlocks, .save = kBlocks}, fill_page, store_page);

}  // namespace e7700
