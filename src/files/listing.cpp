// SPDX-License-Identifier: MIT
#include "files/listing.h"

#include <algorithm>

#include "forms/draw_screen.h"
#include "platform/open_with_mode.h"

namespace e7700 {
namespace {

// A listing page as the canvas the form engine draws fields on.
class PageCanvas final : public FieldCanvas {
  public:
    explicit PageCanvas(ListingPage& page) : page_(page) {}
    void put(std::string_view text, int column, int row) override { page_.put(text, column, row); }

  private:
    ListingPage& page_;
};

// Restores current_unit when the listing is done: the print steps move it page by page.
class KeepCurrentUnit {
  public:
    explicit KeepCurrentUnit(SystemDataImage& image) : image_(image), unit_(image.current_unit()) {}
    // Runs on every way out of write_ascii_listing, including a print step that fails halfway.
    ~KeepCurrentUnit() { image_.set_current_unit(unit_); }
    KeepCurrentUnit(const KeepCurrentUnit&) = delete;
    KeepCurrentUnit& operator=(const KeepCurrentUnit&) = delete;

  private:
    SystemDataImage& image_;
    std::uint16_t unit_;
};

}  // namespace

// A negative length counts as 0 and gives an empty page. chars_ is sized from page_length_, so
// page_length_ must stay declared before it in the class.
ListingPage::ListingPage(int page_length)
    : page_length_(std::max(page_length, 0)),
      chars_(static_cast<std::size_t>(page_length_) * kListingColumns, ' ') {}

// Columns and rows count from 1: column 1 of row 2 is offset kListingColumns. The page is one run
// of characters, so a text that passes the last column goes on in the next row. Each character is
// checked by itself, so a text partly outside the page keeps the part that lies inside. A zero
// byte ends the text.
void ListingPage::put(std::string_view text, int column, int row) {
    const long long start =
        static_cast<long long>(row - 1) * kListingColumns + static_cast<long long>(column - 1);
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const long long at = start + static_cast<long long>(i);
        if (at >= 0 && at < static_cast<long long>(chars_.size()))
            chars_[static_cast<std::size_t>(at)] = text[i];
    }
}

std::string_view ListingPage::row(int r) const {
    // The view points into the page's own characters, so it must not outlive the page.
    if (r < 1 || r > page_length_) return {};
    return std::string_view(chars_).substr(static_cast<std::size_t>(r - 1) * kListingColumns,
                                           kListingColumns);
}

ListingPage render_screen_page(const ScreenDef& screen, const ScreenTextBuffer& cells,
                               int page_length, UnitRules units) {
    ListingPage page(page_length);
    PageCanvas canvas(page);
    const auto items = screen.items;
    // Items are drawn in order, and a later one overwrites an earlier one where they overlap.
    for (std::size_t k = 0; k < items.size(); ++k) {
        const ScreenItem& it = items[k];
        switch (it.kind) {
            case ItemKind::text:
                page.put(it.text, it.column, it.row);
                break;
            case ItemKind::field_list:
                for (std::size_t i = 0; i < screen.fields.size(); ++i) {
                    const FieldDef& field = screen.fields[i];
                    // i numbers both the fields and their cells, so skipping a static list does
                    // not shift the cells of the fields after it.
                    if (field.type != FieldType::static_list)
                        draw_field(canvas, field, cell(cells, i), units);
                }
                break;
            case ItemKind::box:
                // A box takes two items. If it is the last one, k passes the size by one, and the
                // < in the loop condition still ends the loop.
                ++k;  // its corner goes with it
                break;
            default:  // lines and reverse-video texts are not listed
                break;
        }
    }
    return page;
}

void put_row_numbers(ListingPage& page, const RowNumbers& numbers) {
    for_each_row_number(numbers, [&page](const std::string& text, int column, int row) {
        page.put(text, column, row);
    });
}

bool append_page(const std::filesystem::path& path, const ListingPage& page) {
    FileHandle file = open_with_mode(path, "AT");
    if (!file.is_open()) file = open_with_mode(path, "CT", NewFile::owner_only);
    if (!file.is_open()) return false;
    // The page goes out in one write: a listing is hundreds of pages of 25 lines or more.
    std::string text;
    text.reserve(static_cast<std::size_t>(page.page_length()) * (kListingColumns + 1));
    for (int r = 1; r <= page.page_length(); ++r) {
        const std::string_view row = page.row(r);
        const std::size_t end = row.find_last_not_of(' ');
        if (end != std::string_view::npos) text.append(row.substr(0, end + 1));
        text += '\n';  // text mode writes CR LF
    }
    const bool written = file.write(text);
    return file.close() && written;
}

bool list_screen_page(const ListingTarget& target, const ScreenDef& screen,
                      const ScreenTextBuffer& cells, UnitRules units,
                      std::span<const RowNumbers> numbers) {
    ListingPage page = render_screen_page(screen, cells, target.page_length, units);
    // Row numbers go on after the fields and overwrite whatever stands in their place.
    for (const RowNumbers& n : numbers) put_row_numbers(page, n);
    if (!append_page(target.path, page)) return false;
    if (target.progress != nullptr) target.progress->page_appended();
    return true;
}

int listed_page_count(const SystemDataImage& image, ListingRegistry listing) {
    int pages = 0;
    for (const ListedScreen& screen : listing)
        pages += screen.pages != nullptr ? screen.pages(image) : 1;
    return pages;
}

bool write_ascii_listing(const ListingTarget& target, SystemDataImage& image,
                         ListingRegistry listing) {
    if (!valid_page_length(target.page_length)) return false;
    // The file exists from the start, so that a target that cannot be written is found before
    // any screen is rendered and an empty listing is still a file.
    // The Miscellaneous page holds the system password: a new listing is its owner's alone.
    FileHandle file = open_with_mode(target.path, "CT", NewFile::owner_only);
    if (!file.is_open() || !file.close()) return false;
    KeepCurrentUnit keep(image);
    if (target.progress != nullptr) target.progress->begin(listed_page_count(image, listing));
    for (const ListedScreen& screen : listing)
        if (!screen.print(image, target)) return false;
    return true;
}

}  // namespace e7700
