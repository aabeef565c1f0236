// SPDX-License-Identifier: MIT
// The PBX's diagnostic mode, entered with "DAG" from the text commands: it stops working as a
// telephone system and answers one-line commands about its cards, "OK" with hexadecimal
// values or "ER", until "SA" returns it to normal working.
//
//   F6          "OK u": the unit under test (0 master, 1 slave); the home unit at first
//   F5 n        the other unit goes under test ("ER" when it is not installed)
//   A0 s        slot s (0-5) "OK i,c": i 1 when a card is in it, c 1 for a CO card
//   D1 R1 N1    DISA, RMT, SIC slot "OK 1" installed, "OK 0" not; H4 the DPH slot, inverted
//   I1 s,p      "OK 1" when the CO card in slot s has caller ID unit p + 1
//   M1 s,k  M3 s,k  M4 s           DTMF receivers, digital ports, data ports of an EXT card
//   M5 s  M6 s                     path; current, flash, pulse, DTMF, bell of a CO card
//   M7  M8  M9  MC  MB             DISA, RMT, DPH, conference trunks, SIC channels
//   I2 s,p                         the loop back of caller ID unit p + 1
//   MD s,p  ME s,p                 the telephone on port p + 1 of an EXT card (two models)
//   SA          "OK"; the PBX works again and drops the line
// A set bit in a value is a failing circuit. Anything else, a card that is not there, or a
// sub-index that does not fit the card is answered "ER".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/card_installation.h"
#include "sim/settings.h"

namespace e7700::sim {

inline constexpr std::string_view kDiagnosticStart = "DIAG Mode Start";

class DiagnosticMode {
  public:
    // The line is on the home unit: the master, or the slave where there is no master.
    DiagnosticMode(const CardInstallation& cards, Units units, bool through_modem);

    // The reply to "DAG": through the modem it names the circuit that carries the call.
    std::string start_reply() const;

    struct Answer {
        std::string reply;
        bool end = false;  // "SA": the mode is over and the line is to be dropped
    };
    // `command` is upper case without trailing blanks.
    Answer answer(std::string_view command);

    int unit_under_test() const { return selected_; }

  private:
    std::string card_test(std::string_view name, const std::vector<int>& args) const;
    std::string ext_test(std::string_view name, const std::vector<int>& args) const;
    std::string co_test(std::string_view name, const std::vector<int>& args) const;
    std::string option_test(std::string_view name) const;
    std::string phone_test(std::string_view name, const std::vector<int>& args) const;
    std::string scan(std::string_view name, const std::vector<int>& args) const;
    const UnitCards& unit() const { return cards_.units[static_cast<std::size_t>(selected_)]; }
    bool installed(int unit) const;

    const CardInstallation& cards_;
    Units units_;
    bool through_modem_;
    int home_;
    int selected_;
};

}  // namespace e7700::sim
