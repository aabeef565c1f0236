// SPDX-License-Identifier: MIT
#include "sim/card_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace e7700::sim {
namespace {

using nlohmann::json;

// Turns the JSON text of a card file into a CardInstallation, or into one error text that names
// the place of the first mistake. load_card_file reads a bounded regular file and hands its text
// to parse_card_file, which starts from the default installation and replaces each unit the file
// describes. The readers pass a growing path such as "master.faults[2]" downwards and throw
// FileError through fail(); parse_card_file catches it, so no half-read installation gets out.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// A mistake in the file, with where it is ("master.cards.EXP1").
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Callers rely on noreturn: slot_named dereferences an optional right after a failed check, and
// card_named ends without a return.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw FileError(where + ": " + what);
}

// The object check comes first, so callers may use contains() and [] afterwards. An unknown key is
// an error, so a misspelt optional key is reported instead of being ignored.
void only_keys(const json& object, const std::string& where,
               std::initializer_list<std::string_view> allowed) {
    if (!object.is_object()) fail(where, "must be an object");
    for (const auto& [key, value] : object.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            fail(where, "unknown key \"" + key + "\"");
}

// Takes a json value so that it serves both a "slot" field and an object key, which converts to a
// JSON string. The match is exact: "exp1" is refused.
int slot_named(const json& value, const std::string& where) {
    if (!value.is_string()) fail(where, "a slot name (BAC1-3, EXP1-3, OP1-4) is wanted");
    const auto slot = slot_of_name(value.get<std::string>());
    if (!slot) fail(where, "no slot \"" + value.get<std::string>() + "\"");
    return *slot;
}

int number_in(const json& value, const std::string& where, int low, int high) {
    if (!value.is_number_integer()) fail(where, "a number is wanted");
    const auto n = value.get<long long>();
    // Compared as long long before the cast to int: 4294967297 is refused here, while casting
    // first would usually turn it into 1.
    if (n < low || n > high)
        fail(where, "must be " + std::to_string(low) + "-" + std::to_string(high));
    return static_cast<int>(n);
}

// The card names a slot can hold, as the tool's Configuration box shows them.
Card card_named(int slot, const std::string& name, const std::string& where) {
    if (name == "none") return Card::None;
    struct Allowed {
        int slot;
        std::string_view name;
        Card card;
    };
    // One row for each pair of slot and name, since the names depend on the slot: Card::Ext is
    // "EXT1" in slot 1 but "EXT" in slots 3-5.
    static constexpr std::array kAllowed = {
        Allowed{0, "CO1", Card::Co1},        Allowed{1, "EXT1", Card::Ext},
        Allowed{2, "EXT2", Card::Ext},       Allowed{3, "EXT", Card::Ext},
        Allowed{4, "EXT", Card::Ext},        Allowed{5, "EXT", Card::Ext},
        Allowed{3, "CO2", Card::Co2},        Allowed{4, "CO2", Card::Co2},
        Allowed{5, "CO2", Card::Co2},        Allowed{kDisaSlot, "DISA", Card::Disa},
        Allowed{kRmtSlot, "RMT", Card::Rmt}, Allowed{kDphSlot, "DPH", Card::Dph},
        Allowed{kSicSlot, "SIC", Card::Sic},
    };
    // Collects the names that fit during the search, for the message: "SIC" in slot 3 gives (EXT,
    // CO2, or none).
    std::string names;
    for (const Allowed& a : kAllowed) {
        if (a.slot != slot) continue;
        if (a.name == name) return a.card;
        names += std::string(a.name) + ", ";
    }
    fail(where, "\"" + name + "\" cannot be in this slot (" + names + "or none)");
}

void read_cards(const json& cards, const std::string& where, UnitCards& u) {
    if (!cards.is_object()) fail(where, "must be an object of slot names");
    for (const auto& [name, value] : cards.items()) {
        const std::string at = where + "." + name;
        const int slot = slot_named(name, at);
        if (!value.is_string()) fail(at, "a card name is wanted");
        u.slots[static_cast<std::size_t>(slot)] = card_named(slot, value.get<std::string>(), at);
    }
}

void read_caller_id(const json& units, const std::string& where, UnitCards& u) {
    if (!units.is_object()) fail(where, "must be an object of CO slots");
    for (const auto& [name, list] : units.items()) {
        const std::string at = where + "." + name;
        const auto slot = static_cast<std::size_t>(slot_named(name, at));
        const Card card = u.slots[slot];
        // Also keeps the index below in range: caller_id has rows for slots 0-5 only, and
        // card_named lets no CO card into slots 6-9.
        if (!is_co(card)) fail(at, "no CO card in this slot");
        if (!list.is_array()) fail(at, "a list of caller ID units (1, 2) is wanted");
        for (const json& n : list) {
            // A CO2 card has one caller ID unit, a CO1 card two: [1, 2] is accepted on BAC1 but
            // fails on a CO2 card in EXP1.
            const int unit = number_in(n, at, 1, card == Card::Co2 ? 1 : 2);
            u.caller_id[slot][static_cast<std::size_t>(unit - 1)] = true;
        }
    }
}

// A value that is not a string and an unknown name end in the same message, which lists every test
// name.
const CheckInfo& check_named(const json& value, const std::string& where) {
    if (value.is_string())
        for (const CheckInfo& c : check_table())
            if (c.name == value.get<std::string>()) return c;
    std::string names;
    for (const CheckInfo& c : check_table())
        names += (names.empty() ? "" : ", ") + std::string(c.name);
    fail(where, "a test name is wanted: " + names);
}

// The slot a fault is on, which must hold the card the test is for.
int fault_slot(const CheckInfo& check, const json& fault, const std::string& where,
               const UnitCards& u) {
    // These tests leave no choice of slot. A FixedSlot test takes it from the table; a NoSlot test
    // is stored under 0, the default slot of UnitCards::failing.
    if (check.target == CheckTarget::NoSlot || check.target == CheckTarget::FixedSlot) {
        if (fault.contains("slot")) fail(where, "this test has no slot to name");
        return check.target == CheckTarget::NoSlot ? 0 : check.slot;
    }
    if (!fault.contains("slot")) fail(where, "the slot is missing");
    const int slot = slot_named(fault["slot"], where + ".slot");
    const Card card = u.slots[static_cast<std::size_t>(slot)];
    const bool fits = check.target == CheckTarget::ExtCard ? card == Card::Ext : is_co(card);
    if (!fits)
        fail(where, std::string("no ") + (check.target == CheckTarget::ExtCard ? "EXT" : "CO") +
                        " card in this slot");
    return slot;
}

void read_faults(const json& faults, const std::string& where, UnitCards& u) {
    if (!faults.is_array()) fail(where, "must be a list");
    for (std::size_t i = 0; i < faults.size(); ++i) {
        const json& f = faults[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        only_keys(f, at, {"test", "slot", "circuit"});
        if (!f.contains("test")) fail(at, "the test is missing");
        const CheckInfo& check = check_named(f["test"], at + ".test");
        const int slot = fault_slot(check, f, at, u);
        if (!f.contains("circuit")) fail(at, "the circuit is missing");
        const int circuit =
            number_in(f["circuit"], at + ".circuit", check.first_circuit, check.last_circuit);
        if (check.check == Check::Sic && circuit == 16) fail(at, "channel 16 is not tested");
        if (circuit > 4 && u.slots[static_cast<std::size_t>(slot)] == Card::Co2)
            fail(at + ".circuit", "a CO2 card has lines 1-4");
        // Entries for the same test and slot add up: dtmf circuits 1 and 3 on EXP1 give 0b101
        // under {Dtmf, 3}. The highest circuit, 31, uses bit 30.
        u.faults[{check.check, slot}] |= 1u << (circuit - 1);
    }
}

// Ports left out count as standard telephones, so an empty port has to be written as "none". Of
// two entries for one port the later wins.
void read_phones(const json& phones, const std::string& where, UnitCards& u) {
    if (!phones.is_array()) fail(where, "must be a list");
    static const std::map<std::string, Phone> kinds = {{"standard", Phone::Standard},
                                                       {"no-ohca", Phone::NoOhca},
                                                       {"second-model", Phone::SecondModel},
                                                       {"none", Phone::None}};
    for (std::size_t i = 0; i < phones.size(); ++i) {
        const json& p = phones[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        only_keys(p, at, {"slot", "port", "phone"});
        if (!p.contains("slot") || !p.contains("port") || !p.contains("phone"))
            fail(at, "slot, port and phone are wanted");
        const int slot = slot_named(p["slot"], at + ".slot");
        if (u.slots[static_cast<std::size_t>(slot)] != Card::Ext)
            fail(at, "no EXT card in this slot");
        const int port = number_in(p["port"], at + ".port", 1, kPortsPerCard);
        // The type is tested first because get<std::string>() on another type throws a JSON
        // library exception, which parse_card_file does not catch.
        const auto kind =
            p["phone"].is_string() ? kinds.find(p["phone"].get<std::string>()) : kinds.end();
        if (kind == kinds.end())
            fail(at + ".phone", "standard, no-ohca, second-model or none is wanted");
        u.phones[{slot, port}] = kind->second;
    }
}

void read_replies(const json& replies, const std::string& where, UnitCards& u) {
    if (!replies.is_object()) fail(where, "must be an object of command: reply");
    for (const auto& [command, reply] : replies.items()) {
        if (!reply.is_string()) fail(where + "." + command, "a reply text is wanted");
        std::string key = command;
        // std::toupper is undefined for negative values other than EOF, which a plain char of
        // non-ASCII text can have, hence the cast to unsigned char.
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        u.replies[key] = reply.get<std::string>();
    }
}

UnitCards read_unit(const json& unit, const std::string& where) {
    only_keys(unit, where, {"cards", "caller_id", "phones", "faults", "replies"});
    UnitCards u;  // what the unit lists is all it has
    // Cards have to come first: caller ID, phones and faults are checked against u.slots, which is
    // all None until then.
    if (unit.contains("cards")) read_cards(unit["cards"], where + ".cards", u);
    if (unit.contains("caller_id")) read_caller_id(unit["caller_id"], where + ".caller_id", u);
    if (unit.contains("phones")) read_phones(unit["phones"], where + ".phones", u);
    if (unit.contains("faults")) read_faults(unit["faults"], where + ".faults", u);
    if (unit.contains("replies")) read_replies(unit["replies"], where + ".replies", u);
    return u;
}

std::optional<ModemCircuit> read_modem_circuit(const json& circuit, const UnitCards& home) {
    // An explicit null removes the circuit. Leaving the key out is different: parse_card_file then
    // keeps the default if its slot has a card.
    if (circuit.is_null()) return std::nullopt;
    const std::string where = "modem_circuit";
    only_keys(circuit, where, {"slot", "port"});
    if (!circuit.contains("slot") || !circuit.contains("port"))
        fail(where, "slot and port are wanted");
    ModemCircuit c;
    c.slot = slot_named(circuit["slot"], where + ".slot");
    if (home.slots[static_cast<std::size_t>(c.slot)] == Card::None)
        fail(where, "no card in this slot of the home unit");
    c.port = number_in(circuit["port"], where + ".port", 1, kPortsPerCard);
    return c;
}

}  // namespace

std::optional<CardInstallation> parse_card_file(std::string_view text, std::string& error) {
    // The last argument turns parse exceptions off, so broken JSON comes back as a discarded
    // value.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    try {
        only_keys(doc, "the file", {"master", "slave", "modem_circuit"});
        // A unit missing from the file keeps its default cards; one that is present is replaced as
        // a whole, so "master": {} has no cards.
        CardInstallation c = default_installation();
        if (doc.contains("master")) c.units[0] = read_unit(doc["master"], "master");
        if (doc.contains("slave")) c.units[1] = read_unit(doc["slave"], "slave");
        // The modem's circuit is on the home unit: the master (the slave where it is alone).
        const UnitCards& home =
            doc.contains("master") || !doc.contains("slave") ? c.units[0] : c.units[1];
        // An explicit circuit on an empty slot is an error, but the default one, slot 0 port 1, is
        // quietly dropped when the home unit has no card in BAC1.
        if (doc.contains("modem_circuit"))
            c.modem_circuit = read_modem_circuit(doc["modem_circuit"], home);
        else if (c.modem_circuit &&
                 home.slots[static_cast<std::size_t>(c.modem_circuit->slot)] == Card::None)
            c.modem_circuit.reset();
        return c;
    } catch (const FileError& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<CardInstallation> load_card_file(const std::filesystem::path& path,
                                               std::string& error) {
    // Non-blocking, so that a pipe or device under the name cannot hold the start up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    struct stat st {};
    std::string text;
    // Checks the open descriptor rather than the path, so the file checked is the file read. The
    // size limit bounds the buffer allocated next.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::size_t>(st.st_size) <= kMaxFileBytes;
    if (ok) {
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        // read() may return less than asked, so it is repeated until the buffer is full, the file
        // ends or an error occurs.
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        // Cuts the part that was not filled, whose zero bytes would otherwise be parsed as text.
        text.resize(got);
    }
    ::close(fd);
    if (!ok) {
        error = path.string() + " is not a regular file of at most 1 MiB";
        return std::nullopt;
    }
    auto cards = parse_card_file(text, error);
    if (!cards) error = path.string() + ": " + error;
    return cards;
}

}  // namespace e7700::sim
