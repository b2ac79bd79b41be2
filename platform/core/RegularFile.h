#pragma once

#include <sys/types.h>

#include <string>

namespace vcl {

// A regular file as it was read: its content, and the owner and permission bits of the very file opened.
struct TRegularFile {
  std::string Text;
  uid_t Owner = 0;
  mode_t Permissions = 0;
};

// Reads a whole regular file. Anything else (a FIFO, a device, a folder) is refused without waiting for it, and
// what is checked is the file opened, so that nothing can be swapped in between. Raises an Exception saying why.
TRegularFile ReadRegularFile(const std::string& path);

}  // namespace vcl
