#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"

namespace vcl {

// A file that could not be written, or that must not be; Message() names the file and the reason.
class EOutputFileError : public Exception {
 public:
  using Exception::Exception;
};

// A file written whole or not at all. A regular file (or a name not yet taken) is written into a temporary file in
// the same folder, made durable and renamed into place by Commit, so that a job that fails or is interrupted leaves
// the old file or nothing, never a truncated one. A device, FIFO or socket is written directly: a FIFO that nobody
// reads is refused at once instead of waiting for a reader, and a reader that goes away early is a write error,
// not a signal that ends the program. A file protected by a TProtectedFile is refused before anything is written.
class TOutputFile {
 public:
  explicit TOutputFile(std::filesystem::path path);
  // Without Commit the temporary file is removed; what a device already took stays there.
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  void Write(std::string_view bytes);
  void Commit();

  const std::filesystem::path& Path() const { return path_; }

 private:
  [[noreturn]] void Fail(int error) const;

  std::filesystem::path path_;
  std::filesystem::path temporary_;  // empty when written directly
  int fd_ = -1;
};

// Writes `bytes` to the file at `path` through a TOutputFile.
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes);

// While it lives, no TOutputFile of this process writes over the file it names (the same file however it is
// reached, by its device and inode): the database a program has open, for instance.
class TProtectedFile {
 public:
  // A file that cannot be found is not protected: nothing can be written over it by mistake either.
  explicit TProtectedFile(const std::filesystem::path& path);
  ~TProtectedFile();
  TProtectedFile(const TProtectedFile&) = delete;
  TProtectedFile& operator=(const TProtectedFile&) = delete;

 private:
  unsigned long long device_ = 0;
  unsigned long long inode_ = 0;
  bool found_ = false;
};

// Writes all of `bytes` to a descriptor; a reader of a pipe that went away gives EPIPE instead of the signal that
// would end the program. Returns 0 or the errno of the failed write.
int WriteAllBytes(int fd, std::string_view bytes);

}  // namespace vcl
