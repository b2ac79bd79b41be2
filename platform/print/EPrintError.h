#pragma once

#include "platform/core/Exceptions.h"

namespace vcl {

// A failure of the print component: a report used out of order, a bad geometry, a port that cannot take the job.
class EPrintError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vcl
