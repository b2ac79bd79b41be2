#pragma once

#include <filesystem>
#include <memory>

#include "platform/data/Driver.h"
#include "platform/data/Session.h"

namespace kovra::host {

// The host's connection to its database, a file or a server (see database/DatabaseAddress.h), registered with the default session so that the module can
// attach to it by handle. The connection is unregistered before it closes.
class THostDatabase {
 public:
  // Opens the database file or the server's database, which must exist: a mistyped name is an error, never a new
  // database (kovra-db creates databases). Raises std::exception subclasses with the reason.
  explicit THostDatabase(const std::filesystem::path& file);
  ~THostDatabase();
  THostDatabase(const THostDatabase&) = delete;
  THostDatabase& operator=(const THostDatabase&) = delete;

  vcl::IDriverConnection& Connection() { return *connection_; }
  vcl::hDBIDb Handle() const { return handle_; }

 private:
  std::unique_ptr<vcl::IDriverConnection> connection_;
  vcl::hDBIDb handle_ = nullptr;
};

}  // namespace kovra::host
