#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/Exceptions.h"

namespace vcl {

// A call the state of a control does not allow (focusing a hidden control, showing a visible form modally).
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// The window system could not carry a dialog out: there is no display, or a test's script did not expect it. It is
// not a user's error, so no application exception hook handles it: it always reaches the caller.
class EWindowSystemError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace vcl
