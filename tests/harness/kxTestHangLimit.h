// How long a test waits for a child to end, or for work of another thread or process to finish,
// before it calls that a hang. On a disk flooded with writes and syncs a dying process was seen to
// spend up to 2.8 s asleep in the kernel (unlink, rename, folder reads); the limit is over ten
// times that, with room for the sanitizers' slower builds. Every wait against it ends as soon as
// what it waits for happens, so a run on an idle machine is no slower for it.
#pragma once

#include <chrono>

inline constexpr std::chrono::seconds kxTestHangLimit{60};
