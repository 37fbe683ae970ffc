// Reshaping a queued callback item into the value TkWait hands to REXX.
#pragma once

#include <cstddef>
#include <string_view>

// Items up to this length are reshaped in the command buffer.
constexpr std::size_t kItemInCommandBuffer = 10242;

// The wait with a timeout: the command, followed by the milliseconds; and the
// status (TKRC) of a wait in which nothing came, which no queued item gives.
constexpr const char *kTimedWaitCommand = "dolvan::TimedWait";
constexpr long kNothingCame = 1;

// The item's first word stands alone and the rest, after the first run of
// blanks, becomes one REXX string literal: `select 12 14` gives
// `select "12 14"`, a double quote inside the rest is doubled, and line ends
// (which no literal may hold) are spliced in as abutted hex strings:
// `note a<LF>b` gives `note "a"'0A'x"b"`; NULs too, joined with ||, as
// Regina drops them from abutted literals: `"a"||'00'x||"b"`.  An item
// without a blank, or with nothing but blanks after the first, is unchanged.
// Returns the value's length; writes the value and a terminator to out when
// out is given (room for the length plus one).
std::size_t ReshapeQueueItem(std::string_view item, char *out);
