// SPDX-License-Identifier: MIT
#include "files/database_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "files/file_layout.h"
#include "support/file_modes.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

using Bytes = std::vector<unsigned char>;

// A byte pattern that differs between blocks and positions.
unsigned char pattern(std::size_t row, std::size_t i) {
    // The last term breaks the repeat after 256 bytes: in row 1, byte 0 is 37 and byte 256 is 37 +
    // 2816 + 1, which is 38 in its low byte. Data shifted by a whole 256 bytes is therefore
    // noticed.
    return static_cast<unsigned char>((row * 37 + i * 11 + (i >> 8)) & 0xFF);
}

// A database file built by hand from the layout.
Bytes hand_made_file(std::string_view comment, std::uint16_t configuration) {
    // Bytes that no layout row covers stay 0. The comment is copied without a length check, so
    // callers pass exactly 30 characters, already padded with blanks.
    Bytes file(test::kFileBytes, 0);
    std::copy(comment.begin(), comment.end(), file.begin());
    // The configuration word follows the comment, low byte first.
    file[30] = static_cast<unsigned char>(configuration & 0xFF);
    file[31] = static_cast<unsigned char>(configuration >> 8);
    for (std::size_t row = 0; row < std::size(test::kFileLayout); ++row) {
        const auto& r = test::kFileLayout[row];
        for (std::size_t i = 0; i < r.length; ++i) file[r.file_offset + i] = pattern(row, i);
    }
    return file;
}

// An image whose blocks hold the same pattern, placed by the layout's image offsets.
std::unique_ptr<SystemDataImage> patterned_image(std::uint16_t configuration) {
    auto image = std::make_unique<SystemDataImage>();
    image->set_system_configuration(configuration);
    for (std::size_t row = 0; row < std::size(test::kFileLayout); ++row) {
        const auto& r = test::kFileLayout[row];
        // Row and index are numbered as in hand_made_file, so the same byte gets the same value in
        // the image and in the file. The two functions must change together.
        for (std::size_t i = 0; i < r.length; ++i)
            image->set_byte(r.image_offset + i, pattern(row, i));
    }
    return image;
}

std::unique_ptr<SystemDataImage> filled_image(std::uint8_t value) {
    auto image = std::make_unique<SystemDataImage>();
    // This covers the configuration word and the work variables as well as the blocks; filled with
    // 0xEE, the configuration reads 0xEEEE.
    for (auto& b : image->all_bytes()) b = value;
    return image;
}

const std::string kComment = "Site 12, after the move       ";  // 30 characters

TEST(DatabaseFileSave, WritesTheLayoutByteForByte) {
    testing::TempDir dir;
    auto image = patterned_image(2);
    image->set_word(image_offset::page_modified, 1);  // work variables are not stored
    image->set_system_data_present(1);
    ASSERT_EQ(save_database_file(*image, dir / "SITE.DBD", "Site 12, after the move"),
              SaveResult::saved);
    const Bytes saved = testing::read_all(dir / "SITE.DBD");
    ASSERT_EQ(saved.size(), 51'502u);
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 30), kComment);
    // Comparing the whole file also catches a block written in the wrong place, since the pattern
    // differs from row to row.
    EXPECT_EQ(saved, hand_made_file(kComment, 2));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"SITE.DBD"});  // no temporary left
}

TEST(DatabaseFileSave, CommentIsPaddedOrCut) {
    struct Case {
        std::string comment, stored;
    };
    // A comment ends at its first NUL, is filled with blanks up to 30 characters and is cut beyond
    // that. The explicit length 5 is needed to get the NUL and "cd" into the string at all.
    const Case cases[] = {
        {"", std::string(30, ' ')},
        {std::string("ab\0cd", 5), "ab" + std::string(28, ' ')},
        {std::string(40, 'x'), std::string(30, 'x')},
        {kComment, kComment},
    };
    testing::TempDir dir;
    auto image = std::make_unique<SystemDataImage>();
    // Every case saves to the same name, so from the second on the new comment must fully cover
    // the one before it.
    for (const Case& c : cases) {
        ASSERT_EQ(save_database_file(*image, dir / "C.DBD", c.comment), SaveResult::saved);
        const Bytes saved = testing::read_all(dir / "C.DBD");
        ASSERT_EQ(saved.size(), 51'502u);
        EXPECT_EQ(std::string(saved.begin(), saved.begin() + 30), c.stored);
    }
}

TEST(DatabaseFileSave, ReplacesAnExistingFileKeepingItsTailAndMode) {
    testing::TempDir dir;
    const auto file = dir / "OLD.DBD";
    // This is 8,498 bytes longer than the layout, with a filler that makes the old tail easy to
    // recognize.
    Bytes old(60'000, 0xAB);
    testing::write_all(file, old);
    // 0640 differs from the 0600 that a new backup gets, so finding it afterwards proves that the
    // mode was taken over from the old file.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    auto image = patterned_image(1);
    ASSERT_EQ(save_database_file(*image, file, kComment), SaveResult::saved);
    const Bytes saved = testing::read_all(file);
    ASSERT_EQ(saved.size(), 60'000u);
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 51'502), hand_made_file(kComment, 1));
    EXPECT_EQ(Bytes(saved.begin() + 51'502, saved.end()), Bytes(60'000 - 51'502, 0xAB));
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The file with the old tail is still a backup: it loads the data just saved.
    auto loaded = filled_image(0xEE);
    // The loader accepts bytes past the layout and ignores them.
    ASSERT_EQ(load_database_file(*loaded, file), LoadResult::loaded);
    for (const DataBlock& b : kDataBlocks)
        EXPECT_TRUE(std::ranges::equal(loaded->block_bytes(b), image->block_bytes(b)))
            << "block 0x" << std::hex << int(b.id);
}

// A backup holds the system password: a new one is its owner's alone, whatever the umask.
TEST(DatabaseFileSave, ANewBackupIsItsOwnersAlone) {
    testing::TempDir dir;
    auto image = patterned_image(1);
    // 0277 takes even the owner's write bit, which would turn 0600 into 0400 at creation, so the
    // mode has to be set without regard to the umask. Mask 0 shows that nothing more than 0600 is
    // asked for.
    for (const mode_t mask : {mode_t{022}, mode_t{0}, mode_t{0277}}) {
        testing::ScopedUmask scoped(mask);
        // The mask in the name gives each round a file that does not exist yet; an existing one
        // would keep its old mode.
        const auto file = dir / ("NEW" + std::to_string(mask) + ".DBD");
        ASSERT_EQ(save_database_file(*image, file, kComment), SaveResult::saved);
        EXPECT_EQ(testing::permissions_of(file), 0600) << mask;
    }
}

TEST(DatabaseFileSave, FollowsASymbolicLink) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir / "real");
    testing::write_all(dir / "real" / "A.DBD", Bytes(10, 1));
    std::filesystem::create_symlink(dir / "real" / "A.DBD", dir / "LINK.DBD");
    auto image = std::make_unique<SystemDataImage>();
    ASSERT_EQ(save_database_file(*image, dir / "LINK.DBD", kComment), SaveResult::saved);
    // Putting a new file in place under the link's own name would turn the link into a regular
    // file and leave the ten old bytes in the target.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.DBD"));
    EXPECT_EQ(testing::read_all(dir / "real" / "A.DBD").size(), 51'502u);
}

// A write-protected file is not replaced behind its protection (also not by root, for whom the
// missing write bit is the one sign of it).
TEST(DatabaseFileSave, ReadOnlyFileIsASaveErrorAndStaysAsItWas) {
    testing::TempDir dir;
    const auto file = dir / "KEEP.DBD";
    const Bytes old = hand_made_file("the protected copy            ", 2);
    testing::write_all(file, old);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    auto image = filled_image(0x22);
    // The refusal comes as create_failed, before any data is written, and the directory listing
    // below shows that no temporary file stays behind.
    EXPECT_EQ(save_database_file(*image, file, kComment), SaveResult::create_failed);
    EXPECT_EQ(testing::read_all(file), old);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"KEEP.DBD"});
}

// A save under the name of a pipe neither hangs waiting for a writer nor replaces the pipe.
TEST(DatabaseFileSave, PipeOfTheSameNameIsASaveError) {
    testing::TempDir dir;
    const auto file = dir / "PIPE.DBD";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    auto image = std::make_unique<SystemDataImage>();
    EXPECT_EQ(save_database_file(*image, file, kComment), SaveResult::create_failed);
    EXPECT_EQ(std::filesystem::status(file).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"PIPE.DBD"});
}

TEST(DatabaseFileSave, RefusesNamesWithoutTheExtension) {
    testing::TempDir dir;
    auto image = std::make_unique<SystemDataImage>();
    // The last two names are the near misses: an extension one letter short, and the right letters
    // without the dot.
    for (const char* name : {"SITE.DBA", "SITE", "SITE.DB", "SITEDBD"}) {
        EXPECT_EQ(save_database_file(*image, dir / name, kComment), SaveResult::not_database_name);
    }
    // The name is refused before anything is created. The two saves after this show that letter
    // case does not matter.
    EXPECT_TRUE(dir.names().empty());
    EXPECT_EQ(save_database_file(*image, dir / "site.dbd", kComment), SaveResult::saved);
    EXPECT_EQ(save_database_file(*image, dir / "Mixed.DbD", kComment), SaveResult::saved);
}

TEST(DatabaseFileSave, UncreatableFileIsASaveError) {
    testing::TempDir dir;
    testing::write_all(dir / "plain", Bytes(3, 0));
    auto image = std::make_unique<SystemDataImage>();
    // A path under a regular file, and one in a directory that does not exist.
    EXPECT_EQ(save_database_file(*image, dir / "plain" / "X.DBD", kComment),
              SaveResult::create_failed);
    // A save does not create missing directories.
    EXPECT_EQ(save_database_file(*image, dir / "none" / "X.DBD", kComment),
              SaveResult::create_failed);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"plain"});
}

// Runs a save in a child process whose files may not grow beyond `limit` bytes.
SaveResult save_with_size_limit(const SystemDataImage& image, const std::filesystem::path& file,
                                rlim_t limit) {
    // The limit is set in a child because it holds for the whole process, and an unprivileged
    // process cannot raise its hard limit again.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // child, so the save gets to handle the error itself.
        const rlimit r{limit, limit};
        // 100 stands for a limit that could not be set, so it must not be the value of a
        // SaveResult. The child leaves through _exit so that the test program's exit handlers and
        // buffered output do not run twice.
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(100);
        ::_exit(static_cast<int>(save_database_file(image, file, kComment)));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return SaveResult::saved;  // makes the caller's check fail
    EXPECT_NE(WEXITSTATUS(status), 100);
    // An exit status carries eight bits, which is enough only while the SaveResult values stay
    // below 256.
    return static_cast<SaveResult>(WEXITSTATUS(status));
}

TEST(DatabaseFileSave, FailedWriteLeavesTheOldFileAsItWas) {
    testing::TempDir dir;
    const auto file = dir / "BACKUP.DBD";
    const Bytes old = hand_made_file("the backup of last week       ", 2);
    testing::write_all(file, old);
    auto image = filled_image(0x11);
    // The writes break off at different places: at the first byte, inside the comment, inside the
    // blocks, and one byte before the end.
    for (rlim_t limit : {rlim_t{0}, rlim_t{20}, rlim_t{20'000}, rlim_t{51'501}}) {
        EXPECT_EQ(save_with_size_limit(*image, file, limit), SaveResult::write_failed) << limit;
        // The old contents must survive wherever the write stopped, so the new data may not go
        // into the old file before it is complete.
        EXPECT_EQ(testing::read_all(file), old) << limit;
        EXPECT_EQ(dir.names(), std::vector<std::string>{"BACKUP.DBD"}) << limit;
    }
    // Without an old file nothing is left behind either.
    EXPECT_EQ(save_with_size_limit(*image, dir / "NEW.DBD", 1000), SaveResult::write_failed);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"BACKUP.DBD"});
    // And with room enough the same save succeeds.
    EXPECT_EQ(save_with_size_limit(*image, file, 51'502), SaveResult::saved);
    EXPECT_EQ(testing::read_all(file).size(), 51'502u);
}

TEST(DatabaseFileLoad, HandMadeFileLandsAtTheImageOffsets) {
    testing::TempDir dir;
    testing::write_all(dir / "site.dbd", hand_made_file(kComment, 1));
    auto image = filled_image(0xEE);
    ASSERT_EQ(load_database_file(*image, dir / "site.dbd"), LoadResult::loaded);
    EXPECT_EQ(image->system_configuration(), 1);
    EXPECT_EQ(image->system_data_present(), 1);
    // The expected image starts from the same filler and receives only what a load should store.
    // Comparing every offset then finds data in the wrong place as well as bytes that should not
    // have been touched.
    auto expected = filled_image(0xEE);
    for (std::size_t row = 0; row < std::size(test::kFileLayout); ++row) {
        const auto& r = test::kFileLayout[row];
        for (std::size_t i = 0; i < r.length; ++i)
            expected->set_byte(r.image_offset + i, pattern(row, i));
    }
    expected->set_system_configuration(1);
    expected->set_system_data_present(1);
    for (std::size_t o = 0; o < SystemDataImage::kSize; ++o) {
        ASSERT_EQ(image->byte(o), expected->byte(o)) << "image offset 0x" << std::hex << o;
    }
}

TEST(DatabaseFileLoad, RoundTripKeepsBlocksAndConfigurationOnly) {
    testing::TempDir dir;
    auto source = std::make_unique<SystemDataImage>();
    for (std::size_t o = 0; o < SystemDataImage::kSize; ++o) {
        // Every byte of the image is filled, work variables included, so the zeros expected in the
        // loaded image show that those are not carried over.
        source->set_byte(o, static_cast<std::uint8_t>(o * 7 + 3));
    }
    // This has to come after the loop, which also overwrites the configuration word; a file with
    // anything but 0, 1 or 2 there would not load.
    source->set_system_configuration(2);
    ASSERT_EQ(save_database_file(*source, dir / "R.DBD", kComment), SaveResult::saved);
    auto loaded = std::make_unique<SystemDataImage>();
    ASSERT_EQ(load_database_file(*loaded, dir / "R.DBD"), LoadResult::loaded);
    for (const DataBlock& b : kDataBlocks) {
        EXPECT_TRUE(std::ranges::equal(loaded->block_bytes(b), source->block_bytes(b)))
            << "block 0x" << std::hex << int(b.id);
    }
    EXPECT_EQ(loaded->system_configuration(), 2);
    EXPECT_EQ(loaded->word(image_offset::page_modified), 0);
    EXPECT_EQ(loaded->progress_total(), 0u);
}

// The image holds nothing but 0xEE: untouched by a load that did not succeed.
bool untouched(const SystemDataImage& image) {
    for (const DataBlock& b : kDataBlocks)
        if (!std::ranges::all_of(image.block_bytes(b), [](auto v) { return v == 0xEE; }))
            return false;
    // system_data_present is left out because the callers give it a value of their own and check
    // it separately.
    return image.system_configuration() == 0xEEEE;
}

TEST(DatabaseFileLoad, FilesThatAreNotBackupsAreLoadErrorsAndChangeNothing) {
    const Bytes whole = hand_made_file(kComment, 1);
    auto with_configuration = [&](std::uint16_t c) {
        // Only the two configuration bytes differ from a file that loads, so they alone decide the
        // result.
        Bytes b = whole;
        b[30] = static_cast<unsigned char>(c & 0xFF);
        b[31] = static_cast<unsigned char>(c >> 8);
        return b;
    };
    struct Case {
        const char* what;
        Bytes file;
    };
    // The cases fail either by length, up to 51,501 bytes, or by configuration at full length; a
    // file of 0xFF bytes reads as configuration 0xFFFF.
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"the header only", Bytes(whole.begin(), whole.begin() + 32)},
        {"one byte short", Bytes(whole.begin(), whole.end() - 1)},
        {"all 0xFF", Bytes(whole.size(), 0xFF)},
        {"configuration 3", with_configuration(3)},
        {"configuration 0x2623", with_configuration(0x2623)},
    };
    testing::TempDir dir;
    for (const Case& c : cases) {
        testing::write_all(dir / "X.DBD", c.file);
        auto image = filled_image(0xEE);
        image->set_system_configuration(0xEEEE);
        // Starting from 0 shows a load that marks the data present before it has accepted the
        // file.
        image->set_system_data_present(0);
        EXPECT_EQ(load_database_file(*image, dir / "X.DBD"), LoadResult::not_a_backup) << c.what;
        EXPECT_TRUE(untouched(*image)) << c.what;
        EXPECT_EQ(image->system_data_present(), 0) << c.what;
    }
    // Each configuration the units can have loads, with or without bytes past the layout.
    for (std::uint16_t configuration : {0, 1, 2}) {
        Bytes file = with_configuration(configuration);
        if (configuration == 1) file.insert(file.end(), 100, 0x5A);
        testing::write_all(dir / "X.DBD", file);
        auto image = filled_image(0xEE);
        ASSERT_EQ(load_database_file(*image, dir / "X.DBD"), LoadResult::loaded);
        EXPECT_EQ(image->system_configuration(), configuration);
        EXPECT_EQ(image->system_data_present(), 1);
    }
    // The file is still the one from the last round of the loop, with configuration 2.
    EXPECT_EQ(read_database_configuration(dir / "X.DBD"), 2);
    // 31 bytes cut the configuration word in half: its low byte is there and its high byte is not,
    // so there is no value to return.
    testing::write_all(dir / "X.DBD", Bytes(whole.begin(), whole.begin() + 31));
    EXPECT_EQ(read_database_configuration(dir / "X.DBD"), std::nullopt);
}

TEST(DatabaseFileLoad, FailuresAndWhatTheyLeave) {
    testing::TempDir dir;
    // The contents are those of a good backup, so only the name can be the reason for refusing it.
    testing::write_all(dir / "LIST.DBA", hand_made_file(kComment, 1));
    std::filesystem::create_directory(dir / "FOLDER.DBD");
    std::filesystem::create_symlink("/proc/self/mem", dir / "BROKEN.DBD");  // reads fail (EIO)
    ASSERT_EQ(::mkfifo((dir / "PIPE.DBD").c_str(), 0600), 0);               // never waited for

    struct Case {
        std::string name;
        LoadResult result;
        std::uint16_t present_after;
    };
    const Case cases[] = {
        {"LIST.DBA", LoadResult::not_database_name, 1}, {"MISSING.DBD", LoadResult::open_failed, 1},
        {"FOLDER.DBD", LoadResult::open_failed, 1},     {"PIPE.DBD", LoadResult::open_failed, 1},
        {"BROKEN.DBD", LoadResult::read_failed, 1},
    };
    for (const Case& c : cases) {
        auto image = filled_image(0xEE);
        image->set_system_configuration(0xEEEE);
        // Here the data is marked present beforehand, and a failed load must not take that mark
        // away.
        image->set_system_data_present(1);
        EXPECT_EQ(load_database_file(*image, dir / c.name), c.result) << c.name;
        EXPECT_EQ(image->system_data_present(), c.present_after) << c.name;
        EXPECT_FALSE(succeeded(c.result));
        EXPECT_TRUE(untouched(*image)) << c.name;
    }
}

std::string comment_of(const std::filesystem::path& p) {
    std::array<char, 31> comment;
    // The filler makes a missing terminator visible; without one, the string built below would run
    // past the array.
    comment.fill('x');
    read_database_comment(p, comment);
    EXPECT_EQ(comment[30], '\0');
    return std::string(comment.data());
}

TEST(DatabaseComment, ForTheFileList) {
    testing::TempDir dir;
    testing::write_all(dir / "FULL.DBD", hand_made_file(kComment, 2));
    testing::write_all(dir / "EMPTY.DBD", {});
    // A file shorter than the comment field gives what it has, ended by NUL and not padded with
    // blanks.
    testing::write_all(dir / "TEN.dbd", Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
    // For this extension the text shown is fixed and comes from the name alone: neither these
    // bytes nor a missing file changes it.
    testing::write_all(dir / "LIST.DBA", Bytes(100, 'z'));
    struct Case {
        std::string name, comment;
    };
    const Case cases[] = {
        {"FULL.DBD", kComment},
        {"EMPTY.DBD", ""},
        {"TEN.dbd", "0123456789"},
        {"MISSING.DBD", ""},
        {"LIST.DBA", "ASCII CONVERTED FILE"},
        {"MISSING.DBA", "ASCII CONVERTED FILE"},
    };
    for (const Case& c : cases) EXPECT_EQ(comment_of(dir / c.name), c.comment) << c.name;
}

TEST(DatabaseExtension, IgnoresLetterCase) {
    // The four characters count wherever they stand in the path, so a directory named .Dbd or a
    // longer ending such as .DBDX matches too.
    for (const char* p : {"A:\\SITE.DBD", "site.dbd", "x/.Dbd/y", "SITE.DBDX"}) {
        EXPECT_TRUE(has_database_extension(p)) << p;
    }
    // The dot and the three letters must stand together: "DBD" lacks the dot, and a blank splits
    // the last one.
    for (const char* p : {"SITE.DBA", "", ".DB", "DBD", "SITE.D BD"}) {
        EXPECT_FALSE(has_database_extension(p)) << p;
    }
}

}  // namespace
}  // namespace e7700
