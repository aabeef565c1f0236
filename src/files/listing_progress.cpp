// SPDX-License-Identifier: MIT
#include "files/listing_progress.h"

#include "console/messages.h"

namespace e7700 {
namespace {

// The foot of the file list, inside its box: the scale and the bar stand on rows 20 and 21.
constexpr int kFirstColumn = 7, kLastColumn = 72, kFirstRow = 19, kLastRow = 21;

}  // namespace

ListingProgressBar::ListingProgressBar(Console& console)
    : console_(console), start_(console.clock.now()) {}

void ListingProgressBar::begin(int pages) {
    pages_ = pages;
    appended_ = 0;
}

void ListingProgressBar::show() {
    for (int row = kFirstRow; row <= kLastRow; ++row)
        console_.screen.fill_span(attr::normal, kFirstColumn, row, kLastColumn);
    draw_progress_scale(console_);
    shown_ = true;
}

void ListingProgressBar::page_appended() {
    ++appended_;
    if (!shown_) {
        if (console_.clock.now() - start_ < kBlink) return;
        show();
    }
    // Shown again only when the bar grows, so that a long listing costs the terminal ten
    // small updates.
    const int tenths = pages_ > 0 ? appended_ * 10 / pages_ : 10;
    if (tenths == tenths_drawn_) return;
    tenths_drawn_ = tenths;
    update_progress_bar(console_, pages_, appended_);
    console_.present();
}

}  // namespace e7700
