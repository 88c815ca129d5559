// The signals that would end the program past its orderly shut-down, turned into ways it
// ends in order.
#pragma once

namespace Quor::Platform::Host {

// SIGHUP (the terminal went away) then does what SIGTERM does; SDL makes that a quit, so
// the game ends in order and saves. Called once SDL has set its handlers; a SIGHUP that was
// ignored at start (nohup) stays ignored.
void endOnHangUpAsOnTerminate();

// A write past the file size limit then fails with EFBIG, as one on a full disk does, and is
// reported as such, instead of SIGXFSZ killing the program in the middle of a save.
void ignoreFileSizeSignal();

} // namespace Quor::Platform::Host
