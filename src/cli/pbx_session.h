// SPDX-License-Identifier: MIT
// One connection to the PBX without the screens: the tool's link layer on a console nobody
// sees. The layers report as they do in the tool, on the console's message row, which the
// Reporter reads at every present; the progress of a whole transfer is drawn whenever the link
// waits on the line. A stop request reaches the layers as F8.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "cli/line_options.h"
#include "cli/reporter.h"
#include "cli/stop_request.h"
#include "console/console.h"
#include "link/connection.h"
#include "link/link.h"
#include "platform/clock.h"
#include "platform/headless_terminal.h"
#include "sysdata/block_table.h"
#include "sysdata/image.h"

namespace e7700::ctl {

class PbxSession {
  public:
    // The trace goes to `trace_file`, else where E7700_TRACE says, else nowhere.
    PbxSession(const ConnectPlan& plan, Reporter& reporter,
               const std::optional<std::filesystem::path>& trace_file);
    // Logs out when still connected.
    ~PbxSession();
    PbxSession(const PbxSession&) = delete;
    PbxSession& operator=(const PbxSession&) = delete;

    // Opens the line, dials when the plan says so, and logs in.
    ConnectResult connect(std::string_view password);
    // The whole system data into the image (system_data_present set when complete); false when
    // the read failed, the line was lost or a stop was requested.
    bool read_system_data(SystemDataImage& image);
    // The whole image into the PBX, then the written-data notice; false as for the read.
    bool write_system_data(SystemDataImage& image);
    // A screen's blocks from the PBX into the image, as its entry in INTERACTIVE mode reads
    // its load list; false as for the whole read.
    bool read_screen_blocks(SystemDataImage& image, std::span<const BlockId> ids);
    // A screen's blocks from the image into the PBX, as its save writes its save list, then
    // the written-data notice when `notice`; false as for the whole read.
    bool write_screen_blocks(SystemDataImage& image, std::span<const BlockId> ids, bool notice);
    // Logs out and releases the line; false when the PBX did not answer the logout (the line
    // is released all the same).
    bool release();

    // True when the line was found dead during an operation.
    bool line_lost() const { return line_lost_; }
    // Why the connection failed as the port, the modem or the PBX told it, or empty.
    const std::string& failure() const { return link_.failure(); }

  private:
    void on_present(const CellGrid& cells);
    // The progress of a whole transfer, while one runs.
    void show_progress();

    ConnectPlan plan_;
    Reporter& reporter_;
    LineHeld line_held_;
    StopKeys stop_keys_;
    RealClock clock_;
    HeadlessTerminal terminal_;
    Console console_;
    ComPorts ports_;
    Link link_;
    SystemDataImage* transfer_image_ = nullptr;  // while a whole transfer runs
    std::string_view transfer_label_;
    bool line_lost_ = false;
};

}  // namespace e7700::ctl
