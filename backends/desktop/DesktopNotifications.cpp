/*
 * Shows game notifications through libnotify, which is started in the constructor and stopped in
 * the destructor only if it started. Show prepares the body for the service's capabilities, finds
 * an icon file and sends the result. A failure returns false and is logged only the first time.
 */
#include "DesktopNotifications.h"

#include <libnotify/notify.h>

#include <filesystem>

#include "cardorin/Log.h"

namespace cardorin {

constexpr const char* kAppName = "Cardorin Blackjack";

DesktopNotifications::DesktopNotifications(std::string resourcesDir, Log* log)
    : resourcesDir_(std::move(resourcesDir)), log_(log) {
  initialized_ = notify_init(kAppName);
}

DesktopNotifications::~DesktopNotifications() {
  if (initialized_) notify_uninit();
}

std::string DesktopNotifications::IconFile(const LocalNotification& notification) const {
  // The large icon wins; the small one is used when the large is unnamed or has no file. The path
  // is made absolute because the service is another process, with its own working directory.
  for (const std::string& name : {notification.largeIcon, notification.smallIcon}) {
    if (name.empty()) continue;
    std::error_code ignored;
    const std::filesystem::path file =
        std::filesystem::absolute(std::filesystem::path(resourcesDir_) / (name + ".png"), ignored);
    if (std::filesystem::is_regular_file(file, ignored)) return file.string();
  }
  return {};
}

bool DesktopNotifications::ReadsBodyAsMarkup() {
  // Empty until a service has answered, then kept for the life of this object, so the capabilities
  // are not fetched for each notification.
  if (!markup_) {
    GList* caps = notify_get_server_caps();
    if (!caps) return false;  // no service: asked again next time
    markup_ = false;
    for (GList* c = caps; c; c = c->next)
      if (g_strcmp0(static_cast<const char*>(c->data), "body-markup") == 0) markup_ = true;
    g_list_free_full(caps, g_free);
  }
  return *markup_;
}

bool DesktopNotifications::Show(const LocalNotification& notification) {
  GError* error = nullptr;
  bool shown = false;
  if (initialized_) {
    // A service that reads the body as markup must still show the text as it is ("Come & Play").
    gchar* body = ReadsBodyAsMarkup() ? g_markup_escape_text(notification.text.c_str(), -1)
                                      : g_strdup(notification.text.c_str());
    const std::string icon = IconFile(notification);
    NotifyNotification* n = notify_notification_new(notification.title.c_str(), body,
                                                    icon.empty() ? nullptr : icon.c_str());
    g_free(body);
    // On failure this fills error, which the warning below reads before it is freed; error still
    // null there means libnotify never started.
    shown = notify_notification_show(n, &error);
    g_object_unref(n);
  }
  if (!shown && !warned_ && log_) {
    log_->Warning(std::string("Notifications: no desktop notification service answered (") +
                  (error ? error->message : "libnotify did not start") +
                  "); delivered notifications are only logged");
    warned_ = true;
  }
  if (error) g_error_free(error);
  return shown;
}

}  // namespace cardorin
