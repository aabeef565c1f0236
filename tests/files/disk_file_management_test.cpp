// SPDX-License-Identifier: MIT
#include "files/disk_file_management.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "files/database_file.h"
#include "files/detail/dos_paths.h"
#include "files/detail/file_list.h"
#include "platform/key_decoder.h"
#include "platform/serial_port.h"
#include "support/console_fixture.h"
#include "support/file_modes.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;
using ::e7700::testing::text_at;
using ::e7700::testing::trimmed_row;

constexpr KeyCode key_y = 0x1579, key_n = 0x316E;

// A recognisable image: every byte of the blocks set from `seed`.
SystemDataImage sample_image(std::uint8_t seed) {
    // Seeds tell images apart: byte i starts as seed + 7i modulo 256, so with seed 1 the bytes run
    // 1, 8, 15, and byte 37 wraps from 260 to 4.
    SystemDataImage image;
    for (std::size_t i = 0; i < SystemDataImage::kSize; ++i)
        image.set_byte(i, static_cast<std::uint8_t>(seed + i * 7));
    // Set after the loop, which would otherwise overwrite them with the pattern. The present flag
    // is 0, so a test that needs system data in place has to set it to 1 itself.
    image.set_system_configuration(2);
    image.set_system_data_present(0);
    return image;
}

// Gives the file a known local date for the list's date column. A failed assertion returns from
// this helper only; the calling test goes on.
void set_date(const fs::path& path, int year, int month, int day) {
    std::tm t{};
    // tm counts years from 1900 and months from 0: 1993, 3, 14 becomes 93, 2, 14.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    // Noon is far enough from midnight that an hour's daylight saving shift cannot move the file
    // to another day.
    t.tm_hour = 12;
    // Negative lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Each test queues its keys first and then runs the screen to its end, because nothing can be
// typed while run() is executing. Forms, image and files are members, so a second run() in the
// same test carries on from what the first one left.
class DiskFilesTest : public ::e7700::testing::ConsoleTest {
  protected:
    DiskFilesTest() {
        // Drive mappings come from the test's own map, not from the process environment. The
        // lambda holds `this`, so entries a test adds later are seen too.
        files.environment = [this](std::string_view name) -> std::optional<std::string> {
            const auto it = environment.find(std::string(name));
            // An unset variable gives nullopt, which keeps it distinct from one set to an empty
            // string.
            if (it == environment.end()) return std::nullopt;
            return it->second;
        };
    }

    // The initial directory text "A:\" leads here, so files made directly under root() are the
    // ones listed on drive A:.
    const fs::path& root() const { return dir.path(); }

    // Permissions do not bind root: as root the scenario runs in a child process that has
    // become `nobody` and owns the test directory. True when the scenario's checks held.
    bool holds_without_root(const std::function<bool()>& scenario) {
        if (::geteuid() != 0) return scenario();
        // The child has a copy of the memory, so its failed expectations and changes to the image
        // do not reach the parent; only files and the exit status do. That is why a scenario
        // returns its checks as a bool.
        const pid_t pid = ::fork();
        if (pid == 0) {
            constexpr uid_t kNobody = 65534;
            bool owned = ::lchown(root().c_str(), kNobody, kNobody) == 0;
            // lchown changes a symbolic link itself, not its target. It stands before `&& owned`,
            // so the remaining entries are still attempted after one has failed.
            for (const auto& entry : fs::recursive_directory_iterator(root()))
                owned = ::lchown(entry.path().c_str(), kNobody, kNobody) == 0 && owned;
            // The group has to go first: once the user is no longer root, setgid would be refused.
            // _exit skips the destructors and exit handlers, so the child does not clean up the
            // directory its parent still uses.
            if (!owned || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
            ::_exit(scenario() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal counts as failed, as do exit 1 (checks failed) and exit 2
        // (set-up failed).
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    void set_directory(std::string text) {
        // The field holds 30 characters: "B:\" gets 27 blanks, and longer text would be cut.
        text.resize(30, ' ');
        files.directory.set(0, text);
    }
    // Returns a copy with the trailing blanks still on it; use trim() where the padding does not
    // matter.
    std::string directory_text() { return std::string(files.directory.text(0)); }

    // Writes a database file with this comment from a recognisable image.
    void make_database(const fs::path& path, std::string_view comment, std::uint8_t seed = 1) {
        // As in set_date, a failure here ends the helper and not the test.
        ASSERT_EQ(save_database_file(sample_image(seed), path, comment), SaveResult::saved);
    }

    void keys(std::initializer_list<KeyCode> list) {
        for (KeyCode k : list) terminal.type(k);
    }
    void text(std::string_view s) { terminal.type_text(s); }

    void run() { disk_file_management(console, forms, image, files); }
    // Runs the screen until it waits for a key the script does not have, to look at it there.
    void run_until_exhausted() {
        try {
            run();
            // Reached only if the screen returned normally, which means a key in the script closed
            // it too early.
            ADD_FAILURE() << "the screen was left";
        } catch (const ::e7700::testing::ScriptExhausted&) {
        }
    }
    void touch(const fs::path& path, std::string_view contents = "text\r\n") {
        // "w" empties an existing file, so the contents given are all that remains.
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fwrite(contents.data(), 1, contents.size(), f);
        std::fclose(f);
    }

    // The list row of screen row r: name, comment and date columns.
    std::string name_at(int row) { return trim(text_at(screen, 8, row, 13)); }
    std::string comment_at(int row) { return trim(text_at(screen, 23, row, 30)); }
    std::string date_at(int row) { return text_at(screen, 62, row, 8); }
    static std::string trim(std::string s) {
        // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // string is erased.
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    // Samples one cell, column 7, just left of where the name starts, and takes it for the whole
    // row.
    bool highlighted(int row) { return screen.cell(7, row).attr == attr::reverse; }

    FormState forms;
    SystemDataImage image;
    DiskFiles files;
    std::map<std::string, std::string> environment;
};

// Keys: F1 LOAD, F2 ASCII, F3 DELETE, F5/F6 paging, F7 SAVE, F8 EXIT.
constexpr KeyCode F1 = KEY_F1, F2 = function_key(2), F3 = function_key(3), F6 = function_key(6),
                  F7 = function_key(7), F8 = KEY_F8;

TEST_F(DiskFilesTest, ScreenLayoutAndInitialDirectory) {
    keys({F8});
    run();
    EXPECT_EQ(trimmed_row(screen, 1).substr(0, 20), "Disk File Management");
    EXPECT_EQ(text_at(screen, 20, 3, 9), "Directory");
    // The bracket is in column 30, so the 30 characters of the field fill columns 31 to 60 and the
    // closing bracket falls on 61.
    EXPECT_EQ(text_at(screen, 30, 3, 5), "[A:\\ ");
    EXPECT_EQ(text_at(screen, 61, 3, 1), "]");
    EXPECT_EQ(text_at(screen, 9, 5, 9), "File Name");
    EXPECT_EQ(text_at(screen, 36, 5, 7), "Comment");
    EXPECT_EQ(text_at(screen, 64, 5, 4), "Date");
    EXPECT_EQ(screen.cell(6, 4).ch, 0xDA);  // box corner
    EXPECT_EQ(screen.cell(73, 22).ch, 0xD9);
    EXPECT_EQ(text_at(screen, 3, 25, 6), "LOAD  ");
    EXPECT_EQ(text_at(screen, 63, 25, 4), "SAVE");
    EXPECT_TRUE(terminal.showed(24, "Enter alphanumeric code"));
    EXPECT_EQ(directory_text(), "A:\\" + std::string(27, ' '));
}

TEST_F(DiskFilesTest, BlanksAreSqueezedAndNamesMatchWithoutCase) {
    fs::create_directory(root() / "Temp");
    make_database(root() / "Temp" / "SITE1.DBD", "Main office");
    // Must follow make_database, since writing the file sets its modification time to now.
    set_date(root() / "Temp" / "SITE1.DBD", 1993, 3, 14);
    // Typed over the initial text: Ctrl+Home empties the field first.
    keys({KEY_CTRL_HOME});
    // The blanks drop out to give "a:\temp", which has to find the directory "Temp".
    text("a:\\ te mp");
    keys({KEY_ENTER, F8});
    run();
    EXPECT_EQ(name_at(7), "SITE1.DBD");
    EXPECT_EQ(comment_at(7), "Main office");
    EXPECT_EQ(date_at(7), "03.14.93");
    // The stored text keeps the typed lower case and gains a closing backslash: 8 characters and
    // 22 blanks make 30.
    EXPECT_EQ(directory_text(), "a:\\temp\\" + std::string(22, ' '));
}

TEST_F(DiskFilesTest, DirectoryTextIsKeptBetweenVisits) {
    fs::create_directory(root() / "SITE");
    make_database(root() / "SITE" / "A.DBD", "");
    set_directory("A:SITE");  // no backslash after the drive, none at the end
    keys({KEY_ENTER, F8});
    run();
    EXPECT_EQ(name_at(7), "A.DBD");
    EXPECT_EQ(trim(directory_text()), "A:SITE\\");
    // Nothing is typed this time: Enter accepts the text the first visit stored, now with its
    // backslash.
    keys({KEY_ENTER, F8});
    run();
    EXPECT_EQ(name_at(7), "A.DBD");
}

TEST_F(DiskFilesTest, TwoPagesOfSixteenFiles) {
    // A page has 15 rows, 7 to 21, so 16 files are the fewest that need a second page.
    for (int i = 0; i < 16; ++i) {
        char name[16];
        // Two digits keep name order and number order the same, so F14 ends page 1 and F15 is
        // alone on page 2.
        std::snprintf(name, sizeof name, "F%02d.DBD", i);
        make_database(root() / name, std::string("file ") + name);
    }
    keys({KEY_ENTER, KEY_UP});  // wraps from row 7 to row 21 on a full page
    run_until_exhausted();
    EXPECT_EQ(name_at(7), "F00.DBD");
    EXPECT_EQ(name_at(21), "F14.DBD");
    EXPECT_EQ(comment_at(21), "file F14.DBD");
    EXPECT_TRUE(highlighted(21));
    EXPECT_FALSE(highlighted(7));
    EXPECT_TRUE(terminal.showed(24, "Select the file , and hit FUNCTION key"));

    keys({KEY_ENTER, KEY_PGDN, KEY_DOWN});  // page 2 holds one file; Down stays on row 7
    run_until_exhausted();
    EXPECT_EQ(name_at(7), "F15.DBD");
    EXPECT_EQ(name_at(8), "");
    EXPECT_TRUE(highlighted(7));
    EXPECT_FALSE(highlighted(8));

    // The count runs on through the test, so only the difference is compared.
    const int beeps = terminal.beeps();
    // No page 3, no page 0: each beeps.
    keys({KEY_ENTER, KEY_PGDN, F6, function_key(5), KEY_PGUP, F8});
    run();
    // PgDn reaches page 2, F6 beeps, F5 returns to page 1 and PgUp beeps: two beeps, with F00 back
    // on row 7.
    EXPECT_EQ(terminal.beeps(), beeps + 2);
    EXPECT_EQ(name_at(7), "F00.DBD");
}

TEST_F(DiskFilesTest, UpOnAShortPageGoesToItsLastEntry) {
    for (const char* name : {"A.DBD", "B.DBD", "C.DBD", "D.DBD"}) make_database(root() / name, "");
    keys({KEY_ENTER, KEY_UP});
    run_until_exhausted();
    // Four files fill rows 7 to 10, so Up from row 7 wraps to row 10, not to row 21.
    EXPECT_TRUE(highlighted(10));
    keys({KEY_ENTER, KEY_UP, KEY_DOWN});
    run_until_exhausted();
    // Down from the last entry wraps to the first.
    EXPECT_TRUE(highlighted(7));
    const int beeps = terminal.beeps();
    keys({KEY_ENTER, ascii_key('x'), F8});  // character keys beep
    run();
    EXPECT_EQ(terminal.beeps(), beeps + 1);
}

TEST_F(DiskFilesTest, MissingDriveIsCheckedOnlyOnEnterSaveAndAscii) {
    make_database(root() / "SITE.DBD", "");
    set_directory("B:\\");
    keys({KEY_ENTER, F8});
    run();
    EXPECT_TRUE(terminal.showed(24, "No Support Drive"));
    EXPECT_FALSE(terminal.showed(24, "File not found"));
    // F1 in the directory field skips the drive check, so the same unmapped B: now ends in a
    // failed search instead of a drive error.
    keys({F1, F8});  // straight to the search
    run();
    EXPECT_TRUE(terminal.showed(24, "File not found"));
}

TEST_F(DiskFilesTest, DriveMappedToAMissingOrEmptyDirectory) {
    environment["E7700_DRIVE_B"] = (root() / "nowhere").string();
    EXPECT_FALSE(detail::drive_directory('B', root(), files.environment));
    environment["E7700_DRIVE_C"] = "";
    // An empty value has to count as no mapping at all, not as a path.
    EXPECT_FALSE(detail::drive_directory('c', root(), files.environment));

    fs::create_directory(root() / "empty");
    // Now the directory exists, so the drive is accepted and the message changes to the one for an
    // empty list.
    environment["E7700_DRIVE_B"] = (root() / "empty").string();
    make_database(root() / "SITE.DBD", "");  // on A:, not on B:
    set_directory("b:\\");
    keys({KEY_ENTER, F8});
    run();
    EXPECT_FALSE(terminal.showed(24, "No Support Drive"));
    EXPECT_TRUE(terminal.showed(24, "File not found"));
}

TEST_F(DiskFilesTest, MappedDriveListsItsDirectory) {
    fs::create_directory(root() / "usb");
    fs::create_directory(root() / "usb" / "Backups");
    make_database(root() / "usb" / "Backups" / "site.dbd", "on the stick");
    environment["E7700_DRIVE_E"] = (root() / "usb").string();
    // Slash, case and file extension all differ from the usual form here; the lookup accepts them,
    // and the text is kept as typed apart from the closing backslash.
    set_directory("e:/BACKUPS");
    keys({KEY_ENTER, F8});
    run();
    EXPECT_EQ(name_at(7), "site.dbd");
    EXPECT_EQ(comment_at(7), "on the stick");
    EXPECT_EQ(trim(directory_text()), "e:/BACKUPS\\");
}

TEST_F(DiskFilesTest, ListingEntryShowsItsKindAndDoesNotLoad) {
    // The kind shown in the comment column replaces the file's own text; "Sample listing" must not
    // appear there.
    touch(root() / "SITE.DBA", "Sample listing\r\n");
    keys({KEY_ENTER, F1, F8});
    run();
    EXPECT_EQ(comment_at(7), "ASCII CONVERTED FILE");
    EXPECT_TRUE(terminal.showed(24, "Load error"));
    EXPECT_EQ(image.system_data_present(), 0);
}

TEST_F(DiskFilesTest, LoadFillsTheImageAndOpensBatchProgramming) {
    make_database(root() / "SITE.DBD", "comment", 9);
    keys({KEY_ENTER, F1, F8});
    run();
    const SystemDataImage expected = sample_image(9);
    const DataBlock& first = SystemDataImage::block(0x01);
    EXPECT_TRUE(std::equal(image.block_bytes(first).begin(), image.block_bytes(first).end(),
                           expected.block_bytes(first).begin()));
    // sample_image has this flag at 0, so the 1 shows that loading marks the data as present.
    EXPECT_EQ(image.system_data_present(), 1);
    // The image was empty before the load, so there was nothing to ask about.
    EXPECT_FALSE(terminal.showed(24, "Old System Data will be cleared"));
}

TEST_F(DiskFilesTest, LoadOverDataAsksFirst) {
    make_database(root() / "SITE.DBD", "comment", 9);
    image.set_system_data_present(1);
    const DataBlock& first = SystemDataImage::block(0x01);
    // A marker byte in the first block: it survives as long as nothing has been loaded.
    image.set_byte(first.offset, 0xEE);

    keys({KEY_ENTER, F1, key_n, F8});  // N keeps the list and the image
    run();
    EXPECT_TRUE(terminal.showed(24, "Old System Data will be cleared. OK?(Y/N) =>"));
    EXPECT_EQ(image.byte(first.offset), 0xEE);

    keys({KEY_ENTER, F1, F8});  // F8 at the question leaves the screen
    run();
    EXPECT_EQ(image.byte(first.offset), 0xEE);
    // No spare F8 was queued. Had the question only been cancelled, the screen would have asked
    // for another key and the script would have run out.
    EXPECT_EQ(terminal.keys_left(), 0u);

    keys({KEY_ENTER, F1, key_y, F8});
    run();
    EXPECT_EQ(image.byte(first.offset), sample_image(9).byte(first.offset));
}

TEST_F(DiskFilesTest, DeleteAsksAndTheOnlyFileLeadsBackToTheDirectory) {
    make_database(root() / "OLD.DBD", "");
    make_database(root() / "KEEP.DBD", "");
    // N deletes nothing and reads the list again, the cursor back on row 7 (KEEP.DBD).
    keys({KEY_ENTER, KEY_DOWN, F3, key_n, F3, key_y});
    run_until_exhausted();
    EXPECT_TRUE(terminal.showed(24, "Are you sure ?(Y/N) =>"));
    EXPECT_FALSE(fs::exists(root() / "KEEP.DBD"));
    EXPECT_TRUE(fs::exists(root() / "OLD.DBD"));
    EXPECT_EQ(name_at(7), "OLD.DBD");
    EXPECT_FALSE(terminal.showed(24, "File not found"));

    keys({KEY_ENTER, F3, key_y, F8});  // "File not found", the directory again, F8
    run();
    EXPECT_FALSE(fs::exists(root() / "OLD.DBD"));
    EXPECT_TRUE(terminal.showed(24, "File not found"));
}

TEST_F(DiskFilesTest, DeleteCancelledLeavesTheScreen) {
    make_database(root() / "OLD.DBD", "");
    keys({KEY_ENTER, F3, F8});
    run();
    EXPECT_TRUE(fs::exists(root() / "OLD.DBD"));
    EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST_F(DiskFilesTest, SaveSqueezesTheNameAndNeedsSystemData) {
    // Gives Enter something to list, so that F7 is pressed in the list and not in the directory
    // field.
    make_database(root() / "OTHER.DBD", "");
    keys({KEY_ENTER, F7});  // no system data
    keys({F8});
    run();
    EXPECT_TRUE(terminal.showed(24, "No Data Base error"));
    EXPECT_FALSE(fs::exists(root() / "ABCD.DBD"));

    image = sample_image(4);
    // Needed after the assignment, because sample_image leaves the flag at 0.
    image.set_system_data_present(1);
    keys({KEY_ENTER, F7});
    // The first line answers the file name and the second the comment; the extension is added to
    // the squeezed name, giving ABCD.DBD.
    text("AB CD\r");
    text("New site\r");
    keys({F8});
    run();
    const auto bytes = testing::read_all(root() / "ABCD.DBD");
    ASSERT_EQ(bytes.size(), kDatabaseFileBytes);
    // The file begins with the comment padded to 30 bytes: 8 characters and 22 blanks.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 30), "New site" + std::string(22, ' '));
    // The list is read again and shows the new file first.
    EXPECT_EQ(name_at(7), "ABCD.DBD");
    EXPECT_EQ(comment_at(7), "New site");
}

TEST_F(DiskFilesTest, SaveFromTheDirectoryOverwritesWithoutAsking) {
    fs::create_directory(root() / "site");
    make_database(root() / "site" / "main.dbd", "old");
    image = sample_image(4);
    image.set_system_data_present(1);
    set_directory("A:\\SITE");
    // Saves straight from the directory field, without Enter first. The script holds no answer to
    // an overwrite question.
    keys({F7});
    text("MAIN\r");
    text("replaced\r");
    keys({F8});
    run();
    EXPECT_EQ(comment_at(7), "replaced");  // the same file, matched without case
    EXPECT_EQ(name_at(7), "main.dbd");
    // An empty second row shows that no separate MAIN.DBD was created beside main.dbd.
    EXPECT_EQ(name_at(8), "");
}

TEST_F(DiskFilesTest, SaveIntoAnUnwritableDirectoryIsASaveError) {
    fs::create_directory(root() / "ro");
    make_database(root() / "ro" / "KEEP.DBD", "kept");
    const auto before = testing::read_all(root() / "ro" / "KEEP.DBD");
    EXPECT_TRUE(holds_without_root([&] {
        // Read and search without write: the list can still be shown, but no file can be created
        // or replaced in the directory.
        fs::permissions(root() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
        image = sample_image(4);
        image.set_system_data_present(1);
        set_directory("A:\\RO\\");
        keys({KEY_ENTER, F7});
        text("KEEP\r");
        text("new\r");
        keys({F8});
        run();
        // Restored before returning so that the directory's contents can be removed when the test
        // cleans up.
        fs::permissions(root() / "ro", fs::perms::owner_all);
        return terminal.showed(24, "Save error") &&
               testing::read_all(root() / "ro" / "KEEP.DBD") == before;
    }));
}

TEST_F(DiskFilesTest, AsciiNeedsSystemDataAndReportsAListingThatCannotBeWritten) {
    make_database(root() / "SITE.DBD", "");
    keys({KEY_ENTER, F2, F8});
    run();
    EXPECT_TRUE(terminal.showed(24, "No Data Base error"));

    image.set_system_data_present(1);
    fs::create_directory(root() / "SITE.DBA");  // the listing's path is taken by a directory
    keys({KEY_ENTER, F2});
    // The dialog asks for the listing's name and then for its page length, here 25 lines.
    text("site\r25\r");
    keys({F8});
    run();
    EXPECT_TRUE(terminal.showed(24, "Now converting system data"));
    EXPECT_TRUE(terminal.showed(24, "Save error"));
}

// A print step that lists one page naming the configuration.
bool sample_print_step(SystemDataImage& image, const ListingTarget& target) {
    ListingPage page(target.page_length);
    // The trailing blanks are there on purpose: the listing file is expected without them.
    page.put("Configuration " + std::to_string(image.system_configuration()) + "   ", 1, 1);
    return append_page(target.path, page);
}
constexpr std::array kSampleListing = {ListedScreen{sample_print_step}};

TEST_F(DiskFilesTest, AsciiReplacesTheListingFile) {
    files.listing = kSampleListing;
    image = sample_image(4);
    image.set_system_data_present(1);
    touch(root() / "SITE.DBA", "an old listing that must go\r\n");
    // A mode that neither the umask of 022 nor the 0600 of a new listing would produce, so finding
    // it afterwards proves it was kept.
    ASSERT_EQ(::chmod((root() / "SITE.DBA").c_str(), 0640), 0);
    testing::ScopedUmask mask(022);
    keys({KEY_ENTER, F2});
    text("si te\r30\r");
    keys({F8});
    run();
    const auto bytes = testing::read_all(root() / "SITE.DBA");
    std::string expected = "Configuration 2\r\n";
    // One line of text and 29 empty ones fill the page length of 30 given in the dialog.
    for (int r = 2; r <= 30; ++r) expected += "\r\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    EXPECT_FALSE(terminal.showed(24, "Save error"));
    EXPECT_EQ(comment_at(7), "ASCII CONVERTED FILE");
    EXPECT_EQ(testing::permissions_of(root() / "SITE.DBA"), 0640) << "a replaced one keeps it";
}

TEST_F(DiskFilesTest, ANewListingHoldingThePasswordIsItsOwnersAlone) {
    files.listing = kSampleListing;
    image = sample_image(4);
    image.set_system_data_present(1);
    make_database(root() / "SITE.DBD", "");  // the list the command is given in
    // Under this umask an ordinary new file would get 0644, so 0600 can only come from the code
    // that creates the listing.
    testing::ScopedUmask mask(022);
    keys({KEY_ENTER, F2});
    text("NEW\r25\r");
    keys({F8});
    run();
    EXPECT_EQ(testing::permissions_of(root() / "NEW.DBA"), 0600);
}

TEST_F(DiskFilesTest, EachCompletionStaysASecondBeforeTheListPromptReturns) {
    files.listing = kSampleListing;
    make_database(root() / "SITE.DBD", "comment", 9);
    struct Case {
        std::string_view completion;
        // The keys live as long as `cases` because each Case is brace-initialised in place;
        // copying a list in from elsewhere would leave it dangling.
        std::initializer_list<KeyCode> command;
        std::string_view dialog;
    };
    const Case cases[] = {
        {"System data loading completed", {KEY_ENTER, F1}, ""},
        {"System data save completed", {KEY_ENTER, F7}, "NEW\rcomment\r"},
        {"System data conversion completed", {KEY_ENTER, F2}, "LIST\r25\r"},
    };
    for (const Case& c : cases) {
        // Loading starts with no data, so no question uses up a key; saving and converting need
        // the data to be present.
        image.set_system_data_present(c.completion == cases[0].completion ? 0 : 1);
        keys(c.command);
        text(c.dialog);
        keys({F8});
        run();
        // A second is 18 ticks, counted from within the tick under way.
        EXPECT_GE(terminal.showed_for(24, c.completion), tick_duration(17)) << c.completion;
        // The upper bound catches a message that is held too long or never replaced.
        EXPECT_LT(terminal.showed_for(24, c.completion), std::chrono::seconds(2));
    }
}

TEST_F(DiskFilesTest, DirectoryThatIsAFileIsFileNotFoundAndCannotBeSavedInto) {
    make_database(root() / "SITE.DBD", "kept");
    const auto before = testing::read_all(root() / "SITE.DBD");
    image = sample_image(4);
    image.set_system_data_present(1);
    set_directory("A:\\SITE.DBD\\");
    keys({KEY_ENTER, F7});
    // Name "X" and an empty comment. The save is attempted although the search before it found
    // nothing.
    text("X\r\r");
    keys({F8});
    run();
    EXPECT_TRUE(terminal.showed(24, "File not found"));
    EXPECT_TRUE(terminal.showed(24, "Save error"));
    EXPECT_EQ(testing::read_all(root() / "SITE.DBD"), before);
}

TEST_F(DiskFilesTest, UnreadableDirectoryIsFileNotFound) {
    fs::create_directory(root() / "locked");
    make_database(root() / "locked" / "SITE.DBD", "");
    EXPECT_TRUE(holds_without_root([&] {
        fs::permissions(root() / "locked", fs::perms::none);
        set_directory("A:\\LOCKED\\");
        keys({KEY_ENTER, F8});
        run();
        // Has to come before the exists() check below, which could not look inside the directory
        // without search permission.
        fs::permissions(root() / "locked", fs::perms::owner_all);
        return terminal.showed(24, "File not found") && fs::exists(root() / "locked" / "SITE.DBD");
    }));
}

// Removes a file the first time the key reader watches the link: while the list waits for a
// key that comes late.
class RemoveWhileWaiting final : public LinkWatch {
  public:
    explicit RemoveWhileWaiting(fs::path path) : path_(std::move(path)) {}
    bool link_alive() override {
        std::error_code ec;
        // The error code form does not throw, and later calls simply find the file already gone.
        fs::remove(path_, ec);
        return true;
    }
    // Not expected to be called, as link_alive() reports a live link each time; if it is, the
    // exception fails the test.
    [[noreturn]] void link_lost() override { throw std::logic_error("link lost"); }

  private:
    fs::path path_;
};

TEST_F(DiskFilesTest, AFileThatIsNoBackupIsALoadErrorAndTheDataStaysAsItWas) {
    // A file of no bytes has the right extension, so it is listed, but it holds nothing to load.
    touch(root() / "EMPTY.DBD", "");
    image = sample_image(3);
    image.set_system_data_present(1);
    const SystemDataImage before = image;
    keys({KEY_ENTER, F1, key_y, F8});  // the old data would be cleared: yes
    run();
    EXPECT_TRUE(terminal.showed(24, "Load error"));
    EXPECT_FALSE(terminal.showed(24, "System data loading completed"));
    // Compares every byte, so even a partly overwritten image would be noticed.
    EXPECT_TRUE(std::ranges::equal(image.all_bytes(), before.all_bytes()));
}

TEST_F(DiskFilesTest, FileThatVanishedBeforeLoadingIsALoadError) {
    make_database(root() / "GONE.DBD", "");
    image = sample_image(3);
    RemoveWhileWaiting remover(root() / "GONE.DBD");
    console.link_state = LinkState::rs232c;
    console.link_watch = &remover;
    // Enter reads the list while the file still exists. F1 comes 200 ms late, and during that wait
    // the watcher removes the file.
    terminal.type(KEY_ENTER).type(F1, std::chrono::milliseconds(200));
    keys({F3, key_y, F8});  // deleting it only beeps; read again, nothing is left
    const int beeps = terminal.beeps();
    run();
    // The console holds a plain pointer to a local object, so it is cleared before `remover` goes
    // out of scope.
    console.link_watch = nullptr;
    EXPECT_TRUE(terminal.showed(24, "Load error"));
    EXPECT_EQ(image.byte(SystemDataImage::block(0x01).offset),
              sample_image(3).byte(SystemDataImage::block(0x01).offset));
    EXPECT_EQ(image.system_data_present(), 0);
    EXPECT_GE(terminal.beeps(), beeps + 3);  // load error, failed delete, file not found
    EXPECT_TRUE(terminal.showed(24, "File not found"));
}

TEST_F(DiskFilesTest, NamesOutsideTheCharacterSetAreShownAndStillWork) {
    // The accented letter is two bytes in UTF-8, and the backslash is an ordinary character in a
    // file name here.
    const std::string odd = "caf\xC3\xA9 back\\slash.dbd";
    make_database(root() / odd, "odd name", 5);
    keys({KEY_ENTER, F1, F8});
    run();
    // Each of the two bytes shows as one question mark, and the name is cut to 12 characters, the
    // last a "~" marking the cut.
    EXPECT_EQ(name_at(7), "caf?? back\\~");
    EXPECT_EQ(comment_at(7), "odd name");
    // Loading works although the row shows an altered name, so the file is opened by its real one.
    EXPECT_EQ(image.system_data_present(), 1);
    EXPECT_EQ(image.byte(SystemDataImage::block(0x01).offset),
              sample_image(5).byte(SystemDataImage::block(0x01).offset));
}

TEST_F(DiskFilesTest, HiddenPipesAndOtherFilesAreNotListed) {
    make_database(root() / ".hidden.DBD", "");
    touch(root() / "notes.txt");
    // The extension must match in full; merely beginning with DBD is not enough.
    touch(root() / "X.DBDX");
    ASSERT_EQ(::mkfifo((root() / "PIPE.DBD").c_str(), 0600), 0);  // reading it would block
    fs::create_symlink(root() / "nothing", root() / "DANGLING.DBD");
    keys({KEY_ENTER, F8});
    run();
    // One message covers all five entries: had any been listed, the search would not have come up
    // empty.
    EXPECT_TRUE(terminal.showed(24, "File not found"));
}

}  // namespace
}  // namespace e7700
