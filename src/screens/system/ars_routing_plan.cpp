// SPDX-License-Identifier: MIT
// ARS Routing Plan: plan p (1-8), period t (1-4) is the pair of words at image
// 0x89E8 + 16 (p - 1) + 4 (t - 1). Priority 1 is the low byte of the first word, priority 2
// its high byte, priority 3 the low byte of the second: in each, bit 7 in use, bits 4-6 the
// TRG less one, bits 0-2 the Mod less one. A priority not in use shows "-" in both fields and
// is stored as 0; bits 3 of each byte and the high byte of the second word stay.
#include "screens/system/ars_routing_plan.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "forms/tables/ars_routing_plan.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = ars_routing_layout;

constexpr std::size_t kFirstEntry = 0x89E8;  // block 0x11
constexpr std::size_t kPlanBytes = 16;
constexpr std::size_t kPeriodBytes = 4;
constexpr char kNotUsed = '-';

// Where a priority's byte lies in the entry's two words.
struct PrioritySlot {
    std::size_t word;
    unsigned shift;
};
constexpr std::array<PrioritySlot, layout::priorities> kSlots = {{{0, 0}, {0, 8}, {1, 0}}};
constexpr std::uint16_t kInUse = 0x80;
constexpr unsigned kTrunkGroupShift = 4;
constexpr std::uint16_t kNumberMask = 0x7;
constexpr std::uint16_t kSlotMask = kInUse | kNumberMask << kTrunkGroupShift | kNumberMask;

std::size_t entry_offset(int plan, int period) {
    return kFirstEntry + kPlanBytes * static_cast<std::size_t>(plan) +
           kPeriodBytes * static_cast<std::size_t>(period);
}

struct Fields {
    std::size_t trunk_group, modification;
};
Fields fields_of(int period, int plan, int priority) {
    return {
        static_cast<std::size_t>(ars_route_field(period, plan, priority, RouteColumn::trunk_group)),
        static_cast<std::size_t>(
            ars_route_field(period, plan, priority, RouteColumn::modification))};
}

std::string digit(unsigned value) {
    return std::string(1, static_cast<char>('1' + value));
}

void fill_priority(const SystemDataImage& image, TextCells& cells, int period, int plan,
                   int priority) {
    const PrioritySlot slot = kSlots[static_cast<std::size_t>(priority)];
    const std::uint16_t bits =
        get_bits(image.word(entry_offset(plan, period) + 2 * slot.word), 0xFF, slot.shift);
    const Fields f = fields_of(period, plan, priority);
    if ((bits & kInUse) == 0) {
        cells.set(f.trunk_group, std::string(1, kNotUsed));
        cells.set(f.modification, std::string(1, kNotUsed));
        return;
    }
    cells.set(f.trunk_group, digit(get_bits(bits, kNumberMask, kTrunkGroupShift)));
    cells.set(f.modification, digit(get_bits(bits, kNumberMask, 0)));
}

// The number 1-8 of a field less one; anything else (the check lets none through) is 0.
std::uint16_t stored_number(std::string_view text) {
    return text.size() == 1 && text[0] >= '1' && text[0] <= '8'
               ? static_cast<std::uint16_t>(text[0] - '1')
               : 0;
}

void store_priority(SystemDataImage& image, TextCells& cells, int period, int plan, int priority) {
    const PrioritySlot slot = kSlots[static_cast<std::size_t>(priority)];
    const std::size_t offset = entry_offset(plan, period) + 2 * slot.word;
    const Fields f = fields_of(period, plan, priority);
    const std::string_view group = cells.text(f.trunk_group);
    std::uint16_t bits = 0;
    if (group != std::string_view(&kNotUsed, 1))
        bits = kInUse | stored_number(group) << kTrunkGroupShift |
               stored_number(cells.text(f.modification));
    const std::uint16_t word = image.word(offset) & ~(kSlotMask << slot.shift);
    image.set_word(offset, static_cast<std::uint16_t>(word | bits << slot.shift));
}

template <typename Step>
void for_each_priority(Step&& step) {
    for (int t = 0; t < layout::periods; ++t)
        for (int p = 0; p < layout::plans; ++p)
            for (int k = 0; k < layout::priorities; ++k) step(t, p, k);
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef) {
    for_each_priority([&](int t, int p, int k) { fill_priority(image, cells, t, p, k); });
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef) {
    for_each_priority([&](int t, int p, int k) { store_priority(image, cells, t, p, k); });
}

bool used(std::string_view text) {
    return text != std::string_view(&kNotUsed, 1);
}

// The first fault of one plan in one period, priorities 1 to 3 in turn: a blank field; a TRG
// without its Mod or a Mod without its TRG; a priority in use after one that is not.
CheckResult check_plan(TextCells& cells, int period, int plan) {
    std::optional<int> gap;  // the first priority before this one that is not in use
    for (int k = 0; k < layout::priorities; ++k) {
        const Fields f = fields_of(period, plan, k);
        const auto trg = static_cast<int>(f.trunk_group),
                   mod_field = static_cast<int>(f.modification);
        const std::string_view group = cells.text(f.trunk_group);
        const std::string_view mod = cells.text(f.modification);
        if (is_blank(group)) return refuse(trg, Reason::route_trg_blank);
        if (is_blank(mod)) return refuse(mod_field, Reason::route_mod_blank);
        if (used(group) && !used(mod)) return refuse(mod_field, Reason::route_trg_without_mod);
        if (!used(group) && used(mod)) return refuse(trg, Reason::route_mod_without_trg);
        if (used(group) && gap) return refuse(trg, Reason::route_after_gap, *gap + 1);
        if (!gap && !used(group)) gap = k;
    }
    return std::nullopt;
}

CheckResult check_page(const SystemDataImage&, TextCells& cells, PageRef) {
    for (int t = 0; t < layout::periods; ++t)
        for (int p = 0; p < layout::plans; ++p)
            if (const auto fault = check_plan(cells, t, p)) return fault;
    return std::nullopt;
}

// A plan's priority by the numbers above it ("plan 2 priority 1"), by the period and the
// line's label ("Time-A TRG", "Time-A Mod").
constexpr auto kFieldNames = [] {
    constexpr std::array<std::string_view, layout::lines> lines = {
        "Time-A TRG", "Time-A Mod", "Time-B TRG", "Time-B Mod",
        "Time-C TRG", "Time-C Mod", "Time-D TRG", "Time-D Mod"};
    constexpr std::array<std::string_view, layout::priorities> priorities = {
        "priority 1", "priority 2", "priority 3"};
    std::array<FieldName, ars_routing_shape.field_count()> names{};
    for (int t = 0; t < layout::periods; ++t)
        for (int p = 0; p < layout::plans; ++p)
            for (int k = 0; k < layout::priorities; ++k)
                for (RouteColumn c : {RouteColumn::trunk_group, RouteColumn::modification}) {
                    const int line = 2 * t + static_cast<int>(c);
                    names[static_cast<std::size_t>(ars_route_field(t, p, k, c))] =
                        name::of(name::numbered("plan", p + 1, NameNumber::plain, 0,
                                                priorities[static_cast<std::size_t>(k)]),
                                 name::label(lines[static_cast<std::size_t>(line)]));
                }
    return names;
}();

}  // namespace

constexpr BlockId kBlocks[] = {0x11};

constexpr ScreenModule ars_routing_plan_module = screen_module({
    .screen = ars_routing_plan_screen,
    .shape = ars_routing_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .field_names = kFieldNames,
});

}  // namespace e7700
