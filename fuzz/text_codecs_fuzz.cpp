// SPDX-License-Identifier: MIT
// libFuzzer target: the codecs between system data and the text cells of the screens. Any
// text, and any data, is stored (text_to_*) and shown (*_to_text) within data areas and cells
// of exactly their size (AddressSanitizer sees a byte beyond them). And a value typed from the
// field's characters and stored shows, stored again as it stands (a second F7), as it did.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/database_file.h"
#include "fuzz/support/fuzz_input.h"
#include "sysdata/aux_port_codes.h"
#include "sysdata/caller_id.h"
#include "sysdata/destinations.h"
#include "sysdata/digits.h"
#include "sysdata/ext_numbers.h"
#include "sysdata/flexible_keys.h"
#include "sysdata/swapped_pairs.h"
#include "sysdata/time_of_day.h"
#include "sysdata/toll_codes.h"
#include "sysdata/trunk_codes.h"

namespace e7700::fuzz {
namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

const SystemDataImage& site_image() {
    static const auto site = [] {
        auto image = std::make_unique<SystemDataImage>();
        require(load_database_file(*image, E7700_FIXTURES "/SITE.DBD") == LoadResult::loaded);
        return image;
    }();
    return *site;
}

// A cell of `n` places (its terminator included) on the heap, so that a write past it is seen;
// the text up to the terminator, or all of it.
std::string shown(std::size_t n, auto&& write) {
    std::vector<char> cell(n, '\x7f');
    write(std::span<char>(cell));
    return std::string(cell.begin(), std::find(cell.begin(), cell.end(), '\0'));
}

// Wider than any text these codecs write.
constexpr std::size_t kWideCell = 17;

constexpr const DigitTable* kTables[] = {&kDialDigits, &kVoiceMailDigits, &kDigitsAndStar,
                                         &kDigitsOnly};

// The input's raw text (any bytes up to a zero) and the same bytes as characters of
// `alphabet`, as a user could type them.
struct Texts {
    std::string raw;
    std::string typed;
};

// Shows `data` and stores the raw text over it; stores the typed text over it, shows that,
// stores what is shown again and shows it as before.
enum class RoundTrip { checked, not_checked };
template <typename Data, typename Show, typename Store>
void check(const Data& data, const Texts& texts, Show&& show, Store&& store,
           RoundTrip round_trip = RoundTrip::checked) {
    show(data);
    Data raw = data;
    store(texts.raw, raw);
    show(raw);
    if (round_trip == RoundTrip::not_checked) return;
    Data stored = data;
    store(texts.typed, stored);
    const std::string shown_once = show(stored);
    store(shown_once, stored);
    require(show(stored) == shown_once);
}

// What each codec's fields let a user type (a blank beside it).
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDialCharacters = "0123456789*#PFS-";
constexpr std::string_view kPrintable =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?*#.,':;/+-=<>$&@()%";

Texts texts_from(FuzzInput& in, std::string_view alphabet) {
    Texts t;
    t.raw = in.text(64);
    t.raw.resize(std::min(t.raw.size(), t.raw.find('\0')));
    for (const char c : t.raw) {
        const std::size_t i = static_cast<unsigned char>(c) % (alphabet.size() + 1);
        t.typed += i == alphabet.size() ? ' ' : alphabet[i];
    }
    return t;
}

using Bytes = std::vector<std::uint8_t>;

WordSpan words_of(Bytes& b) {
    return WordSpan(std::span<std::uint8_t>(b));
}
ConstWordSpan words_of(const Bytes& b) {
    return ConstWordSpan(std::span<const std::uint8_t>(b));
}

void run(FuzzInput& in) {
    const std::size_t codec = in.pick(14);
    const DigitTable& table = *kTables[in.pick(std::size(kTables))];
    const int unit = in.byte() & 1;
    const std::size_t width = 1 + in.pick(20);
    const auto raw = in.bytes(1 + in.pick(16));
    const Bytes data(raw.begin(), raw.end());
    static constexpr std::string_view kAlphabets[] = {
        kDigits,         kPrintable,      kDigits,         kDigits,         kDialCharacters,
        kDialCharacters, kDialCharacters, kDialCharacters, kDialCharacters, kDialCharacters,
        kDigits,         "0123456789*",   "0123456789*",   kPrintable};
    // The digit strings take their table's symbols.
    std::string symbols(table.symbols());
    std::erase(symbols, ' ');
    const Texts text =
        texts_from(in, codec >= 4 && codec <= 7 ? std::string_view(symbols) : kAlphabets[codec]);
    const std::uint16_t word =
        data.size() >= 2 ? static_cast<std::uint16_t>(data[0] | data[1] << 8) : 0;
    switch (codec) {
        case 0:
            check(
                word, text,
                [](std::uint16_t w) {
                    return shown(4, [&](std::span<char> c) { user_code_to_text(w, c); });
                },
                [](const std::string& t, std::uint16_t& w) { w = text_to_user_code(t); });
            break;
        case 1: {
            Bytes record = data;
            record.resize(kCallerNameBytes);
            check(
                record, text,
                [](const Bytes& r) {
                    return shown(kCallerNameLength + 1,
                                 [&](std::span<char> c) { caller_name_to_text(r, c); });
                },
                [](const std::string& t, Bytes& r) { text_to_caller_name(t, r); });
            break;
        }
        case 2:
            check(
                word, text,
                [](std::uint16_t w) {
                    return shown(kWideCell, [&](std::span<char> c) { jack_to_text(w, c); });
                },
                [](const std::string& t, std::uint16_t& w) { w = text_to_jack(t); });
            break;
        case 3:
            check(
                word, text,
                [](std::uint16_t w) {
                    return shown(kWideCell, [&](std::span<char> c) {
                        destination_to_text(site_image(), w, c);
                    });
                },
                [](const std::string& t, std::uint16_t& w) {
                    w = text_to_destination(site_image(), t);
                });
            break;
        case 4:
        case 5:
        case 6:
        case 7: {
            Bytes words = data;
            words.resize(2 * ((data.size() + 1) / 2));
            const auto show = [&](const Bytes& b) {
                return shown(width + 1, [&](std::span<char> c) {
                    switch (codec) {
                        case 4:
                            c[digits_to_text(words_of(b), width, table, c.first(width))] = '\0';
                            break;
                        case 5:
                            c[counted_digits_to_text(words_of(b), table, c.first(width))] = '\0';
                            break;
                        case 6:
                            packed_field_to_text(words_of(b), table, width, c);
                            break;
                        default:
                            counted_record_to_text(words_of(b), table, width, c);
                            break;
                    }
                });
            };
            const auto store = [&](const std::string& t, Bytes& b) {
                switch (codec) {
                    case 4:
                        text_to_digits(t, words_of(b), table);
                        break;
                    case 5:
                        text_to_counted_digits(t, words_of(b), table);
                        break;
                    case 6:
                        text_to_packed_field(t, words_of(b), table);
                        break;
                    default:
                        text_to_counted_record(t, words_of(b), table);
                        break;
                }
            };
            check(words, text, show, store);
            break;
        }
        case 8: {
            const auto show = [](std::uint16_t w) {
                return shown(5, [&](std::span<char> c) {
                    ext_number_to_text(site_image(), w, c.first(4));
                    c[4] = '\0';
                });
            };
            // A number is stored only once its check accepted it.
            const auto store = [](const std::string& t, std::uint16_t& w) {
                if (ext_number_is_valid(site_image(), t)) w = text_to_ext_number(site_image(), t);
            };
            check(word, text, show, store);
            break;
        }
        case 9: {
            // The key and the dial pool it may hold a record of.
            struct Key {
                std::shared_ptr<SystemDataImage> image;
                std::uint16_t word;
            };
            const Key key{std::make_shared<SystemDataImage>(site_image()), word};
            const auto show = [unit](const Key& k) {
                return shown(24,
                             [&](std::span<char> c) { key_to_text(*k.image, k.word, unit, c); });
            };
            const auto store = [unit](const std::string& t, Key& k) {
                k.image = std::make_shared<SystemDataImage>(*k.image);
                text_to_key(*k.image, t, k.word, unit);
            };
            // A key's cell is typed through its own editor, not character by character.
            check(key, text, show, store, RoundTrip::not_checked);
            break;
        }
        case 10: {
            const bool hour_only = unit == 1;
            check(
                word, text,
                [hour_only](std::uint16_t w) {
                    return shown(kWideCell,
                                 [&](std::span<char> c) { time_to_text(w, hour_only, c); });
                },
                [hour_only](const std::string& t, std::uint16_t& w) {
                    w = text_to_time(t, w, hour_only);
                });
            break;
        }
        case 11: {
            Bytes entry = data;
            entry.resize(2 * kTollCodeWords);
            check(
                entry, text,
                [](const Bytes& e) {
                    return shown(kTollCodeWidth + 1,
                                 [&](std::span<char> c) { toll_code_to_text(words_of(e), c); });
                },
                [](const std::string& t, Bytes& e) { text_to_toll_code(t, words_of(e)); });
            break;
        }
        case 12: {
            const std::uint8_t code = data.empty() ? 0 : data[0];
            check(
                code, text,
                [](std::uint8_t b) {
                    return shown(3, [&](std::span<char> c) { access_code_to_text(b, c); });
                },
                [](const std::string& t, std::uint8_t& b) { b = text_to_access_code(t); });
            break;
        }
        case 13: {
            const ZeroBytes zeros = unit ? ZeroBytes::as_blanks : ZeroBytes::end_text;
            const TrailingBlanks trailing =
                unit ? TrailingBlanks::as_blanks : TrailingBlanks::as_zero_bytes;
            check(
                data, text,
                [&](const Bytes& b) {
                    return shown(b.size() + 1,
                                 [&](std::span<char> c) { swapped_pairs_to_text(b, zeros, c); });
                },
                [&](const std::string& t, Bytes& b) { text_to_swapped_pairs(t, trailing, b); });
            break;
        }
    }
}

}  // namespace
}  // namespace e7700::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    e7700::fuzz::FuzzInput in(data, size);
    e7700::fuzz::run(in);
    return 0;
}
