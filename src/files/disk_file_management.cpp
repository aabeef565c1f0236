// SPDX-License-Identifier: MIT
#include "files/disk_file_management.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/messages.h"
#include "files/database_file.h"
#include "files/detail/file_list.h"
#include "files/listing_progress.h"
#include "forms/dialogs.h"
#include "forms/draw_screen.h"
#include "forms/field_editors.h"
#include "forms/help.h"
#include "forms/tables/disk_files.h"
#include "platform/private_files.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;
using detail::FileListEntry;

// Runs the screen as two alternating states, typing a directory and browsing its list, where each
// state returns the step to take next until one asks to leave. Directory entry comes first because
// it sets the working directory that listing, saving and converting all resolve against. Loading
// and deleting instead use the directory the shown list was read from. Commands that may change
// the directory lead back to reading it, so the list is rebuilt from disk.
constexpr std::string_view kListPrompt = "Select the file , and hit FUNCTION key";
constexpr std::string_view kDatabaseExtension = ".DBD";
constexpr std::string_view kListingExtension = ".DBA";
constexpr int kHelpItem = 1;
constexpr int kPromptRow = 24;

enum class Step { directory_entry, read_directory, leave };
// Cancelling a question leaves the whole screen, while answering no counts as done and stays on
// it.
enum class Answer { done, leave_screen };

class Session {
  public:
    // Holds references only, so all four objects must outlive the session. What should survive to
    // the next visit has to be put in files_.
    Session(Console& console, FormState& forms, SystemDataImage& image, DiskFiles& files)
        : console_(console), forms_(forms), image_(image), files_(files) {}

    Step enter_directory();
    Step show_list();

  private:
    Screen& screen() { return console_.screen; }
    std::span<char> directory_cell() { return files_.directory[kDirectoryField]; }
    void draw() { draw_screen(console_, forms_, disk_files_screen, files_.directory.buffer()); }
    // The Linux path of working directory + name; nothing when its drive is missing.
    std::optional<fs::path> resolve(std::string_view name) const;
    bool drive_present() const;
    bool system_data_in_memory() const { return image_.system_data_present() == 1; }
    // Shows a "Now ..." message at once: the file work that follows may take a while.
    void announce(const OperationMessage& message) {
        show_op_message(console_, message);
        console_.present();
    }

    void store_directory_text();
    void draw_page();
    void highlight(int row, bool on);
    // The row is a screen row and is not checked: it must lie between first_row and the last
    // filled row of the current page.
    const FileListEntry& entry_at(int row) const {
        return list_[first_ + static_cast<std::size_t>(row - disk_list::first_row)];
    }
    // The last page may be short: were rows 10, then 23 entries with first_ at 20 would give 3.
    // first_ must not exceed the list size, or the unsigned subtraction would wrap.
    int entries_on_page() const {
        return static_cast<int>(std::min<std::size_t>(disk_list::rows, list_.size() - first_));
    }

    void save_command();
    void ascii_command();
    Answer load_command(const FileListEntry& entry);
    Answer delete_command(const FileListEntry& entry);

    Console& console_;
    FormState& forms_;
    SystemDataImage& image_;
    DiskFiles& files_;
    std::string working_dir_;  // DOS form, ends in a backslash
    fs::path list_dir_;        // the directory the list was read from
    std::vector<FileListEntry> list_;
    std::size_t first_ = 0;  // index of the page's first entry
};

// The name is joined while still in DOS form, so drive and separators are translated in one place.
// An empty name gives the working directory itself.
std::optional<fs::path> Session::resolve(std::string_view name) const {
    return detail::resolve_dos_path(working_dir_ + std::string(name), console_.work_dir,
                                    files_.environment);
}

bool Session::drive_present() const {
    return detail::drive_directory(detail::drive_of(working_dir_), console_.work_dir,
                                   files_.environment)
        .has_value();
}

Step Session::enter_directory() {
    draw();
    const KeyCode key =
        edit_direct(console_, forms_, directory_cell(), disk_files_screen, kDirectoryField, true);
    // Set before the key is looked at, because the drive check, both commands and the later
    // listing read it.
    working_dir_ = detail::working_directory(cell_text(directory_cell()));
    if (key == KEY_F8) return Step::leave;
    // Other keys skip this drive check and go on to show_list, where a missing drive leaves the
    // list empty and is reported as file not found.
    if (key == KEY_ENTER || key == KEY_F2 || key == KEY_F7) {
        if (!drive_present()) {
            show_error(console_, ErrorCode::no_support_drive);
            return Step::directory_entry;
        }
        // Both commands fall through to reading the directory, so a file just written appears in
        // the list. That also happens when the dialog was not accepted.
        if (key == KEY_F2) ascii_command();
        if (key == KEY_F7) save_command();
    }
    return Step::read_directory;
}

// The working directory string becomes the directory text, blank-padded to the field.
void Session::store_directory_text() {
    // resize pads a short directory with blanks and cuts one longer than the field.
    std::string text = working_dir_;
    text.resize(kDirectoryWidth, ' ');
    set_cell_text(directory_cell(), text);
}

void Session::draw_page() {
    // All rows are blanked first, or a short last page would still show entries of the page before
    // it.
    for (int row = disk_list::first_row; row <= disk_list::last_row; ++row)
        screen().fill_span(attr::normal, disk_list::first_column, row, disk_list::last_column);
    for (int i = 0; i < entries_on_page(); ++i) {
        const int row = disk_list::first_row + i;
        const FileListEntry& entry = entry_at(row);
        screen().put_text(detail::list_name(entry.name), attr::normal, disk_list::name_column, row);
        // Built from the pointer alone, the view ends at the first NUL instead of taking in the
        // whole array, so the comment must be terminated.
        screen().put_text(std::string_view(entry.comment.data()), attr::normal,
                          disk_list::comment_column, row);
        screen().put_text(detail::date_text(entry.date), attr::normal, disk_list::date_column, row);
    }
}

void Session::highlight(int row, bool on) {
    screen().set_attr_span(on ? attr::reverse : attr::normal, disk_list::first_column, row,
                           disk_list::last_column);
}

Step Session::show_list() {
    draw();
    const std::optional<fs::path> dir = resolve("");
    // Cleared before the drive is tested, so that a missing drive cannot leave the previous
    // directory's entries on show.
    list_.clear();
    if (dir) {
        // Remembered so that load and delete reach the files actually listed.
        list_dir_ = *dir;
        list_ = detail::read_file_list(list_dir_, detail::kFileListCapacity);
    }
    if (list_.empty()) {
        show_error(console_, ErrorCode::file_not_found);
        return Step::directory_entry;
    }
    first_ = 0;
    // page counts from 1 and moves together with first_, which stays at (page - 1) * rows.
    // Changing one without the other breaks both paging tests.
    int page = 1;
    int row = disk_list::first_row;
    draw_page();
    for (;;) {
        // The prompt and highlight are put back on each pass, since the branches below switch the
        // highlight off and may run dialogs or messages.
        screen().clear_row(kPromptRow);
        screen().put_text(kListPrompt, attr::normal, 1, kPromptRow);
        highlight(row, true);
        screen().cursor_visible(false);  // the highlight is the list's cursor
        const KeyCode key = read_key(console_);
        // Worked out again for each key, because paging can change how many rows are filled.
        const int last_row = disk_list::first_row + entries_on_page() - 1;
        switch (key) {
            case KEY_UP:
                highlight(row, false);
                // Up and down wrap within the page and do not turn it; paging has its own keys.
                row = row == disk_list::first_row ? last_row : row - 1;
                break;
            case KEY_DOWN:
                highlight(row, false);
                row = row >= last_row ? disk_list::first_row : row + 1;
                break;
            case KEY_F5:
            case KEY_PGUP:
                highlight(row, false);
                if (page > 1) {
                    --page;
                    first_ -= disk_list::rows;
                    row = disk_list::first_row;
                    draw_page();
                } else {
                    beep(console_);
                }
                break;
            case KEY_F6:
            case KEY_PGDN:
                highlight(row, false);
                // True while entries remain beyond this page. Were rows 10, page 2 of 20 entries
                // would beep, since 20 < 20 is false, while a 21st entry would open page 3.
                if (static_cast<std::size_t>(page) * disk_list::rows < list_.size()) {
                    ++page;
                    first_ += disk_list::rows;
                    row = disk_list::first_row;
                    draw_page();
                } else {
                    beep(console_);
                }
                break;
            case KEY_F1: {
                // Loading changes the image and not the directory, so the list, page and row stay
                // as they are.
                const Answer answer = load_command(entry_at(row));
                highlight(row, false);
                if (answer == Answer::leave_screen) return Step::leave;
                break;
            }
            case KEY_F2:
                highlight(row, false);
                ascii_command();
                // Reading again starts a new show_list, so the selection returns to the first row
                // of the first page.
                return Step::read_directory;
            case KEY_F3: {
                const Answer answer = delete_command(entry_at(row));
                highlight(row, false);
                if (answer == Answer::leave_screen) return Step::leave;
                // The directory is read again even after a no or a failed delete. The entry
                // reference must not be used past this point, because the list is then replaced.
                return Step::read_directory;
            }
            case KEY_F4:
                highlight(row, false);
                show_help(console_, forms_, screen_number::disk_files, kHelpItem);
                break;
            case KEY_F7:
                highlight(row, false);
                save_command();
                return Step::read_directory;
            case KEY_F8:
                highlight(row, false);
                // Writes the directory in its worked-out form into files_, which outlives the
                // session, so the next visit starts from it. Leaving from the directory field
                // keeps the text as edited there.
                store_directory_text();
                return Step::leave;
            default:
                highlight(row, false);
                beep(console_);
                break;
        }
    }
}

Answer Session::load_command(const FileListEntry& entry) {
    // With no system data in memory there is nothing to lose, so the question is skipped.
    if (system_data_in_memory()) {
        const int answer = ask_yes_no_cancel(console_, question::clear_old_data);
        if (answer == kCancelled) return Answer::leave_screen;
        if (answer == kNo) return Answer::done;
    }
    announce(op_message::loading);
    if (succeeded(load_database_file(image_, list_dir_ / entry.name)))
        show_confirmation(console_, op_message::loading_done);
    else
        show_error(console_, ErrorCode::load_error);
    return Answer::done;
}

Answer Session::delete_command(const FileListEntry& entry) {
    const int answer = ask_yes_no_cancel(console_, question::are_you_sure);
    // Anything but yes or cancel falls through to done without touching the file.
    if (answer == kCancelled) return Answer::leave_screen;
    // unlink never removes a directory, as a DOS delete never did.
    if (answer == kYes && ::unlink((list_dir_ / entry.name).c_str()) != 0) beep(console_);
    return Answer::done;
}

// Reached from both states and independent of the highlighted entry: the name comes from the
// dialog and the place from working_dir_.
void Session::save_command() {
    if (!system_data_in_memory()) {
        show_error(console_, ErrorCode::no_database);
        return;
    }
    std::string name, comment;
    if (ask_file_and_comment(console_, forms_, name, comment) != kDialogAccepted) return;
    announce(op_message::saving);
    // Blanks are taken out of the typed name before the extension is attached, so none end up
    // between the two.
    const std::optional<fs::path> path =
        resolve(detail::without_blanks(name) + std::string(kDatabaseExtension));
    // The path is tested first because it is empty when the drive is missing. That case and a
    // failed write give the same error.
    if (path && save_database_file(image_, *path, comment) == SaveResult::saved)
        show_confirmation(console_, op_message::saving_done);
    else
        show_error(console_, ErrorCode::save_error);
}

void Session::ascii_command() {
    if (!system_data_in_memory()) {
        show_error(console_, ErrorCode::no_database);
        return;
    }
    std::string name;
    // Starts at 25, the shortest valid page; write_ascii_listing refuses a length outside 25 to 99
    // and writes nothing.
    int page_length = kShortestListingPage;
    if (ask_file_and_page_length(console_, forms_, name, page_length) != kDialogAccepted) return;
    announce(op_message::converting);
    const std::optional<fs::path> path =
        resolve(detail::without_blanks(name) + std::string(kListingExtension));
    bool written = false;
    if (path) {
        // The listing is only ever appended to: an old one goes first, and the new one
        // (its owner's alone when new) takes its permissions.
        const auto kept = kept_permissions(*path);
        ::unlink(path->c_str());
        // The bar starts timing when it is constructed, so it must be made after the dialog.
        // Otherwise the user's typing would count towards the delay before it is shown.
        ListingProgressBar progress(console_);
        written = write_ascii_listing({*path, page_length, &progress}, image_, files_.listing);
        // Done even when the listing failed, since the pages written so far stay in the file. It
        // has to follow the writing, because the old file was unlinked and the new one is created
        // with its own mode.
        if (kept) ::chmod(path->c_str(), *kept);
    }
    // A listing that stopped early is reported, not announced as complete.
    if (written)
        show_confirmation(console_, op_message::converting_done);
    else
        show_error(console_, ErrorCode::save_error);
}

}  // namespace

DiskFiles::DiskFiles() : directory(disk_files_screen) {}

void disk_file_management(Console& console, FormState& forms, SystemDataImage& image,
                          DiskFiles& files) {
    // Each visit gets a new session, so list, page and working directory start afresh and only
    // what files holds is carried over.
    Session session(console, forms, image, files);
    Step step = Step::directory_entry;
    while (step != Step::leave)
        step = step == Step::directory_entry ? session.enter_directory() : session.show_list();
}

}  // namespace e7700
