// SPDX-License-Identifier: MIT
// The rows of the station screens: eight jacks a page, the DPT row of each jack above its XDP
// row, so that row r of page p is port index p x 16 + r (unit x 64 + jack x 2 + port).
#pragma once

#include <algorithm>
#include <cstddef>

#include "forms/tables/station_pages.h"
#include "screens/field_names.h"
#include "sysdata/units.h"

namespace e7700::station_rows {

inline constexpr int kJackCount = 64;  // 1-32 master, 33-64 slave
inline constexpr std::size_t kPortsPerUnit = 64;

constexpr std::size_t port_of_row(int page, int row) {
    return static_cast<std::size_t>(page * station_layout::lines + row);
}
// The jack (1-64) a row of a page belongs to.
constexpr int jack_of_row(int page, int row) {
    return page * station_layout::jacks_per_page + row / station_layout::rows_per_jack + 1;
}
constexpr bool is_xdp_row(int row) {
    return row % station_layout::rows_per_jack == 1;
}
// Port index of a jack (1-64) and its port (0 DPT, 1 XDP).
constexpr std::size_t port_of_jack(int jack, int port) {
    return static_cast<std::size_t>((jack - 1) * station_layout::rows_per_jack + port);
}
// The unit whose half of the dial-number pool serves a port.
constexpr Unit unit_of_port(std::size_t port) {
    return port < kPortsPerUnit ? Unit::master : Unit::slave;
}

// The object of a page's first row, by the jack label beside it ("01-1"); each row is the
// next port, each page the next 16.
inline constexpr NamePart kFirstRowPort =
    name::numbered("jack", 0, NameNumber::port, station_layout::lines);

// Calls copy(port, target) for both ports of every jack from first to last (as typed, kept
// within 1-64): the source DPT to each DPT, the source XDP to each XDP. A range that holds the
// source copies it onto itself.
template <typename Copy>
void for_each_target_port(int first, int last, Copy copy) {
    for (int jack = std::max(first, 1); jack <= std::min(last, kJackCount); ++jack)
        for (int port = 0; port < station_layout::rows_per_jack; ++port)
            copy(port, port_of_jack(jack, port));
}

}  // namespace e7700::station_rows
