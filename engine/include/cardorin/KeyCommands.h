#pragma once
// Keys the game binds to actions of its own where no button stands for them (the desktop's Q
// shows the coach's hint). The desktop presses them for keys that are no shortcut of a button.
#include <functional>
#include <map>

namespace cardorin {

// By key code (the lower-case character); the bindings of the current run, cleared when it ends.
std::map<int, std::function<void()>>& KeyCommands();

}  // namespace cardorin
