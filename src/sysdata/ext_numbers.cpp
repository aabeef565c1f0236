// SPDX-License-Identifier: MIT
#include "sysdata/ext_numbers.h"

#include <algorithm>

#include "sysdata/digits.h"
#include "sysdata/text_routines.h"

namespace e7700 {

namespace {

// Translates extension numbers between text and a word that names a leading-digit entry and holds
// up to two further digits. Showing a word looks up the entry's digits and appends the further
// ones; storing finds the longest entry that begins the text and packs what remains. Searches and
// clash tests compare numbers as shown, not as words, so they depend on the current leading-digit
// block as well as on the number tables. Changing a leading-digit entry therefore changes every
// number built on it.
constexpr std::size_t kMaxLeadingDigits = 3;
constexpr std::size_t kMaxFurtherDigits = 2;

using ExtText = std::array<char, kExtNumberWidth>;

std::uint16_t leading_entry(const SystemDataImage& image, std::size_t index) {
    return image.block_words(SystemDataImage::block(kLeadingDigitBlock))[index];
}

// The digits of a leading-digit entry (at most 3).
std::size_t entry_symbols(std::uint16_t entry, std::array<char, kMaxLeadingDigits>& out) {
    // Bits 12-15 hold the count, which can exceed the three digits an entry has room for.
    const std::size_t count = std::min<std::size_t>(entry >> 12, kMaxLeadingDigits);
    for (std::size_t i = 0; i < count; ++i) {
        // The shifts are 8, 4 and 0; symbol() looks only at the low four bits, so the higher ones
        // need no mask.
        out[i] = kDialDigits.symbol(entry >> (8 - 4 * i));
    }
    return count;
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

struct LeadingMatch {
    std::size_t index;
    std::size_t length;
};

// The longest leading-digit entry whose digits begin the text; lower index on equal length.
std::optional<LeadingMatch> longest_leading_match(const SystemDataImage& image,
                                                  std::string_view text) {
    std::optional<LeadingMatch> best;
    for (std::size_t i = 0; i < kLeadingDigitEntries; ++i) {
        std::array<char, kMaxLeadingDigits> digits{};
        const std::size_t n = entry_symbols(leading_entry(image, i), digits);
        // An unused entry has no digits and would otherwise match every text; an entry longer than
        // the text cannot begin it.
        if (n == 0 || n > text.size()) continue;
        bool equal = true;
        for (std::size_t k = 0; k < n && equal; ++k) equal = upper(text[k]) == digits[k];
        // The strict comparison keeps the lower index on equal length. With entries "1" and "10",
        // the text "105" takes "10" and leaves "5" as the further digit.
        if (equal && (!best || n > best->length)) best = LeadingMatch{i, n};
    }
    return best;
}

// The first 4 characters of a text, padded with blanks.
ExtText ext_text_of(std::string_view text) {
    // Blank padding gives the text the same four-character form as shown_number, so the two can be
    // compared directly.
    ExtText t;
    t.fill(' ');
    const auto s = until_nul(text);
    std::copy_n(s.begin(), std::min(s.size(), t.size()), t.begin());
    return t;
}

ExtText shown_number(const SystemDataImage& image, std::uint16_t word) {
    ExtText t;
    ext_number_to_text(image, word, t);
    return t;
}

// The digits of a shown number, without the blanks that pad it.
std::string_view digits_of(const ExtText& shown) {
    // The view points into the caller's array, which must outlive it.
    std::string_view t(shown.data(), shown.size());
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

}  // namespace

void ext_number_to_text(const SystemDataImage& image, std::uint16_t word, std::span<char> out) {
    // Cutting the span to four characters keeps the blank fill from touching the rest of a longer
    // cell.
    out = out.first(std::min(out.size(), kExtNumberWidth));
    std::fill(out.begin(), out.end(), ' ');
    // Without this return, 0xFFFF would be read as entry 15 with two further digits of code 15.
    if (word == kNoNumber) return;
    std::size_t pos = 0;
    auto put = [&](char c) {
        // Three leading and two further digits make five characters; the one that does not fit is
        // dropped.
        if (pos < out.size()) out[pos++] = c;
    };
    std::array<char, kMaxLeadingDigits> leading{};
    // Bits 12-15 are the entry index, 8-11 the count of further digits, 4-7 and 0-3 the digits. If
    // entry 3 is "1", the word 0x32A5 shows as "105".
    const std::size_t n = entry_symbols(leading_entry(image, word >> 12), leading);
    for (std::size_t i = 0; i < n; ++i) put(leading[i]);
    const std::size_t further = std::min<std::size_t>((word >> 8) & 0xF, kMaxFurtherDigits);
    if (further >= 1) put(kDialDigits.symbol(word >> 4));
    if (further >= 2) put(kDialDigits.symbol(word));
}

std::uint16_t text_to_ext_number(const SystemDataImage& image, std::string_view text) {
    // Blanks are squeezed out as the validity check does, so that what it accepted is what is
    // stored ("1 05" is 105, not 1).
    ExtText cell = ext_text_of(text);
    // The view covers only the squeezed characters and points into cell, which therefore has to
    // stay alive until the end.
    const std::string_view t(cell.data(), squeeze_blanks(cell, cell.size()));
    const auto match = longest_leading_match(image, t);
    if (!match) return kNoNumber;
    std::array<std::uint8_t, 8> scratch;
    scratch.fill(0xFF);
    WordSpan rest(scratch);
    text_to_counted_digits(t.substr(match->length), rest, kDialDigits);
    // The counted string has its count in bits 12-15; moving it down four bits makes room for the
    // entry index. With entry 3 as "1", the text "105" leaves "05", packed as 0x2A5F, shifted to
    // 0x2A5 and stored as 0x32A5. A third further digit would be lost in the shift;
    // ext_number_fault reports such a text as no_block.
    const unsigned shifted = rest[0] >> 4;
    return static_cast<std::uint16_t>((match->index << 12) | (shifted & 0x0FFF));
}

bool ext_number_is_valid(const SystemDataImage& image, std::string_view text) {
    return ext_number_fault(image, text) == ExtNumberFault::none;
}

ExtNumberFault ext_number_fault(const SystemDataImage& image, std::string_view text) {
    ExtText t = ext_text_of(text);
    const std::size_t kept = squeeze_blanks(t, t.size());
    // A number needs at least two characters once the blanks are out.
    if (kept <= 1) return ExtNumberFault::too_short;
    const std::string_view number(t.data(), kept);
    const auto match = longest_leading_match(image, number);
    // The word has room for two digits after the entry. With "1" as the only matching entry, "105"
    // is accepted and "1055" is not.
    if (!match || kept - match->length > kMaxFurtherDigits) return ExtNumberFault::no_block;
    return ExtNumberFault::none;
}

std::optional<std::size_t> find_port_by_ext_number(const SystemDataImage& image,
                                                   std::string_view text) {
    // A blank text equals the shown form of a port without a number, so callers have to rule it
    // out first, as port_code_of_ext_number and text_to_destination do.
    const ExtText wanted = ext_text_of(text);
    const ConstWordSpan table = image.block_words(SystemDataImage::block(kExtNumberBlock));
    for (std::size_t p = 0; p < kPortCount; ++p) {
        if (shown_number(image, table[p]) == wanted) return p;
    }
    return std::nullopt;
}

std::optional<FloatingNumber> find_floating_number(const SystemDataImage& image,
                                                   std::string_view text) {
    const ExtText wanted = ext_text_of(text);
    const ConstWordSpan table = image.block_words(SystemDataImage::block(kFloatingNumberBlock));
    for (std::size_t i = 0; i < kFloatingDestinations.size(); ++i) {
        // The index pairs the number in the block with the code at the same place in
        // kFloatingDestinations.
        if (shown_number(image, table[i]) == wanted) {
            return FloatingNumber{i, kFloatingDestinations[i]};
        }
    }
    return std::nullopt;
}

std::uint16_t port_code_of_ext_number(const SystemDataImage& image, std::string_view text) {
    const ExtText t = ext_text_of(text);
    // A blank text would otherwise return the code of the first port that has no number.
    if (is_blank(std::string_view(t.data(), t.size()))) return kNoNumber;
    const auto port = find_port_by_ext_number(image, text);
    return port ? port_code(*port) : kNoNumber;
}

bool ext_numbers_clash(const SystemDataImage& image, std::uint16_t a, std::uint16_t b) {
    const ExtText shown_a = shown_number(image, a), shown_b = shown_number(image, b);
    const std::string_view x = digits_of(shown_a), y = digits_of(shown_b);
    // An empty text begins every other, so without this test a port with no number would clash
    // with all the rest.
    if (x.empty() || y.empty()) return false;
    // Numbers clash when the shorter one begins the longer, equal numbers included: "10" clashes
    // with "105", but "11" does not.
    return x.size() <= y.size() ? y.starts_with(x) : x.starts_with(y);
}

bool ext_number_clashes(const SystemDataImage& image, std::size_t port) {
    return ext_number_clash(image, port).has_value();
}

std::optional<ExtNumberClash> ext_number_clash(const SystemDataImage& image, std::size_t port) {
    const ConstWordSpan ports = image.block_words(SystemDataImage::block(kExtNumberBlock));
    const ConstWordSpan floating = image.block_words(SystemDataImage::block(kFloatingNumberBlock));
    // The port must be below kPortCount. It is skipped in the search that follows, since its
    // number always begins itself.
    const std::uint16_t word = ports[port];
    for (std::size_t p = 0; p < kPortCount; ++p)
        if (p != port && ext_numbers_clash(image, word, ports[p]))
            return ExtNumberClash{false, p, ports[p]};
    // Floating numbers are searched only when no port clashes, so a clash with a port is the one
    // reported.
    for (std::size_t i = 0; i < kFloatingDestinations.size(); ++i)
        if (ext_numbers_clash(image, word, floating[i]))
            return ExtNumberClash{true, i, floating[i]};
    return std::nullopt;
}

}  // namespace e7700
