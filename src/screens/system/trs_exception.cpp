// SPDX-License-Identifier: MIT
// TRS Exception: entry n (1-5) of level L (2-6) at image 0x001E + 4 (n - 1) + 20 (L - 2).
#include "screens/system/trs_exception.h"

#include "forms/tables/trs_exception.h"
#include "screens/system/toll_table.h"

namespace e7700 {
namespace {

constexpr int kLines = toll_restriction_layout::exception_lines;
constexpr std::size_t kExceptionCodes = 0x001E;  // block 0x0E

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    toll_table::fill_page<kLines, kExceptionCodes>(image, cells, page);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    toll_table::store_page<kLines, kExceptionCodes>(image, cells, page);
}

}  // namespace

constexpr BlockId kBlocks[] = {0x0E};

constexpr ScreenModule trs_exception_module =
    toll_table::module<kLines>(trs_exception_screen, trs_exception_shape,
                               {.load = kBlocks, .save = kBlocks}, fill_page, store_page);

}  // namespace e7700
