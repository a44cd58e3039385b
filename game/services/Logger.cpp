/*
 * Debug lines reach the platform log only when ENABLE_LOG is defined at compile time; otherwise
 * they are dropped, with or without a context.
 */
#include "Logger.h"

#include "cardorin/Log.h"
#include "cardorin/Platform.h"

namespace cardorin {

void Logger::Log(const std::string& message) {
#ifdef ENABLE_LOG
  if (cardorin::Log* log = GetPlatform().log) log->Write(LogLevel::Debug, message);
#else
  (void)message;
#endif
}

void Logger::Log(const std::string& message, const Object*) {
  Log(message);
}

bool Logger::isDebugBuild() {
  return GetPlatform().debugBuild;
}

}  // namespace cardorin
