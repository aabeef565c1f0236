// SPDX-License-Identifier: MIT
// The key screens' steps on the station fixture (jack n's telephone 100 + n - 1, its extra
// device port 200 + n - 1, the dial-number pool all released; every key a one-touch key
// without a number, no DSS console in use), with the pool read record by
// record and COPY as the driver hands it: the page stored, then copied from its object, and the
// COPY's check against its targets.
#pragma once

#include <optional>
#include <string>

#include "line_station_fixture.h"

namespace e7700::testing {

class KeySteps : public ModuleSteps {
  protected:
    // Every key a one-touch key without a number, no DSS console in use.
    explicit KeySteps(const ScreenModule& module) : ModuleSteps(module) {
        for (int id : {0x4C, 0x4D, 0x4E, 0x4F}) fill_words(image, id, kOneTouchNoNumber);
        fill_words(image, 0x49, kNoNumber);
    }

    void copy_to(int page, int first, int last) {
        module_.store_page(image, cells, page_ref(page));
        module_.copy.lines(image, cells, CopyRequest{page_ref(page), 0, page + 1, first, last});
    }

    // The COPY's check against its targets as the driver runs it, on copies of the image and
    // the cells.
    CheckResult copy_refusal(int page, int first, int last) {
        SystemDataImage scratch = image;
        TextCells copied = cells;
        return module_.copy.check_targets(image, scratch, copied,
                                          CopyRequest{page_ref(page), 0, page + 1, first, last});
    }
    std::optional<int> check_copy(int page, int first, int last) {
        return refused_field(copy_refusal(page, first, last));
    }

    // The pool record of a unit (0 master, 1 slave), index 0-799.
    std::span<std::uint8_t> record(int unit, std::size_t index) {
        return image.block_bytes(blk(kDialPoolBlock))
            .subspan(
                (static_cast<std::size_t>(unit) * kPoolRecordsPerUnit + index) * kPoolRecordBytes,
                kPoolRecordBytes);
    }
    bool released(int unit, std::size_t index) {
        const auto r = record(unit, index);
        return r[0] == 0x60 &&
               std::all_of(r.begin() + 1, r.end(), [](auto b) { return b == 0xFF; });
    }
    void use_all_records(int unit) {
        for (std::size_t i = 0; i < kPoolRecordsPerUnit; ++i) record(unit, i)[0] |= 0x80;
    }
    // Every record of the unit in use but the last.
    void use_all_records_but_one(int unit) {
        use_all_records(unit);
        record(unit, kPoolRecordsPerUnit - 1)[0] &= 0x7F;
    }
    // The digits a key word's record holds in the unit's half, blanks cut.
    std::string number_of(std::uint16_t key_word, int unit) {
        char text[kPoolNumberWidth + 1] = {};
        pool_number_to_text(image, key_word, unit, text);
        std::string s(text);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    // A one-touch key word naming the number, stored into the unit's half.
    std::uint16_t one_touch(std::string_view digits, int unit) {
        std::uint16_t word = kOneTouchNoNumber;
        store_pool_number(image, digits, word, unit);
        return word;
    }
};

// A key cell of a kind with its text from position 5, blank padded as the editor leaves it.
inline std::string key_cell(std::string_view head, std::string_view text = {}) {
    std::string cell(head);
    if (!text.empty()) cell += std::string(text) + std::string(16 - text.size(), ' ');
    return cell;
}

}  // namespace e7700::testing
