#pragma once

#include "platform/core/Exceptions.h"

namespace vcl {

// A registration that names what was never registered under the same load: a fault of the registering code.
class ESoapRegistryError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vcl
