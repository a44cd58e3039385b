#pragma once
// Counts the syncs (fsync, fdatasync) of the program it is linked into: SyncTally.cpp puts
// itself between the program and the C library, so every sync passes it on its way.

namespace cardorin {

long SyncsOfTheProcess();
long SyncsOnThisThread();

}  // namespace cardorin
