// SPDX-License-Identifier: MIT
#include "sim/factory_data.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "sysdata/codecs.h"

namespace e7700::sim {

namespace {

constexpr std::uint16_t kNoJack = 0xFFFF;
constexpr std::uint16_t kTwoBlanks = 0x2020;  // two blank name characters
constexpr std::size_t kPortsPerUnit = 64;
constexpr std::size_t kJacksPerUnit = 32;
constexpr std::size_t kCoLinesPerUnit = 12;

// A counted digit field of `words` words holding the digits, unused codes 0xF.
void set_counted(SystemDataImage& image, std::size_t offset, std::size_t words,
                 std::string_view digits) {
    const auto field = image.words(offset, words);
    for (std::size_t i = 0; i < field.size(); ++i) field.set(i, 0xFFFF);
    text_to_counted_digits(digits, field, kDialDigits);
}

// Flexible Numbering (block 0x08): leading digits 1 (telephones 1xx), 2 (extra device ports
// 2xx) and 3 (floating numbers 3xx); features 17-19 operator 0, local call 9, trunk group 8;
// features 20-53 "*01" to "*34"; the rest empty.
void fill_flexible_numbering(SystemDataImage& image) {
    const auto& b = SystemDataImage::block(kLeadingDigitBlock);
    auto feature = [&](std::size_t f, std::string_view digits) {
        set_counted(image, b.offset + 2 * (f - 1), 1, digits);
    };
    for (std::size_t f = 1; f <= b.word_length(); ++f) feature(f, "");
    feature(1, "1");
    feature(2, "2");
    feature(3, "3");
    feature(17, "0");
    feature(18, "9");
    feature(19, "8");
    for (std::size_t f = 20; f <= 53; ++f) {
        const char code[] = {'*', static_cast<char>('0' + (f - 19) / 10),
                             static_cast<char>('0' + (f - 19) % 10)};
        feature(f, std::string_view(code, 3));
    }
}

// Port p = unit × 64 + jack × 2 + port: the telephone of jack n (1-64) has number 100 + n,
// its extra device port 200 + n.
void fill_extension_numbers(SystemDataImage& image) {
    const auto words = image.block_words(SystemDataImage::block(kExtNumberBlock));
    for (std::size_t p = 0; p < words.size(); ++p) {
        const std::size_t jack = p / kPortsPerUnit * kJacksPerUnit + p % kPortsPerUnit / 2 + 1;
        const std::string number = std::to_string((p % 2 == 0 ? 100 : 200) + jack);
        words.set(p, text_to_ext_number(image, number));
    }
}

// Floating numbers: pagers 391-394, DISA 381-382, modem 380.
void fill_floating_numbers(SystemDataImage& image) {
    constexpr std::string_view kNumbers[] = {"391", "392", "393", "394", "381", "382", "380"};
    const auto words = image.block_words(SystemDataImage::block(kFloatingNumberBlock));
    for (std::size_t i = 0; i < words.size(); ++i)
        words.set(i, text_to_ext_number(image, kNumbers[i]));
}

void fill(WordSpan words, std::uint16_t value) {
    for (std::size_t i = 0; i < words.size(); ++i) words.set(i, value);
}

// Released dial-number pool records: 0x60 and nine 0xFF bytes.
void release_pool(std::span<std::uint8_t> pool, std::size_t record_bytes) {
    for (std::size_t r = 0; r + record_bytes <= pool.size(); r += record_bytes) {
        pool[r] = 0x60;
        for (std::size_t i = 1; i < record_bytes; ++i) pool[r + i] = 0xFF;
    }
}

// CO keys of every jack: S-CO keys for the unit's 12 CO lines, then one-touch keys.
void fill_co_keys(SystemDataImage& image) {
    const auto& b = SystemDataImage::block(0x4C);
    for (std::size_t jack = 0; jack < b.record_count(); ++jack) {
        const auto rec = image.record_words(b, jack);
        const std::size_t first_line = jack / kJacksPerUnit * kCoLinesPerUnit;
        for (std::size_t k = 0; k < rec.size(); ++k) {
            rec.set(k, k < kCoLinesPerUnit ? static_cast<std::uint16_t>(first_line + k)
                                           : kOneTouchNoNumber);
        }
    }
}

// DSS keys of console c: a DSS key for each of the 32 telephones of the console's unit.
void fill_dss_keys(SystemDataImage& image) {
    const auto& b = SystemDataImage::block(0x4E);
    for (std::size_t console = 0; console < b.record_count(); ++console) {
        const auto rec = image.record_words(b, console);
        const std::size_t unit = console / 4;
        for (std::size_t k = 0; k < rec.size(); ++k)
            rec.set(k, static_cast<std::uint16_t>(0x1000 | (unit * kPortsPerUnit + 2 * k)));
    }
}

void fill_block(SystemDataImage& image, int id, std::uint16_t value) {
    fill(image.block_words(SystemDataImage::block(id)), value);
}

// The system timers (block 0x13), one byte each, within the ranges the Timer screen accepts:
// hold recall 60 s, transfer recall 6 rings, no answer 4 rings, intercept 6 rings (rings stored
// x 5), pickup wait 3 s, CO and CO-CO call duration 10 min, first and inter digit 10 s, redial 5
// times every 30 s, CO dial start 1000 ms, duration count start 15 s, DISA answer after 2 rings,
// DISA prolong 3 min; byte 0x4440 and the DISA recording times 0.
void fill_timers(SystemDataImage& image) {
    constexpr std::uint8_t kTimers[] = {30, 60, 15, 3, 10, 10, 20, 30, 10,
                                        10, 10, 3,  0, 10, 5,  3,  0,  0};
    const auto bytes = image.block_bytes(SystemDataImage::block(0x13));
    std::copy(std::begin(kTimers), std::end(kTimers), bytes.begin());
}

// Voice mail (blocks 0x27, 0x28): no status tones (empty one-word fields) and no commands
// (counted records without digits).
void fill_voice_mail(SystemDataImage& image) {
    fill_block(image, 0x27, 0x0FFF);
    const auto& commands = SystemDataImage::block(0x28);
    for (std::size_t r = 0; r < commands.record_count(); ++r) {
        const auto rec = image.record_words(commands, r);
        fill(rec, 0xFFFF);
        rec.set(0, 0x00FF);
    }
}

}  // namespace

SystemDataImage factory_image() {
    SystemDataImage image;
    image.set_system_configuration(2);
    fill_flexible_numbering(image);
    fill_extension_numbers(image);
    fill_floating_numbers(image);
    fill_block(image, 0x05, kTwoBlanks);  // extension names
    fill_block(image, 0xA7, kTwoBlanks);  // key names
    // Operator 1 on jack 1, no operator 2, no manager.
    const auto operators = image.block_words(SystemDataImage::block(0x06));
    operators.set(0, 0x0100);
    operators.set(1, kNoJack);
    operators.set(2, kNoJack);
    // System password 1234 (a packed digit field of two words).
    set_counted(image, SystemDataImage::block(0x14).offset, 2, "1234");
    const auto& pool = SystemDataImage::block(kDialPoolBlock);
    release_pool(image.block_bytes(pool), pool.record_bytes());
    fill_co_keys(image);
    fill_block(image, 0x4D, kOneTouchNoNumber);  // PF keys
    fill_dss_keys(image);
    fill_block(image, 0x4F, kOneTouchNoNumber);  // DSS PF keys
    fill_block(image, 0x49, kNoJack);            // no DSS consoles
    // No DIL 1:1 destinations and no intercept destinations yet.
    fill_block(image, 0x43, kNoNumber);
    fill_block(image, 0x44, kNoNumber);
    fill_block(image, 0x19, kNoNumber);
    // Speed dial numbers: no digits (names stay zero bytes, the blank name).
    const auto speed = image.block_bytes(SystemDataImage::block(0x01));
    for (std::size_t r = 0; r < speed.size(); r += 14) {
        std::fill(speed.begin() + static_cast<long>(r), speed.begin() + static_cast<long>(r + 14),
                  0xFF);
        speed[r + 1] = 0;
    }
    // Account codes and special carriers: empty digit fields.
    for (std::size_t n = 0; n < 20; ++n) {
        set_counted(image, SystemDataImage::block(0x0C).offset + 6 * n, 3, "");
        set_counted(image, SystemDataImage::block(0x0F).offset + 6 * n, 3, "");
    }
    fill_timers(image);
    fill_voice_mail(image);
    // Adjust Time 12:00 AM (a time-of-day word, its bit 15 clear), so that a new system's
    // Miscellaneous screen saves without an input error.
    image.set_word(SystemDataImage::block(0x09).offset, 0x1200);
    return image;
}

}  // namespace e7700::sim
