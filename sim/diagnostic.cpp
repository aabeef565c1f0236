// SPDX-License-Identifier: MIT
#include "sim/diagnostic.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace e7700::sim {
namespace {

// Answers diagnostic commands from a table of cards and their failing circuits. answer() looks
// first for a fixed reply of the unit under test, then parses the command, deals with the mode's
// own commands and leaves the rest to card_test(), which picks a group by name. The groups check
// arguments and card, cut the failing bits to the circuits concerned and print them in
// hexadecimal. The one thing a command changes is selected_, through which unit() chooses the
// cards that later commands see.
constexpr std::string_view kOk = "OK";
constexpr std::string_view kRefused = "ER";

struct Parsed {
    // A view into the command text, which must outlive this.
    std::string_view name;
    std::vector<int> args;
};

// "NAME" or "NAME a,b,...", each argument one or two decimal digits.
std::optional<Parsed> parse(std::string_view command) {
    Parsed p;
    const auto blank = command.find(' ');
    p.name = command.substr(0, blank);
    // Without a blank the whole command is the name and there are no arguments.
    if (blank == std::string_view::npos) return p;
    std::string_view rest = command.substr(blank + 1);
    for (;;) {
        const auto comma = rest.find(',');
        const std::string_view arg = rest.substr(0, comma);
        // An empty argument refuses the whole command, so "M4 ", "M1 1," and "M1 ,0" all fail. The
        // limit of two digits keeps a value within 0 to 99; as no sign is taken, the callers need
        // only check upper bounds where 0 is allowed.
        if (arg.empty() || arg.size() > 2) return std::nullopt;
        int v = 0;
        for (char c : arg) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        p.args.push_back(v);
        if (comma == std::string_view::npos) return p;
        rest = rest.substr(comma + 1);
    }
}

std::string hex(std::uint32_t value, int digits) {
    // Room for the eight digits of a 32-bit value and the terminator. `digits` is a minimum width:
    // a wider value is not cut, so callers mask first.
    char text[9];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

std::string ok(std::string_view values) {
    return std::string(kOk) + " " + std::string(values);
}

std::string ok_bytes(std::initializer_list<std::uint32_t> values) {
    std::string out;
    for (std::uint32_t v : values) {
        if (!out.empty()) out += ',';
        // Each value is cut to one byte: 0x01 and 0x0A give "OK 01,0A".
        out += hex(v & 0xFF, 2);
    }
    return ok(out);
}

std::string ok_flag(bool on) {
    return ok(on ? "1" : "0");
}

// Two bits a port on the digital test: either set marks it failing.
std::uint32_t port_pairs(std::uint32_t ports) {
    std::uint32_t v = 0;
    // Port p becomes bits 2p and 2p + 1, both set: ports 0 and 2 failing (0x05) give 0x33.
    for (int p = 0; p < kPortsPerCard; ++p)
        if (ports & (1u << p)) v |= 3u << (2 * p);
    return v;
}

bool args_are(const std::vector<int>& args, std::size_t n) {
    return args.size() == n;
}

// The sub-index of the M1 and M3 commands: 0 on the basic slots and for the first extension
// card of the expansion slots (EXT3), 1 for the later ones (EXT4).
int ext_sub_index(const UnitCards& u, int slot) {
    if (slot < kFirstExpansionSlot) return 0;
    // Only the slots before this one count, and one EXT card among them is enough, so the result
    // never exceeds 1. ext_test() has already made sure that `slot` itself holds an EXT card.
    for (int s = kFirstExpansionSlot; s < slot; ++s)
        if (u.slots[static_cast<std::size_t>(s)] == Card::Ext) return 1;
    return 0;
}

}  // namespace

// Keeps a reference to `cards`, which must outlive this object. home_ has to stay declared before
// selected_, since members are initialized in that order and selected_ copies it.
DiagnosticMode::DiagnosticMode(const CardInstallation& cards, Units units, bool through_modem)
    : cards_(cards),
      units_(units),
      through_modem_(through_modem),
      home_(units == Units::Slave ? 1 : 0),
      selected_(home_) {}

bool DiagnosticMode::installed(int unit) const {
    // Unit 0 is missing only in a slave-only system and unit 1 only in a master-only one; any
    // other setting has both.
    if (unit == 0) return units_ != Units::Slave;
    return units_ != Units::Master;
}

std::string DiagnosticMode::start_reply() const {
    std::string reply(kDiagnosticStart);
    if (through_modem_ && cards_.modem_circuit) {
        const ModemCircuit& c = *cards_.modem_circuit;
        // The port is written counting from 0, right after the slot: slot 2, port 1 gives " S=20".
        reply += " S=" + std::to_string(c.slot) + std::to_string(c.port - 1);
    }
    return reply;
}

DiagnosticMode::Answer DiagnosticMode::answer(std::string_view command) {
    // A fixed reply wins over all that follows, and comes without side effects: one set for "SA"
    // does not end the mode, and one for "F5 0" does not switch units. The whole command text must
    // match, arguments included.
    const auto fixed = unit().replies.find(std::string(command));
    if (fixed != unit().replies.end()) return {fixed->second};
    const auto parsed = parse(command);
    if (!parsed) return {std::string(kRefused)};
    const std::string_view name = parsed->name;
    const std::vector<int>& args = parsed->args;
    if (name == "SA" && args.empty()) return {std::string(kOk), true};
    if (name == "F6" && args.empty()) return {ok(std::to_string(selected_))};
    // The argument is only checked to be 0 or 1; either value switches to the other unit, so a
    // second F5 goes back.
    if (name == "F5" && args_are(args, 1) && args[0] <= 1) {
        if (!installed(1 - selected_)) return {std::string(kRefused)};
        selected_ = 1 - selected_;
        return {std::string(kOk)};
    }
    return {card_test(name, args)};
}

std::string DiagnosticMode::card_test(std::string_view name, const std::vector<int>& args) const {
    if (name == "A0" || name == "D1" || name == "R1" || name == "H4" || name == "N1" ||
        name == "I1")
        return scan(name, args);
    if (name == "M1" || name == "M3" || name == "M4") return ext_test(name, args);
    if (name == "M5" || name == "M6" || name == "I2") return co_test(name, args);
    if (name == "MD" || name == "ME") return phone_test(name, args);
    // The names left over take no arguments; with any, they are refused.
    if (args.empty()) return option_test(name);
    return std::string(kRefused);
}

std::string DiagnosticMode::scan(std::string_view name, const std::vector<int>& args) const {
    const UnitCards& u = unit();
    auto card = [&](int slot) { return u.slots[static_cast<std::size_t>(slot)]; };
    if (name == "A0" && args_are(args, 1) && args[0] <= kLastExpansionSlot) {
        const Card c = card(args[0]);
        // An empty slot gives "OK 0,0", an EXT card "OK 1,0" and a CO card "OK 1,1".
        return ok(std::string(c == Card::None ? "0" : "1") + "," + (is_co(c) ? "1" : "0"));
    }
    if (name == "I1" && args_are(args, 2) && args[0] <= kLastExpansionSlot && args[1] <= 1) {
        const auto slot = static_cast<std::size_t>(args[0]);
        // A slot without a CO card answers 0 here, where co_test() refuses it.
        return ok_flag(is_co(u.slots[slot]) &&
                       u.caller_id[slot][static_cast<std::size_t>(args[1])]);
    }
    if (!args.empty()) return std::string(kRefused);
    if (name == "D1") return ok_flag(card(kDisaSlot) == Card::Disa);
    if (name == "R1") return ok_flag(card(kRmtSlot) == Card::Rmt);
    if (name == "N1") return ok_flag(card(kSicSlot) == Card::Sic);
    return ok_flag(card(kDphSlot) != Card::Dph);  // H4 answers 0 for a DPH card
}

std::string DiagnosticMode::ext_test(std::string_view name, const std::vector<int>& args) const {
    const UnitCards& u = unit();
    // M4 takes the slot alone; M1 and M3 take a sub-index as well.
    const std::size_t wanted = name == "M4" ? 1 : 2;
    // The range is checked before the slot is used as an index. Slot 0 is refused too, though
    // co_test() takes it.
    if (!args_are(args, wanted) || args[0] < 1 || args[0] > kLastExpansionSlot)
        return std::string(kRefused);
    const int slot = args[0];
    if (u.slots[static_cast<std::size_t>(slot)] != Card::Ext) return std::string(kRefused);
    if (wanted == 2 && args[1] != ext_sub_index(u, slot)) return std::string(kRefused);
    if (name == "M1") return ok(hex(u.failing(Check::Dtmf, slot) & 0x0F, 2));
    if (name == "M3") return ok(hex(port_pairs(u.failing(Check::Digital, slot)), 4));
    return ok(hex(u.failing(Check::Data, slot) & 0xFF, 2));
}

std::string DiagnosticMode::co_test(std::string_view name, const std::vector<int>& args) const {
    const UnitCards& u = unit();
    const std::size_t wanted = name == "I2" ? 2 : 1;
    if (!args_are(args, wanted) || args[0] > kLastExpansionSlot) return std::string(kRefused);
    const int slot = args[0];
    const Card card = u.slots[static_cast<std::size_t>(slot)];
    if (!is_co(card)) return std::string(kRefused);
    // A Co2 card has four bits to report, other CO cards eight. Failing bits beyond them are
    // dropped: 0x13 on a Co2 card is reported as 03.
    const std::uint32_t lines = card == Card::Co2 ? 0x0F : 0xFF;
    if (name == "M5") return ok(hex(u.failing(Check::Path, slot) & lines, 2));
    if (name == "M6") {
        auto f = [&](Check c) { return u.failing(c, slot) & lines; };
        return ok_bytes({f(Check::CurrentDetect), f(Check::Flash), f(Check::PulseDial),
                         f(Check::DtmfDial), f(Check::BellDetect)});
    }
    const int cid_unit = args[1];
    // The bound comes first, so that the lookup after it stays within the two caller ID units.
    if (cid_unit > 1 ||
        !u.caller_id[static_cast<std::size_t>(slot)][static_cast<std::size_t>(cid_unit)])
        return std::string(kRefused);
    // Each caller ID unit has four bits, unit 0 the low ones: with 0x52 failing, "I2 s,0" gives
    // "OK 02" and "I2 s,1" gives "OK 05".
    return ok(hex((u.failing(Check::CallerId, slot) >> (4 * cid_unit)) & 0x0F, 2));
}

std::string DiagnosticMode::option_test(std::string_view name) const {
    const UnitCards& u = unit();
    auto card = [&](int slot) { return u.slots[static_cast<std::size_t>(slot)]; };
    // The conference test depends on no card, so it is answered whatever is installed. The tests
    // below fall through to the refusal when their card is not in its slot.
    if (name == "MC") return ok(hex(u.failing(Check::Conf) & 0x3F, 2));
    if (name == "M7" && card(kDisaSlot) == Card::Disa) {
        auto f = [&](Check c) { return u.failing(c, kDisaSlot) & 0x0F; };
        return ok_bytes(
            {f(Check::CoCoPath), f(Check::DtmfRepeater), f(Check::Ogm), f(Check::ToneDetect)});
    }
    // The RMT card carries a call through the modem: it cannot test itself then.
    const bool rmt_busy = through_modem_ && selected_ == home_;
    // Only the home unit's card carries the call, so after F5 the other unit's RMT card can be
    // tested even through the modem.
    if (name == "M8" && card(kRmtSlot) == Card::Rmt && !rmt_busy)
        return ok(hex(u.failing(Check::Rmt, kRmtSlot) & 0x03, 2));
    if (name == "M9" && card(kDphSlot) == Card::Dph)
        return ok(hex(u.failing(Check::Dph, kDphSlot) & 0x03, 2));
    if (name == "MB" && card(kSicSlot) == Card::Sic)
        return ok(hex((u.failing(Check::Sic, kSicSlot) << 1) & 0xFFFEFFFEu, 8));
    return std::string(kRefused);
}

std::string DiagnosticMode::phone_test(std::string_view name, const std::vector<int>& args) const {
    const UnitCards& u = unit();
    if (!args_are(args, 2) || args[0] < 1 || args[0] > kLastExpansionSlot ||
        args[1] >= kPortsPerCard)
        return std::string(kRefused);
    const int slot = args[0];
    if (u.slots[static_cast<std::size_t>(slot)] != Card::Ext) return std::string(kRefused);
    // The argument counts ports from 0, as the failing bits do, while phone() below counts from 1.
    const std::uint32_t bit = 1u << args[1];
    // The two path results are separate bits, so a telephone failing on both gives "OK 06".
    const std::uint32_t normal = (u.failing(Check::NormalPath, slot) & bit) ? 0x02 : 0;
    const std::uint32_t ohca = (u.failing(Check::OhcaPath, slot) & bit) ? 0x04 : 0;
    const bool md = name == "MD";
    // A telephone answers only the command of its own model; the other one breaks out of the
    // switch to the refusal at the end.
    switch (u.phone(slot, args[1] + 1)) {
        case Phone::Standard:
            if (md) return ok(hex(normal | ohca, 2));
            break;
        case Phone::NoOhca:
            // Bit 0x08 stands in place of the OHCA result, which is not reported for this
            // telephone: a failing normal path gives "OK 0A".
            if (md) return ok(hex(normal | 0x08, 2));
            break;
        case Phone::SecondModel:
            if (!md) return ok(hex(normal | ohca, 2));
            break;
        case Phone::None:
            // A port without a telephone still answers MD, with 01, and refuses ME.
            if (md) return ok(hex(0x01, 2));
            break;
    }
    return std::string(kRefused);
}

}  // namespace e7700::sim
