// SPDX-License-Identifier: MIT
// The headless console's messages as the reporter takes them from the message row, and the
// progress bar.
#include <gtest/gtest.h>
#include <stdio.h>

#include "cli/reporter.h"
#include "console/console.h"
#include "console/messages.h"
#include "platform/headless_terminal.h"

namespace e7700::ctl {
namespace {

// What the reporter wrote, read back.
struct Captured {
    // text and size must be declared before file. Members are initialised in this order, and
    // open_memstream keeps the addresses of both to store its results there.
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&text, &size);
    // The stream is closed first because closing may still update the buffer; after that the
    // buffer belongs to the caller, who has to free it.
    ~Captured() {
        std::fclose(file);
        std::free(text);
    }
    std::string str() {
        // text and size are only valid after a flush or a close, so the flush must come before the
        // copy.
        std::fflush(file);
        return std::string(text, size);
    }
};

TEST(Reporter, PicksUpTheToolsMessagesFromTheMessageRow) {
    VirtualClock clock;
    Captured err;
    // The first flag has messages written out, the second has the progress bar drawn. err is
    // declared earlier and so destroyed later, which keeps the file open for as long as the
    // reporter exists.
    Reporter reporter(err.file, true, false);
    HeadlessTerminal terminal(clock, [&](const CellGrid& cells) { reporter.screen(cells); });
    Console console(terminal, clock);

    show_op_message(console, op_message::connecting);
    console.present();
    console.present();  // the same message is told once
    // No present() follows, yet the text is expected below: show_error gets its message to the
    // terminal by itself.
    show_error(console, ErrorCode::communication_error);
    EXPECT_EQ(err.str(), "e7700ctl: Connecting ORVA\ne7700ctl: Communication error\n");
    // The error is kept without the "e7700ctl: " prefix that the written line carries.
    EXPECT_EQ(reporter.tool_error(), "Communication error");
}

TEST(Reporter, QuietWithoutVerboseButStillKnowsTheLastError) {
    VirtualClock clock;
    Captured err;
    Reporter reporter(err.file, false, false);
    HeadlessTerminal terminal(clock, [&](const CellGrid& cells) { reporter.screen(cells); });
    Console console(terminal, clock);
    show_error(console, ErrorCode::parameter_error);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(reporter.tool_error(), "Parameter error");
}

TEST(Reporter, TheProgressBarMovesByWholePercentsAndIsTakenOff) {
    Captured err;
    Reporter reporter(err.file, false, true);
    reporter.progress("Reading", 0, 200);
    // 1 of 200 is 0.5 %, which rounds down to the 0 % already drawn, so nothing more is written.
    reporter.progress("Reading", 1, 200);  // still 0 %
    // 100 of 200 is 50 %, which fills 20 of the bar's 40 cells.
    reporter.progress("Reading", 100, 200);
    reporter.end_progress();
    const std::string bar0 = "\rReading [" + std::string(40, ' ') + "]   0%";
    const std::string bar50 =
        "\rReading [" + std::string(20, '#') + std::string(20, ' ') + "]  50%";
    EXPECT_EQ(err.str(), bar0 + bar50 + "\r\033[K");
}

// A screen's read tells how far it is after its message: told once, the share as the bar.
TEST(Reporter, AScreenTransfersShareMovesTheBarAndItsMessageIsToldOnce) {
    VirtualClock clock;
    Captured err;
    Reporter reporter(err.file, true, true);
    HeadlessTerminal terminal(clock, [&](const CellGrid& cells) { reporter.screen(cells); });
    Console console(terminal, clock);
    for (const char* text : {"Now saving system data", "Now saving system data 43 %",
                             "Now saving system data 100 %", "System data save completed"}) {
        // Without clearing the row, the last text, 26 characters long, would leave the final " %"
        // of the 28 characters before it.
        console.screen.clear_row(24);
        console.screen.put_text(text, attr::normal, 1, 24);
        console.present();
    }
    const std::string bar = "\rNow saving system data [";
    // The bar shows 43 % as 17 marks, since 40 × 0.43 is 17.2, and 23 blanks. The closing message
    // differs from the first, so the bar's line is erased before it is written.
    EXPECT_EQ(err.str(), "e7700ctl: Now saving system data\n" + bar + std::string(17, '#') +
                             std::string(23, ' ') + "]  43%" + bar + std::string(40, '#') +
                             "] 100%\r\033[Ke7700ctl: System data save completed\n");
}

TEST(HeadlessTerminal, HandsOutTheKeysOfItsSourceAndWaitsOnlyUntilTheDeadline) {
    VirtualClock clock;
    int stops = 1;
    // The source gives up its key when asked, so after one look it has nothing left. The terminal
    // must therefore hold on to the key until next_key takes it.
    HeadlessTerminal terminal(clock, {}, [&]() -> std::optional<KeyCode> {
        if (stops == 0) return std::nullopt;
        --stops;
        return KEY_F8;
    });
    EXPECT_TRUE(terminal.key_waiting());
    EXPECT_TRUE(terminal.key_waiting()) << "looking does not take the key";
    EXPECT_EQ(terminal.next_key(clock.now()), KEY_F8);
    EXPECT_FALSE(terminal.key_waiting());
    // The clock is virtual: the wait moves it forward to exactly the deadline instead of sleeping
    // for three seconds.
    const Nanos deadline = clock.now() + std::chrono::seconds(3);
    EXPECT_EQ(terminal.next_key(deadline), std::nullopt);
    EXPECT_EQ(clock.now(), deadline);
    // Without a deadline the wait ends when the source has a key.
    stops = 1;
    EXPECT_EQ(terminal.next_key(std::nullopt), KEY_F8);
}

}  // namespace
}  // namespace e7700::ctl
