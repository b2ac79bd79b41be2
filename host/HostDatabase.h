#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/Driver.h"
#include "platform/data/Session.h"

namespace kovra::host {

// The host's connection to the embedded database, registered with the default session so that the module can
// attach to it by handle. The connection is unregistered before it closes.
class THostDatabase {
 public:
  // Opens the database file; when it does not exist, creates it with the demo data first, the role KOVRA_USER
  // taking the password given (which must not be empty then). Raises std::exception subclasses with the reason.
  THostDatabase(const std::filesystem::path& file, const std::string& rolePassword);
  ~THostDatabase();
  THostDatabase(const THostDatabase&) = delete;
  THostDatabase& operator=(const THostDatabase&) = delete;

  bool Created() const { return created_; }
  vcl::IDriverConnection& Connection() { return *connection_; }
  vcl::hDBIDb Handle() const { return handle_; }

 private:
  bool created_ = false;
  std::unique_ptr<vcl::IDriverConnection> connection_;
  vcl::hDBIDb handle_ = nullptr;
};

}  // namespace kovra::host
