/*
 * Answers the driver's `ads` command with the requests so far as JSON; the handler holds `this`,
 * so the record must stay at its address for as long as the command can be called.
 */
#include "AdRequestRecord.h"

#include <nlohmann/json.hpp>

#include "cardorin/DriverCommands.h"

namespace cardorin {

AdRequestRecord::AdRequestRecord() {
  DriverCommands()["ads"] = [this](const std::string&) {
    return nlohmann::json{{"requests", requests_}}.dump();
  };
}

}  // namespace cardorin
