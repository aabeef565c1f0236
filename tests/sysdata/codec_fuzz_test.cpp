// SPDX-License-Identifier: MIT
// Random words and random image contents fed to every decoder and encoder: nothing may be
// written outside the cell it was given (guard bytes around each cell), and the sanitizers
// watch every access.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "sysdata/codecs.h"

namespace e7700 {
namespace {

// Runs two randomised tests over the codecs with fixed seeds. The decoder test refills an image
// with random bytes, then decodes random words into GuardedCell buffers and looks at the guard
// bytes after each call. The encoder test passes strings from random_text to the encoders, ignores
// what they return, and at the end compares the image with a copy taken beforehand. Neither test
// checks decoded or encoded values; they only look for stray writes and bad accesses.
constexpr char kGuard = '\x5A';
constexpr std::size_t kGuardBytes = 16;

// A cell of a given size with guard bytes on both sides.
class GuardedCell {
  public:
    // The buffer is guard, cell, guard: a size of 5 gives 37 bytes with the cell at 16 to 20. A
    // size of 0 leaves 32 guard bytes and an empty cell between them.
    explicit GuardedCell(std::size_t size) : size_(size), raw_(size + 2 * kGuardBytes, kGuard) {}
    // The span points into raw_, so it must not outlive the GuardedCell.
    std::span<char> cell() { return std::span<char>(raw_).subspan(kGuardBytes, size_); }
    // Walks inwards from both ends at once. With a cell of 5 bytes, i = 0 looks at bytes 0 and 36
    // and i = 15 at bytes 15 and 21, the direct neighbours of the cell.
    bool guards_intact() const {
        for (std::size_t i = 0; i < kGuardBytes; ++i) {
            if (raw_[i] != kGuard || raw_[raw_.size() - 1 - i] != kGuard) return false;
        }
        return true;
    }

  private:
    std::size_t size_;
    std::string raw_;
};

std::string random_text(std::mt19937& rng, std::size_t max_length) {
    // Mixes dial symbols in both cases with separators, an X that kDialDigits has no code for, a
    // zero byte and a byte above 0x7F.
    static constexpr char kAlphabet[] = "0123456789 /:*#PpFfSs-HhXx\0\xFF";
    std::uniform_int_distribution<std::size_t> length(0, max_length);
    // sizeof also counts the literal's own terminator, so the zero byte is drawn twice as often as
    // any other character.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);
    // Both bounds are inclusive, so the text may be empty or exactly max_length long.
    std::string s(length(rng), ' ');
    for (char& c : s) c = kAlphabet[pick(rng)];
    return s;
}

TEST(CodecFuzz, DecodersStayInsideTheirCells) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 rng(7700);
    auto image = std::make_unique<SystemDataImage>();
    // Sizes run from 0 to 24, so decoders also meet empty cells and cells shorter than their text.
    std::uniform_int_distribution<unsigned> byte(0, 255), word(0, 0xFFFF), cell_size(0, 24);
    for (int round = 0; round < 20; ++round) {
        for (auto& b : image->all_bytes()) b = static_cast<std::uint8_t>(byte(rng));
        for (int i = 0; i < 500; ++i) {
            const auto w = static_cast<std::uint16_t>(word(rng));
            const int unit = static_cast<int>(byte(rng) % 3);
            const std::size_t size = cell_size(rng);
            // Each call gets a fresh cell, so a damaged guard points to one decoder. ASSERT_TRUE
            // returns only from this lambda, so the remaining decoders still run after a failure.
            auto check = [&](auto&& decode) {
                GuardedCell c(size);
                decode(c.cell());
                ASSERT_TRUE(c.guards_intact()) << std::hex << w << " size " << std::dec << size;
            };
            check([&](std::span<char> out) { ext_number_to_text(*image, w, out); });
            check([&](std::span<char> out) { destination_to_text(*image, w, out); });
            check([&](std::span<char> out) { jack_to_text(w, out); });
            check([&](std::span<char> out) { key_to_text(*image, w, unit, out); });
            check([&](std::span<char> out) { pool_number_to_text(*image, w, unit, out); });
            check([&](std::span<char> out) { time_to_text(w, (w & 1) != 0, out); });
            check([&](std::span<char> out) { word_to_hex(w, out); });
            check([&](std::span<char> out) {
                access_code_to_text(static_cast<std::uint8_t>(w), out);
            });
            check([&](std::span<char> out) {
                // The run is 0 to 4 words long, while the count in its first nibble is random and
                // may claim more digits than the run holds.
                counted_digits_to_text(image->words(0x44E0 + (w % 100) * 2, w % 5), kDialDigits,
                                       out);
            });
            check([&](std::span<char> out) {
                // The digit count is chosen apart from the run length: w = 24 asks for 24 digits
                // from 0 words.
                digits_to_text(image->words(0x0082, w % 6), w % 30, kDigitsAndStar, out);
            });
            check([&](std::span<char> out) {
                packed_field_to_text(image->words(0x3AF0 + (w % 20) * 6, w % 4), kDialDigits,
                                     w % 30, out);
            });
            check([&](std::span<char> out) {
                counted_record_to_text(image->words(0x8A98 + (w % 100) * 14, w % 8),
                                       kVoiceMailDigits, w % 30, out);
            });
            check([&](std::span<char> out) {
                // Lengths from 0 to 10 include odd ones, where the last byte has no partner to
                // swap with.
                swapped_pairs_to_text(image->bytes(0xBF56 + (w % 100) * 10, w % 11),
                                      ZeroBytes::as_blanks, out);
            });
            check([&](std::span<char> out) {
                toll_code_to_text(image->words(0x0712 + (w % 100) * 4, w % 3), out);
            });
            // Lengths up to 39 exceed the largest cell of 24, so the helpers below must clip to
            // the span.
            check([&](std::span<char> out) { fill_blank(out, w % 40); });
            check([&](std::span<char> out) { replace_char(out, random_text(rng, 40), 'P', ','); });
            check([&](std::span<char> out) { squeeze_blanks(out, w % 40); });
            check([&](std::span<char> out) { squeeze_blanks_to_end(out, w % 40); });
            check([&](std::span<char> out) { trim_right(out, w % 40); });
        }
    }
}

TEST(CodecFuzz, EncodersTakeAnyText) {
    std::mt19937 rng(2026);
    auto image = std::make_unique<SystemDataImage>();
    std::uniform_int_distribution<unsigned> byte(0, 255), word(0, 0xFFFF);
    for (auto& b : image->all_bytes()) b = static_cast<std::uint8_t>(byte(rng));
    // Reference for the comparison after the loop, so it has to be taken once the random fill is
    // done and before the first encoder runs.
    const auto before = *image;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = random_text(rng, 30);
        std::uint16_t w = static_cast<std::uint16_t>(word(rng));
        const int unit = static_cast<int>(byte(rng) % 2);
        ext_number_is_valid(*image, text);
        text_to_ext_number(*image, text);
        port_code_of_ext_number(*image, text);
        find_floating_number(*image, text);
        text_to_destination(*image, text);
        text_to_jack(text);
        text_to_time(text, w, (i & 1) != 0);
        text_to_key(*image, text, w, unit);
        std::uint16_t k = static_cast<std::uint16_t>(word(rng));
        store_pool_number(*image, text, k, unit);
        hex_to_word(text);
        hex_to_long(text);
        in_range(text, 0, 99);
        std::array<std::uint8_t, 6> raw{};
        text_to_counted_digits(text, WordSpan(raw), kDialDigits);
        // i % 7 gives 0 to 6 bytes, so the target may be empty or have an odd byte at its end that
        // belongs to no word.
        text_to_digits(text, WordSpan(std::span(raw).first(i % 7)), kVoiceMailDigits);
        text_to_packed_field(text, WordSpan(std::span(raw).first(i % 7)), kDialDigits);
        text_to_counted_record(text, WordSpan(std::span(raw).first(i % 7)), kVoiceMailDigits);
        text_to_swapped_pairs(text, TrailingBlanks::as_zero_bytes, std::span(raw).first(i % 7));
        text_to_access_code(text);
        text_to_toll_code(text, WordSpan(std::span(raw).first(i % 7)));
        ext_numbers_clash(*image, w, k);
    }
    // Encoders change only the dial-number pool in the image.
    const DataBlock& pool = SystemDataImage::block(0xC3);
    // ASSERT_EQ ends the test at the first changed byte instead of reporting thousands of them.
    for (std::size_t o = 0; o < SystemDataImage::kSize; ++o) {
        if (o >= pool.offset && o < pool.offset + pool.bytes) continue;
        ASSERT_EQ(image->byte(o), before.byte(o)) << std::hex << o;
    }
}

}  // namespace
}  // namespace e7700
