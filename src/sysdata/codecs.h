// Every conversion between stored values and screen texts, in one include.
#pragma once

#include "sysdata/bit_fields.h"
#include "sysdata/bit_sets.h"
#include "sysdata/destinations.h"
#include "sysdata/dial_pool.h"
#include "sysdata/digits.h"
#include "sysdata/ext_numbers.h"
#include "sysdata/flexible_keys.h"
#include "sysdata/ring_codes.h"
#include "sysdata/swapped_pairs.h"
#include "sysdata/text_routines.h"
#include "sysdata/time_of_day.h"
#include "sysdata/toll_codes.h"
#include "sysdata/trunk_codes.h"
