#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

// Base of every error the platform and the module raise; Message() is what a user sees.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// The silent abort: stops an action after its message has been shown; no handler displays it.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

// A failure reported by the database; Message() is the server's raw text ("ORA-00001: ...").
class EDatabaseError : public Exception {
 public:
  using Exception::Exception;
};

// Text that cannot be read as a number or a date.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A variant read as a type its value cannot become (a Null read as a number, for instance).
class EVariantError : public Exception {
 public:
  using Exception::Exception;
};

// A list used out of its bounds, or changed in a way its kind refuses (a position given in a sorted list).
class EListError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vcl
