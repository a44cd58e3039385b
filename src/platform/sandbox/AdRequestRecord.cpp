/*
 * Registers an "ads" driver command that reports requests_ as JSON when called.
 */
#include "AdRequestRecord.h"

#include <nlohmann/json.hpp>

#include "DriverCommands.h"

namespace cardorin {

AdRequestRecord::AdRequestRecord() {
  DriverCommands()["ads"] = [this](const std::string&) {
    return nlohmann::json{{"requests", requests_}}.dump();
  };
}

}  // namespace cardorin
