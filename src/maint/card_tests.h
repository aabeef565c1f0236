// SPDX-License-Identifier: MIT
// The eight card tests of the Test Menu. Each paints "OK", "NG" and "--" marks, one per
// circuit, from the hexadecimal values of the PBX's replies onto its screen; a card that the
// configuration scan did not find gives "Card not installed" and nothing is sent.
#pragma once

#include "maint/detail/test_session.h"

namespace e7700 {

// Runs Test Menu item 1-8 until F8 (another number does nothing).
void run_card_test(TestSession& session, int item);

// One card (1-2 or 1-4) of the items that ask for a card number, and the tests of one card.
void test_dtmf_card(TestSession& session, int card);
void test_ext_card(TestSession& session, int card);
void test_co_card(TestSession& session, int card);
void test_caller_id_card(TestSession& session, int card);
void test_pt_card(TestSession& session, int card);
void test_disa(TestSession& session);
void test_dph(TestSession& session);
void test_rmt(TestSession& session);
void test_conf(TestSession& session);
void test_sic(TestSession& session);

}  // namespace e7700
