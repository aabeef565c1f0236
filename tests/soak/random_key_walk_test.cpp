// SPDX-License-Identifier: MIT
// The random-key walk: seeded random keys (function keys, Alt keys, Esc, help, the print key,
// digits, letters and editing keys, and now and then any key word at all) and resizes of the
// terminal (below 80x25, where keys are lost, and back) into every programming screen, the
// test mode, the memory tools and the Option screens, on the fake terminal and the virtual
// clock. The programming screens run in BATCH mode on SITE.DBD and in
// INTERACTIVE mode against the simulated PBX, which is given a random fault of its options once
// the connection stands; the engineering screens run INTERACTIVE only. Whenever a screen is
// left (or the link is lost, and made again) the walk opens it again. It passes when nothing
// crashes (the sanitizers watch), the screen still leaves on Esc, F8, End and the answers once
// the random keys are used up, and no database or settings file in the directory has changed (a
// programming screen never writes one).
//
// E7700_WALK_KEYS random keys a case (default 150) and E7700_WALK_SEED (default: a new one,
// printed with each failure) set the run; make soak walks long.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "files/database_file.h"
#include "forms/form_state.h"
#include "link/connection.h"
#include "link/link_lost.h"
#include "maint/memory_monitor.h"
#include "maint/memory_read_write.h"
#include "maint/option_menu.h"
#include "maint/option_screens.h"
#include "maint/test_mode.h"
#include "platform/key_decoder.h"
#include "platform/serial_loopback.h"
#include "screens/registry.h"
#include "sim/loopback_pbx.h"
#include "sim/pbx.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "sysdata/block_table.h"

namespace e7700::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWalkPassword = "4711";

unsigned setting(const char* name, unsigned otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? static_cast<unsigned>(std::stoul(value))
                                              : otherwise;
}

// The seed of this run, the same for every case.
unsigned walk_seed() {
    static const unsigned seed = setting("E7700_WALK_SEED", std::random_device{}());
    return seed;
}

std::vector<KeyCode> key_pool() {
    std::vector<KeyCode> pool = {KEY_ESC,    KEY_BS,     KEY_SHIFT_TAB,
                                 KEY_TAB,    KEY_ENTER,  KEY_SPACE,
                                 KEY_F1,     KEY_F2,     KEY_F3,
                                 KEY_F4,     KEY_F5,     KEY_F6,
                                 KEY_F7,     KEY_F8,     KEY_F9,
                                 KEY_F10,    KEY_HOME,   KEY_UP,
                                 KEY_PGUP,   KEY_LEFT,   KEY_RIGHT,
                                 KEY_END,    KEY_DOWN,   KEY_PGDN,
                                 KEY_INS,    KEY_DEL,    KEY_CTRL_HOME,
                                 KEY_ALT_F1, KEY_ALT_F7, KEY_SHIFT_F7,
                                 KEY_ALT_P,  KEY_ALT_V,  KEY_HIDDEN_SEQUENCE};
    for (int c = 0x20; c < 0x7F; ++c) pool.push_back(ascii_key(static_cast<unsigned char>(c)));
    // Digits, Enter and the answers come often, so that entries and dialogs are reached.
    for (int i = 0; i < 4; ++i)
        for (char c : std::string_view("0123456789yYnN"))
            pool.push_back(ascii_key(static_cast<unsigned char>(c)));
    for (int i = 0; i < 6; ++i)
        for (KeyCode k : {KEY_ENTER, KEY_F7, KEY_F6, KEY_RIGHT, KEY_DOWN}) pool.push_back(k);
    return pool;
}

// `n` random keys into the terminal, and between them now and then a resize: below 80x25
// (the keys typed until it is enlarged are lost, as on a real terminal), back to 80x25 or
// larger, or from one size that fits to another. The terminal fits again at the end.
void type_random_keys(std::mt19937& rng, FakeTerminal& terminal, std::size_t n) {
    static const std::vector<KeyCode> pool = key_pool();
    const auto after = [&rng] { return std::chrono::milliseconds(rng() % 300); };
    bool small = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (small && rng() % 3 == 0) {
            const bool exact = rng() % 2 == 0;
            terminal.resize(exact ? 80 : 80 + static_cast<int>(rng() % 53),
                            exact ? 25 : 25 + static_cast<int>(rng() % 26), after());
            small = false;
        } else if (!small && rng() % 40 == 0) {
            const int columns = 20 + static_cast<int>(rng() % 80);
            const int rows =
                columns < 80 ? 5 + static_cast<int>(rng() % 40) : 5 + static_cast<int>(rng() % 20);
            terminal.resize(columns, rows, after());
            small = true;
        } else if (!small && rng() % 80 == 0) {
            terminal.resize(80 + static_cast<int>(rng() % 53), 25 + static_cast<int>(rng() % 26),
                            after());
        }
        KeyCode k = pool[rng() % pool.size()];
        if (rng() % 32 == 0) k = static_cast<KeyCode>(rng() & 0xFFFF);  // any key word at all
        terminal.type(k);
    }
    if (small) terminal.resize(80, 25, after());
}

// After the random keys: what leaves any screen, dialog or question, in rounds: Esc and F8,
// a discard or save confirmed or declined, the test mode's End (E) and its confirmation.
std::vector<KeyCode> leaving_keys() {
    const KeyCode y = ascii_key('Y'), n = ascii_key('N'), e = ascii_key('E');
    std::vector<KeyCode> keys;
    for (int round = 0; round < 6; ++round)
        for (KeyCode k : {KEY_ESC, KEY_ESC, KEY_F8, y, KEY_ENTER, e, KEY_ENTER, y, KEY_ENTER,
                          KEY_ESC, KEY_F8, n, KEY_ENTER})
            keys.push_back(k);
    return keys;
}

// A fault of the simulator among its options, on one of the next packets.
std::string plan_fault(std::mt19937& rng, sim::FaultPlan& faults, std::uint32_t from_packet) {
    const std::uint32_t packet = from_packet + 1 + rng() % 80;
    const std::string at = " at packet " + std::to_string(packet);
    switch (rng() % 10) {
        case 0:
            faults.drop_reply.insert(packet);
            return "drop" + at;
        case 1:
            faults.corrupt_checksum.insert(packet);
            return "corrupt" + at;
        case 2:
            faults.late_reply[packet] = std::chrono::milliseconds(100 + rng() % 6000);
            return "late" + at;
        case 3:
            faults.short_reply.insert(packet);
            return "short" + at;
        case 4:
            faults.foreign_reply.insert(packet);
            return "foreign" + at;
        case 5:
            faults.drip_reply[packet] = std::chrono::milliseconds(1 + rng() % 40);
            return "drip" + at;
        case 6:
            faults.stall_after = packet;
            return "stall" + at;
        case 7:
            faults.close_after = packet;
            return "close" + at;
        case 8: {
            const DataBlock& block = kDataBlocks[rng() % kDataBlocks.size()];
            faults.refused_tables[block.id] = static_cast<std::uint8_t>(1 + rng() % 12);
            return "refuse table " + std::to_string(block.id);
        }
        default:
            return "no fault";
    }
}

enum class Mode { batch, interactive };

struct Walk;

struct WalkCase {
    std::string name;
    Mode mode;
    // Opens the screen and runs it until it is left (or throws LinkLost, ScriptExhausted).
    std::function<void(Walk&)> open;
};

// One walk: the console on the fake terminal, the data, and the simulated PBX on the line.
struct Walk {
    explicit Walk(const SystemDataImage& site)
        : pbx(sim::Units::Both, site, {93, 10, 4, 1, 4, 22, 0, 1}, clock.now()) {
        settings.password = std::string(kWalkPassword);
        line.set_peer(&peer);
        ports.attach(0, line.make_port());
    }
    ~Walk() { line.set_peer(nullptr); }

    bool connect() {
        if (connect_direct(link, 0, {}, NlMode::cr_lf, kWalkPassword) != ConnectResult::connected)
            return false;
        link.record_connection(LinkState::rs232c, 0, NlMode::cr_lf, 9600, false);
        return true;
    }
    std::uint32_t packets() const {
        const auto* session = peer.connection().session();
        return session != nullptr ? session->packets_received() : 0;
    }
    ScreenContext screen_context(Mode mode) {
        return {console, forms, image, link,
                mode == Mode::batch ? LinkState::off_line : LinkState::rs232c};
    }

    TempDir dir;
    VirtualClock clock;
    FakeTerminal terminal{clock};
    Console console{terminal, clock, dir.path()};
    sim::SessionSettings settings;
    sim::MemoryTrace trace;
    sim::Pbx pbx;
    sim::LoopbackPbx peer{pbx, settings, trace};
    LoopbackLine line{clock};
    ComPorts ports;
    Link link{console, ports};
    FormState forms;
    SystemDataImage image;
    EngineeringState engineering;
    EngineeringContext cx{console, forms, link, engineering};
    std::array<char, 256> scratch{};
};

std::vector<WalkCase> walk_cases() {
    std::vector<WalkCase> cases;
    for (const RegisteredScreen& screen : registered_screens()) {
        const std::string name = std::string(screen_table(screen).items[0].text);
        const OpenScreen open = screen.open;
        for (const Mode mode : {Mode::batch, Mode::interactive}) {
            if (mode == Mode::batch && screen.needs == Needs::interactive) continue;
            cases.push_back({name, mode, [open, mode](Walk& w) {
                                 ScreenContext context = w.screen_context(mode);
                                 open(context);
                             }});
        }
    }
    cases.push_back({"Test Mode", Mode::interactive, [](Walk& w) {
                         test_entry(TestModeContext{w.console, w.forms, w.link, w.scratch});
                     }});
    cases.push_back(
        {"Memory Read/Write", Mode::interactive, [](Walk& w) { memory_read_write(w.cx); }});
    cases.push_back(
        {"Memory Online Monitor", Mode::interactive, [](Walk& w) { memory_online_monitor(w.cx); }});
    for (int item = static_cast<int>(kFirstOptionItem); item <= static_cast<int>(kLastOptionItem);
         ++item) {
        cases.push_back(
            {"Option screen " + std::to_string(item), Mode::interactive, [item](Walk& w) {
                 if (prepare_option_menu(w.cx)) option_screen(w.cx, static_cast<OptionItem>(item));
             }});
    }
    return cases;
}

// The bytes of the database and settings files in a directory, by name.
std::map<std::string, std::vector<unsigned char>> data_files(const fs::path& dir) {
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename();
        if (has_database_extension(name) || name == "E7700COM.DAT")
            files[name] = read_all(entry.path());
    }
    return files;
}

class RandomKeyWalk : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RandomKeyWalk, NothingBreaksTheScreenStillLeavesAndNoFileChanges) {
    static const std::vector<WalkCase> cases = walk_cases();
    const WalkCase& c = cases[GetParam()];
    const unsigned keys = setting("E7700_WALK_KEYS", 150);
    std::mt19937 rng(walk_seed() + static_cast<unsigned>(GetParam()));
    auto site = std::make_unique<SystemDataImage>();
    ASSERT_EQ(load_database_file(*site, fs::path(E7700_FIXTURES) / "SITE.DBD"), LoadResult::loaded);
    auto walk = std::make_unique<Walk>(*site);
    Walk& w = *walk;
    fs::copy_file(fs::path(E7700_FIXTURES) / "SITE.DBD", w.dir / "SITE.DBD");
    w.image = *site;
    const auto files_before = data_files(w.dir.path());

    std::string fault = "none (BATCH)";
    if (c.mode == Mode::interactive) {
        ASSERT_TRUE(w.connect());
        fault = plan_fault(rng, w.settings.faults, w.packets());
    }
    SCOPED_TRACE(c.name + (c.mode == Mode::batch ? ", BATCH" : ", INTERACTIVE, fault " + fault) +
                 ", E7700_WALK_SEED=" + std::to_string(walk_seed()));
    type_random_keys(rng, w.terminal, keys);
    const std::size_t leaving = leaving_keys().size();
    for (const KeyCode k : leaving_keys()) w.terminal.type(k);

    bool answered = false;
    try {
        for (std::size_t opened = 0; !answered && opened < keys + leaving; ++opened) {
            const std::size_t keys_before = w.terminal.keys_left();
            try {
                if (c.mode == Mode::interactive && w.link.state() == LinkState::off_line)
                    w.connect();
                c.open(w);
            } catch (const LinkLost&) {
                // The main menu would take over: the walk connects again.
            }
            // A screen that could not even read its data (a stall, a refused table) is left
            // at once; the user would try again once the PBX answers.
            if (w.terminal.keys_left() == keys_before) w.settings.faults = {};
            answered = w.terminal.keys_left() <= leaving;
        }
    } catch (const ScriptExhausted&) {
    }
    std::string screen;
    for (int row = 1; row <= kScreenRows; ++row)
        screen += trimmed_row(w.console.screen, row) + "\n";
    EXPECT_TRUE(answered) << "the screen did not leave on Esc, F8, End and the answers:\n"
                          << screen;
    EXPECT_EQ(data_files(w.dir.path()), files_before) << "a file changed";
}

std::string case_name(const ::testing::TestParamInfo<std::size_t>& info) {
    static const std::vector<WalkCase> cases = walk_cases();
    const WalkCase& c = cases[info.param];
    std::string name;
    for (const char ch : c.name)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return std::to_string(info.param) + "_" + name +
           (c.mode == Mode::batch ? "_Batch" : "_Interactive");
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, RandomKeyWalk,
                         ::testing::Range(std::size_t{0}, walk_cases().size()), case_name);

}  // namespace
}  // namespace e7700::testing
