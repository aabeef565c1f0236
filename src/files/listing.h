// SPDX-License-Identifier: MIT
// The ASCII listing (".DBA"): the programming screens rendered from the system data as plain
// text, page after page. Every page has exactly the page length in lines of at most 80
// characters, trailing blanks removed, each ending in CR LF; rows 1-25 carry the screen and the
// rows beyond are empty. There is no form feed or other page mark.
//
// Each listed screen module provides a print step; the screen registry hands the steps to
// write_ascii_listing in listing order (ListedScreen).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "console/row_numbers.h"
#include "forms/screen_def.h"
#include "forms/text_cells.h"
#include "sysdata/image.h"

namespace e7700 {

inline constexpr int kListingColumns = 80;
inline constexpr int kShortestListingPage = 25;
inline constexpr int kLongestListingPage = 99;

constexpr bool valid_page_length(int lines) {
    return lines >= kShortestListingPage && lines <= kLongestListingPage;
}

// One page of the listing: page length x 80 characters, blank when made. Column c, row r (both
// from 1) is character (r - 1) x 80 + (c - 1), so text running past column 80 goes on in the
// next row; characters before the first or after the last cell are dropped.
class ListingPage {
  public:
    explicit ListingPage(int page_length);

    int page_length() const { return page_length_; }
    // Writes text from (column, row) on, up to its end or its first NUL.
    void put(std::string_view text, int column, int row);
    // The 80 characters of row r (1-based).
    std::string_view row(int r) const;

  private:
    int page_length_;
    std::string chars_;
};

// Renders screen `screen` from its cells as draw_screen shows it: the static texts and the
// fields (each field by its type, field i reading cell i, the unit-dependent types dashed under
// `units`). Boxes, lines, reverse-video texts and static lists are not listed.
ListingPage render_screen_page(const ScreenDef& screen, const ScreenTextBuffer& cells,
                               int page_length, UnitRules units);

// Writes the running numbers into the page as the display shows them.
void put_row_numbers(ListingPage& page, const RowNumbers& numbers);

// Appends the page to the file (opened to append, or created): each row without its trailing
// blanks, ending in CR LF. False when the file could be neither opened nor created or a write
// failed; the rows written before the failure stay in the file.
bool append_page(const std::filesystem::path& path, const ListingPage& page);

// Told how far a listing has got: its page count before the first page, then each page as it
// is appended (a progress bar, for a listing that takes its time).
class ListingProgress {
  public:
    virtual ~ListingProgress() = default;
    virtual void begin(int pages) = 0;
    virtual void page_appended() = 0;
};

// Where a listing goes, and who hears of its pages (nobody when progress is null).
struct ListingTarget {
    std::filesystem::path path;
    int page_length = kShortestListingPage;
    ListingProgress* progress = nullptr;
};

// One page of a print step: renders the screen from its cells, adds the row numbers and
// appends the page to the listing. False when the page could not be appended.
bool list_screen_page(const ListingTarget& target, const ScreenDef& screen,
                      const ScreenTextBuffer& cells, UnitRules units,
                      std::span<const RowNumbers> numbers = {});

// The print step of a listed screen: for each of its pages it fills the screen's cells from the
// image (setting current_unit where its pages depend on it), renders the page, adds its row
// numbers and appends it. False as soon as one page could not be appended.
using PrintStep = bool (*)(SystemDataImage& image, const ListingTarget& target);

// The pages a print step lists from the image (they depend on the units the data covers).
using ListedPageCount = int (*)(const SystemDataImage& image);

struct ListedScreen {
    PrintStep print;
    ListedPageCount pages = nullptr;  // nullptr: one page
};

// The print steps in listing order.
using ListingRegistry = std::span<const ListedScreen>;

// The pages the print steps list from the image.
int listed_page_count(const SystemDataImage& image, ListingRegistry listing);

// Creates the file when it is missing (an existing file is appended to), then runs the print
// steps in order, stopping at the first that fails; the target's progress hears of every page.
// False when the file cannot be created, a step failed or the page length lies outside 25-99 (then
// nothing is written). current_unit is as before afterwards.
bool write_ascii_listing(const ListingTarget& target, SystemDataImage& image,
                         ListingRegistry listing);

}  // namespace e7700
