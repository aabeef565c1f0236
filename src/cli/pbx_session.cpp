// SPDX-License-Identifier: MIT
#include "cli/pbx_session.h"

#include "cli/observed_port.h"
#include "cli/stop_request.h"
#include "link/block_transfer.h"
#include "link/data_ops.h"
#include "link/line.h"
#include "link/link_lost.h"
#include "platform/cp437.h"

namespace e7700::ctl {
namespace {

// Runs one PBX connection through the link layer on a console nobody sees: connecting, moving
// blocks in either direction, logging out. Presents and waits on the line call back into the
// session, which hands the message row and the progress to the Reporter. The four transfers turn a
// LinkLost into a false result and the line_lost_ flag. connect comes before the transfers, and
// release, which the destructor runs too, ends the connection.
constexpr int kPort = 0;  // the line is the session's only port

// A whole transfer; a line found dead (LinkLost) ends it as a failure.
template <typename Step>
bool guarded(bool& lost, Step step) {
    try {
        return step();
    } catch (const LinkLost&) {
        // Set but not cleared by a later operation that succeeds, so line_lost() speaks for the
        // whole life of the session.
        lost = true;
        return false;
    }
}

Trace trace_for(const std::optional<std::filesystem::path>& file, const Clock& clock) {
    return file ? Trace::to_file(*file, clock)
                : Trace::from_environment(process_environment(), clock);
}

}  // namespace

// Members are built in the header's order, not this list's: clock_ stands before terminal_,
// terminal_ before console_, and console_ and ports_ before link_, because each is handed to a
// later one. The callbacks keep `this`, so a session must stay where it was built.
PbxSession::PbxSession(const ConnectPlan& plan, Reporter& reporter,
                       const std::optional<std::filesystem::path>& trace_file)
    : plan_(plan),
      reporter_(reporter),
      terminal_(
          clock_, [this](const CellGrid& cells) { on_present(cells); },
          [this] { return stop_keys_.next(); }),
      console_(terminal_, clock_),
      link_(console_, ports_, trace_for(trace_file, clock_)) {
    link_.on_warning = [this](std::string_view text) {
        reporter_.error("warning: " + std::string(text));
    };
    // When no port can be made, nothing is attached and the constructor itself reports nothing.
    if (auto port = make_port_for_address(clock_, plan_.address, plan_.connect_timeout))
        ports_.attach(kPort, std::make_unique<ObservedPort>(clock_, std::move(port),
                                                            [this] { show_progress(); }));
}

PbxSession::~PbxSession() {
    // The logout runs in the destructor's body, while the link, the ports and the console still
    // exist.
    release();
}

void PbxSession::on_present(const CellGrid& cells) {
    reporter_.screen(cells);
    show_progress();
}

void PbxSession::show_progress() {
    // Null between whole transfers and during the screen block transfers, so waits on the line
    // then draw nothing from here.
    if (transfer_image_ != nullptr)
        reporter_.progress(transfer_label_, transfer_image_->progress_done(),
                           transfer_image_->progress_total());
}

ConnectResult PbxSession::connect(std::string_view password) {
    const ConnectResult result =
        plan_.modem ? connect_modem(link_, kPort, plan_.call.line, plan_.call.call(), plan_.call.nl,
                                    password)
                    : connect_direct(link_, kPort, plan_.serial.line, plan_.serial.nl, password);
    // Recorded only after a successful login; release picks the modem or the direct logout from
    // the link's state.
    if (result == ConnectResult::connected) {
        const LinkState state = plan_.modem ? LinkState::modem : LinkState::rs232c;
        link_.record_connection(state, kPort, plan_.nl(), plan_.line().baud, plan_.modem);
        reporter_.note("connected to " + cp437_text(link_.active.pbx_id));
    }
    return result;
}

bool PbxSession::read_system_data(SystemDataImage& image) {
    transfer_image_ = &image;
    transfer_label_ = "Reading system data";
    const bool read =
        guarded(line_lost_, [&] { return read_all_blocks(link_, image) == TransferResult::done; });
    // Cleared before the bar is taken off, so that no later wait draws it again and no pointer to
    // the caller's image stays behind.
    transfer_image_ = nullptr;
    reporter_.end_progress();
    // A read that ran to its end after a stop request still counts as incomplete. Failure writes
    // 0, so a mark left from earlier data cannot vouch for a half-filled image.
    image.set_system_data_present(read && !stop_requested() ? 1 : 0);
    return image.system_data_present() == 1;
}

bool PbxSession::write_system_data(SystemDataImage& image) {
    transfer_image_ = &image;
    transfer_label_ = "Writing system data";
    const bool written = guarded(line_lost_, [&] {
        // The notice goes out only after all blocks are written, and its failure fails the whole
        // write.
        return write_all_blocks(link_, image) == TransferResult::done &&
               send_written_notice(link_) == SendResult::sent;
    });
    transfer_image_ = nullptr;
    reporter_.end_progress();
    return written;
}

bool PbxSession::read_screen_blocks(SystemDataImage& image, std::span<const BlockId> ids) {
    const bool read = guarded(line_lost_, [&] {
        // Without the qualifier the name would find this member function instead of the link
        // layer's.
        return e7700::read_screen_blocks(link_, image, ids) == TransferResult::done;
    });
    reporter_.end_progress();
    return read && !stop_requested();
}

bool PbxSession::write_screen_blocks(SystemDataImage& image, std::span<const BlockId> ids,
                                     bool notice) {
    const bool written = guarded(line_lost_, [&] {
        return e7700::write_screen_blocks(link_, image, ids) == TransferResult::done &&
               (!notice || send_written_notice(link_) == SendResult::sent);
    });
    reporter_.end_progress();
    return written;
}

bool PbxSession::release() {
    const LinkState state = link_.state();
    if (state == LinkState::off_line) return true;
    const NlMode nl = link_.active.nl_mode;
    bool logged_out = false;
    try {
        // The two logouts report success differently: 1 from release_modem, 0 from release_direct.
        if (state == LinkState::modem) {
            logged_out = release_modem(link_, kPort, nl) == 1;
        } else {
            logged_out = release_direct(link_, kPort, nl) == 0;
            if (!logged_out) close_line(link_, kPort);  // the program ends: nothing keeps it
        }
    } catch (const LinkLost&) {
        line_lost_ = true;
    }
    // Reached after an unanswered logout and after a LinkLost too, so the console goes off line in
    // either case.
    console_.link_state = LinkState::off_line;
    return logged_out;
}

}  // namespace e7700::ctl
