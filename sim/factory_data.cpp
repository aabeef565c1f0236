#include "sim/factory_data.h"

#include <string_view>

namespace e7700::sim {

namespace {

constexpr std::uint16_t kNoNumber = 0xFFFF;
constexpr std::uint16_t kNoJack = 0xFFFF;
constexpr std::uint16_t kEmptyDigits = 0x0FFF;  // a counted digit word with no digits
constexpr std::uint16_t kKeyNoNumber = 0x2FFF;  // one-touch key without a pool record
constexpr std::uint16_t kTwoBlanks = 0x2020;    // two blank name characters
constexpr std::size_t kPortsPerUnit = 64;
constexpr std::size_t kJacksPerUnit = 32;
constexpr std::size_t kCoLinesPerUnit = 12;

// Dial digit code of a character of "P1234567890*#F-S".
constexpr std::uint16_t digit_code(char c) {
    constexpr std::string_view kDialDigits = "P1234567890*#F-S";
    return static_cast<std::uint16_t>(kDialDigits.find(c));
}

// A counted digit word of up to three digits, unused codes 0xF.
constexpr std::uint16_t counted_word(std::string_view digits) {
    std::uint16_t w = static_cast<std::uint16_t>(digits.size() << 12);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint16_t code = i < digits.size() ? digit_code(digits[i]) : 0xF;
        w = static_cast<std::uint16_t>(w | code << (8 - 4 * i));
    }
    return w;
}

// Leading-digit entries (block 0x08, features 1-16): 1xx telephones, 2xx extra device ports,
// 3xx floating numbers.
enum LeadingEntry : std::uint16_t { kTelephones = 0, kExtraDevices = 1, kFloating = 2 };
constexpr std::string_view kLeadingDigits[] = {"1", "2", "3"};

// Feature codes 17-53 of Flexible Numbering: operator 0, local call 9, trunk group 8, then
// "*01" to "*34".
void fill_flexible_numbering(WordSpan block) {
    for (std::size_t i = 0; i < block.size(); ++i) block.set(i, kEmptyDigits);
    for (std::size_t i = 0; i < std::size(kLeadingDigits); ++i)
        block.set(i, counted_word(kLeadingDigits[i]));
    block.set(16, counted_word("0"));
    block.set(17, counted_word("9"));
    block.set(18, counted_word("8"));
    for (std::size_t f = 20; f <= 53; ++f) {
        const char code[] = {'*', static_cast<char>('0' + (f - 19) / 10),
                             static_cast<char>('0' + (f - 19) % 10)};
        block.set(f - 1, counted_word(std::string_view(code, 3)));
    }
}

// An extension number word: leading entry and two further digits.
constexpr std::uint16_t ext_number(LeadingEntry entry, unsigned two_digits) {
    return static_cast<std::uint16_t>(entry << 12 | 2 << 8 |
                                      digit_code(static_cast<char>('0' + two_digits / 10)) << 4 |
                                      digit_code(static_cast<char>('0' + two_digits % 10)));
}

// Port p = unit × 64 + jack × 2 + port: the telephone of jack n (1-64) has number 100 + n,
// its extra device port 200 + n.
void fill_extension_numbers(WordSpan block) {
    for (std::size_t p = 0; p < block.size(); ++p) {
        const unsigned jack = static_cast<unsigned>(p / kPortsPerUnit * kJacksPerUnit + p % 64 / 2);
        const bool extra = p % 2 == 1;
        block.set(p, ext_number(extra ? kExtraDevices : kTelephones, jack + 1));
    }
}

// Floating numbers: pagers 391-394, DISA 381-382, modem 380.
void fill_floating_numbers(WordSpan block) {
    constexpr unsigned kNumbers[] = {91, 92, 93, 94, 81, 82, 80};
    for (std::size_t i = 0; i < block.size(); ++i) block.set(i, ext_number(kFloating, kNumbers[i]));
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
            rec.set(
                k, k < kCoLinesPerUnit ? static_cast<std::uint16_t>(first_line + k) : kKeyNoNumber);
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

}  // namespace

SystemDataImage factory_image() {
    SystemDataImage image;
    image.set_system_configuration(2);
    fill_flexible_numbering(image.block_words(SystemDataImage::block(0x08)));
    fill_extension_numbers(image.block_words(SystemDataImage::block(0x03)));
    fill_floating_numbers(image.block_words(SystemDataImage::block(0x04)));
    fill_block(image, 0x05, kTwoBlanks);  // extension names
    fill_block(image, 0xA7, kTwoBlanks);  // key names
    // Operator 1 on jack 1, no operator 2, no manager.
    const auto operators = image.block_words(SystemDataImage::block(0x06));
    operators.set(0, 0x0100);
    operators.set(1, kNoJack);
    operators.set(2, kNoJack);
    // System password 1234 (a packed digit field of two words).
    const auto misc = image.block_words(SystemDataImage::block(0x14));
    misc.set(0, 0x4123);
    misc.set(1, 0x4FFF);
    const auto& pool = SystemDataImage::block(0xC3);
    release_pool(image.block_bytes(pool), pool.record_bytes());
    fill_co_keys(image);
    fill_block(image, 0x4D, kKeyNoNumber);  // PF keys
    fill_dss_keys(image);
    fill_block(image, 0x4F, kKeyNoNumber);  // DSS PF keys
    fill_block(image, 0x49, kNoJack);       // no DSS consoles
    // No DIL 1:1 destinations and no intercept destinations yet.
    fill_block(image, 0x43, kNoNumber);
    fill_block(image, 0x44, kNoNumber);
    fill_block(image, 0x19, kNoNumber);
    // Speed dial, account codes and special carriers: empty digit fields.
    fill_block(image, 0x0C, 0xFFFF);
    fill_block(image, 0x0F, 0xFFFF);
    for (std::size_t r = 0; r < 20; ++r) {
        image.record_words(SystemDataImage::block(0x0C), r).set(0, kEmptyDigits);
        image.words(SystemDataImage::block(0x0F).offset + 6 * r, 1).set(0, kEmptyDigits);
    }
    return image;
}

}  // namespace e7700::sim
