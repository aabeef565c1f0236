// SPDX-License-Identifier: MIT
// The state of one run of the tool: everything the subsystems share, created by main (or by a
// test) and handed down by reference.
#pragma once

#include <array>
#include <memory>

#include "console/console.h"
#include "files/disk_file_management.h"
#include "forms/form_state.h"
#include "link/connect_screens.h"
#include "link/link.h"
#include "maint/engineering_state.h"
#include "platform/serial_com_ports.h"
#include "screens/registry.h"
#include "sysdata/image.h"

namespace e7700 {

// The text scratch area of the menus, allocated once at start. The PBX link's command and
// response buffers are part of the Link.
struct WorkBuffers {
    std::unique_ptr<std::array<char, 256>> text_scratch;

    // False when it could not be had.
    bool allocate();
};

struct Tool {
    // COM1/COM2 come from the ports given (tests put loopback ends there).
    Tool(TerminalBackend& terminal, Clock& clock, std::filesystem::path work_dir = ".",
         ComPorts com_ports = ComPorts(), Trace trace = Trace())
        : console(terminal, clock, std::move(work_dir)),
          ports(std::move(com_ports)),
          link(console, ports, std::move(trace)) {
        disk_files.listing = screen_listing();
    }

    Console console;
    ComPorts ports;
    Link link;
    FormState forms;
    SystemDataImage image;
    DiskFiles disk_files;        // the directory text of Disk File Management, kept between visits
    ConnectForms connect_forms;  // the connect forms' values of this run
    EngineeringState engineering;  // the engineering tools' addresses and units of this run
    WorkBuffers buffers;
    LinkState interactive_mode = LinkState::off_line;  // BATCH, or the link INTERACTIVE uses
    bool use_mda = false;
    int previous_video_mode = 0;
};

}  // namespace e7700
