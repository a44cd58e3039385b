#pragma once
// The automation driver's adapter onto the game: `state` reads the round as the driver protocol
// spells it, `shoe` stacks the next cards. It sits outside the controller and uses only what the
// controller shows everyone.
#include <string>

namespace cardorin {

class GameController;

// The `state` answer for this game.
std::string DriverStateJson(const GameController& game);

// Adds `state` and `shoe` to the driver's commands for this run.
void RegisterDriverCommands(GameController& game);

}  // namespace cardorin
