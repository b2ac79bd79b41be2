/*
 * Reads a whole regular file through one descriptor, checking its type, owner and permission bits
 * with fstat on that descriptor rather than on the path. TDescriptor owns the descriptor and
 * closes it on every return and on every exception thrown along the way.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Exceptions.h"

namespace vcl {
namespace {

class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

TRegularFile ReadRegularFile(const std::string& path) {
  // Without blocking: a FIFO would otherwise hold the open until something writes into it.
  const TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Fd() < 0) throw Exception(std::strerror(errno));
  struct stat status {};
  // fstat on the open descriptor, not stat on the path, so the file checked is the file read.
  if (::fstat(file.Fd(), &status) != 0) throw Exception(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw Exception("não é um arquivo comum");
  // 07777 keeps the permission bits together with the set-user-ID, set-group-ID and sticky bits,
  // and drops the type bits.
  TRegularFile read{{}, status.st_uid, static_cast<mode_t>(status.st_mode & 07777)};
  char buffer[8192];
  // Data is appended in chunks of up to 8192 bytes. A read of 0 is end of file, and EINTR repeats
  // the read.
  for (;;) {
    const ssize_t count = ::read(file.Fd(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw Exception(std::strerror(errno));
    if (count == 0) return read;
    read.Text.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace vcl
