// SPDX-License-Identifier: MIT
// The progress bar of an ASCII listing on the Disk File Management screen. A listing of memory
// to a local disk is done in the blink of an eye and shows only its messages; one that takes
// longer (a slow disk, a network share) shows the bar of the whole-system transfers over the
// foot of the file list, moving as the pages are appended.
#pragma once

#include "console/console.h"
#include "files/listing.h"

namespace e7700 {

class ListingProgressBar final : public ListingProgress {
  public:
    // The time a listing may take before its bar is shown.
    static constexpr Nanos kBlink = std::chrono::milliseconds(150);

    explicit ListingProgressBar(Console& console);

    void begin(int pages) override;
    void page_appended() override;

    bool shown() const { return shown_; }

  private:
    void show();

    Console& console_;
    Nanos start_;
    int pages_ = 0;
    int appended_ = 0;
    int tenths_drawn_ = -1;
    bool shown_ = false;
};

}  // namespace e7700
