// The entry of the curl module (libcardorin_curl.so), which DeferredHttp loads at the first
// request: the program itself links no libcurl.
#include "CurlHttp.h"

extern "C" __attribute__((visibility("default"))) cardorin::Http* CardorinMakeCurlHttp(
    cardorin::Log* log, const cardorin::HttpLimits* limits) {
  return new cardorin::CurlHttp(log, *limits);
}
