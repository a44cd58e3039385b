#pragma once
// What the round and the coach take from the table the table view has laid out: the place on the
// base panel dealt cards come from (the deck's top card), and the action buttons' view, which the
// coach hooks and pulses. The table view fills it once, as it builds the table.
#include "cardorin/Math.h"

namespace cardorin {

class ActionButtonsView;

struct TableLayout {
  Vec3 deck;
  ActionButtonsView* actionButtons = nullptr;
};

}  // namespace cardorin
