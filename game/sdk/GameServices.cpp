/*
 * Turns a sign-in status into its enumerator's name, as a string literal the caller never frees.
 */
#include "GameServices.h"

namespace cardorin {

const char* SignInStatusName(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success:
      return "Success";
    case SignInStatus::UiSignInRequired:
      return "UiSignInRequired";
    case SignInStatus::Canceled:
      return "Canceled";
    case SignInStatus::AlreadyInProgress:
      return "AlreadyInProgress";
    case SignInStatus::NetworkError:
      return "NetworkError";
    case SignInStatus::InternalError:
      return "InternalError";
  }
  // Reached only by a value outside the enumerators.
  return "InternalError";
}

}  // namespace cardorin
