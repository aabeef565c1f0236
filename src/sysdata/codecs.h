// SPDX-License-Identifier: MIT
// Every conversion between stored values and screen texts, in one include.
#pragma once

#include "sysdata/aux_port_codes.h"
#include "sysdata/bit_fields.h"
#include "sysdata/bit_sets.h"
#include "sysdata/caller_id.h"
#include "sysdata/destinations.h"
#include "sysdata/dial_pool.h"
#include "sysdata/digits.h"
#include "sysdata/ext_numbers.h"
#include "sysdata/flexible_keys.h"
#include "sysdata/floating_numbers.h"
#include "sysdata/ring_codes.h"
#include "sysdata/swapped_pairs.h"
#include "sysdata/text_routines.h"
#include "sysdata/time_of_day.h"
#include "sysdata/toll_codes.h"
#include "sysdata/trunk_codes.h"
