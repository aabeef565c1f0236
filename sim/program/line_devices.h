// SPDX-License-Identifier: MIT
// The ends of the simulated line in the operating system: a TCP listener, a pseudo-terminal,
// a serial device. Each open function gives a file descriptor (non-blocking) or -1 with the
// reason in `error`.
#pragma once

#include <termios.h>
#include <optional>
#include <string>

#include "sim/program/options.h"

namespace e7700::sim {

// Listens on host:port (port 0: a free one); `bound_port` is the port served.
int open_tcp_listener(const std::string& host, unsigned port, unsigned& bound_port,
                      std::string& error);

// A new pseudo-terminal in raw mode; `slave_path` is the device the client opens.
int open_pty(std::string& slave_path, std::string& error);

// A serial device with the line parameters, raw, DTR and RTS raised. The settings it had are
// kept in `original` so that close_serial_device can put them back.
int open_serial_device(const std::string& path, const SerialParameters& params, termios& original,
                       std::string& error);
void close_serial_device(int fd, const termios& original);
// Drops or raises DTR (the PBX's "line up" signal to a null-modem cable).
void set_dtr(int fd, bool on);

}  // namespace e7700::sim
