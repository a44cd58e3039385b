#pragma once
// The daily bonus: when it is next due ("BonusTime", half an hour after the first start, four
// hours after each collection) and the time the run started, from which the table's timer first
// counts down.
#include <cstdint>

#include "Wallet.h"
#include "cardorin/DateTime.h"

namespace cardorin {

class DailyBonus {
 public:
  // Reads the stored deadline at the start of the run.
  void Load(DateTime now);
  // Writes the deadline back, so a first start's deadline stays.
  void Store() const;

  DateTime due() const { return due_; }
  bool Ready(DateTime now) const { return due_ <= now; }
  // What the table's timer shows first: the span from the run's start to the deadline.
  int64_t TicksLeftAtStart() const { return due_.ticks - startTicks_; }

  // Collected at `now`: due again four hours later. The keys store the new deadline with the
  // coins it came with.
  Wallet::Keys Collect(DateTime now);

 private:
  DateTime due_;
  int64_t startTicks_ = 0;
};

}  // namespace cardorin
