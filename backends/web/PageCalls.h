/*
 * Declares the C functions the page provides to the web backend, and the helper that turns their
 * returned strings into std::string.
 */
#pragma once
// The page's functions (page/cardorin-library.js). A returned char* is the caller's to free
// (TakePageString).
#include <cstdlib>
#include <string>

extern "C" {
char* cardorin_intl_tag(const char* language);
int cardorin_intl_known(const char* language);
char* cardorin_intl_region(const char* tag);
// `decimal` picks the separator: 0 for the one between digit groups, 1 for the decimal one.
char* cardorin_intl_separator(const char* tag, int decimal);
char* cardorin_intl_percent(const char* tag, double ratio);
char* cardorin_intl_month(const char* tag, int month);
char* cardorin_intl_currency(const char* tag, double amount, const char* code);
char* cardorin_zone_name(const char* name);
int cardorin_zone_known(const char* name);
// Milliseconds to add to UTC to get the zone's wall-clock time at that instant.
double cardorin_zone_offset_ms(const char* name, double epochMs);
void cardorin_open_tab(const char* url);
int cardorin_notify(const char* title, const char* body);
void cardorin_fetch_start(int id, const char* url, double maxBytes, double timeoutMs);
void cardorin_fetch_abort(int id);
void cardorin_page_answer(int id, const char* json);
void cardorin_page_first_frame();
void cardorin_page_status(double frames, int musicPlaying, int musicPaused, int voicesPlaying,
                          int voicesPaused, double frameMs);
}

namespace cardorin {

// Takes ownership: `s` is freed here and must not be used afterwards. Null gives an empty string.
inline std::string TakePageString(char* s) {
  if (!s) return {};
  std::string out(s);
  std::free(s);
  return out;
}

}  // namespace cardorin
