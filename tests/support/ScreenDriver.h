#pragma once
// Reading the shop, records and options screens through the driver: texts, buttons, the
// balance in the controller and in the cash file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace cardorin::scenario {

inline std::string TextAt(DriverProcess& game, const std::string& path) {
  const auto node = game.Send("node " + path, true);
  if (!node.contains("text") || node["text"].is_null()) return "<no text at " + path + ">";
  return node["text"]["text"];
}

inline bool Exists(DriverProcess& game, const std::string& path) {
  return !game.Send("node " + path, true).contains("error");
}

inline bool Interactable(DriverProcess& game, const std::string& path) {
  const auto node = game.Send("node " + path);
  return !node["button"].is_null() && node["button"]["interactable"].get<bool>();
}

// The balance in the controller plus the chips staked on the bet spot before a deal: what the
// player owns.
inline int64_t Owned(DriverProcess& game) {
  const auto state = game.Send("state");
  const int64_t cash = state["cash"];
  const int64_t bet = state["stage"] == "READY" ? state["bet"].get<int64_t>() : 0;
  return cash + bet;
}

// The balance the cash file holds: the signed 64-bit value in the 8 bytes before the last.
inline int64_t CashFile(const DriverProcess& game) {
  std::ifstream in(game.dataDir() + "/playerinfo.dat", std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
  if (bytes.size() < 9) return -1;
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes[bytes.size() - 9 + i]) << (8 * i);
  return static_cast<int64_t>(v);
}

inline bool LogHas(DriverProcess& game, const std::string& part) {
  const auto log = game.Send("log");
  for (const auto& line : log["lines"])
    if (line.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

// Closes the topmost alert with its button and lets the frame end.
inline void CloseAlert(DriverProcess& game) {
  game.Send("tap BasePanel/Alert[-1]/Popup/OK");
  game.Send("frames 1");
}

}  // namespace cardorin::scenario
