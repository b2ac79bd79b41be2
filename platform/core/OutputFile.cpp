/*
 * Writes files so that a regular file is either replaced whole or left as it was, and keeps a
 * registry, shared by the whole process, of files that must not be written over. TOutputFile
 * resolves a link, then either opens a device, FIFO or socket directly or creates a hidden
 * temporary file beside the target. Write sends bytes through WriteAllBytes, and Commit syncs,
 * closes and renames the temporary file into place before syncing its folder. TProtectedFile keeps
 * a device and inode pair in a shared multiset, guarded by a mutex, while it lives, and the
 * TOutputFile constructor refuses any existing file found there. The calls go constructor, any
 * number of Write, then Commit; the destructor removes a temporary file that was never committed.
 */
#include "platform/core/OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <utility>

namespace vcl {
namespace {

using TFileIdentity = std::pair<unsigned long long, unsigned long long>;  // device, inode

// Built on first use, which the language makes thread-safe, so no order of static initialization
// between files matters.
std::mutex& ProtectedFilesLock() {
  static std::mutex lock;
  return lock;
}

// A multiset, not a set: two TProtectedFile objects naming the same file each hold an entry, so
// the file stays protected until both are gone.
std::multiset<TFileIdentity>& ProtectedFiles() {
  static std::multiset<TFileIdentity> files;
  return files;
}

// Identity is device and inode, so the same file reached under another name or through a hard link
// is still found.
bool IsProtected(const struct stat& file) {
  const std::lock_guard guard(ProtectedFilesLock());
  return ProtectedFiles().contains({file.st_dev, file.st_ino});
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// A link is followed, so that the file it names is replaced and the link stays.
std::filesystem::path TargetOf(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  // A link that cannot be resolved is kept as the path itself.
  return error ? path : target;
}

// Named after the file and hidden, so that a temporary file left by a killed program shows what it was for.
int CreateTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& temporary) {
  std::random_device entropy;
  // O_EXCL makes the open fail rather than reuse a name that exists. Only that collision is
  // retried, up to 100 random names, and any other error is returned at once with errno set.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path.parent_path() / ("." + path.filename().string() + "." + std::to_string(entropy()) + ".tmp");
    // 0666 is narrowed further by the process umask; the constructor then copies the old file's
    // mode when there was one.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  // After 100 collisions errno still holds EEXIST from the last attempt, and the caller reports
  // that.
  return -1;
}

// A FIFO without a reader would block the open until one comes: it is refused at once instead.
int OpenDirect(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fd;
  const int flags = ::fcntl(fd, F_GETFL);
  // Once open, the descriptor is made blocking again, so later writes wait for the reader instead
  // of failing with EAGAIN. errno is saved across close so that Fail reports the fcntl error.
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is done; a folder that cannot be synced still holds the complete file
  ::close(fd);
}

// Loops because write may take only part of the bytes; EINTR restarts the call. Returns 0 on
// success, otherwise errno.
int WriteAllBytesUnprotected(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

int WriteAllBytes(int fd, std::string_view bytes) {
  sigset_t pipeSignal;
  sigset_t previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  // Only this thread's mask changes. A broken pipe during the loop then leaves SIGPIPE pending
  // instead of delivered, and write returns EPIPE.
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const int error = WriteAllBytesUnprotected(fd, bytes);
  if (error == EPIPE) {
    // The signal the broken pipe left pending is taken back before the mask is restored.
    const timespec now{};
    // A zero timeout makes sigtimedwait poll: it takes the pending signal if there is one and
    // otherwise returns at once. It is retried only when interrupted.
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return error;
}

// The stat below uses path_, already resolved, so the checks see the file a link points to.
TOutputFile::TOutputFile(std::filesystem::path path) : path_(TargetOf(path)) {
  struct stat existing {};
  const bool exists = ::stat(path_.c_str(), &existing) == 0;
  // Fail throws, so a folder never reaches the lines below.
  if (exists && S_ISDIR(existing.st_mode)) Fail(EISDIR);
  // Devices, FIFOs and sockets are written in place. temporary_ stays empty, which Commit and the
  // destructor take to mean direct writing.
  if (exists && !S_ISREG(existing.st_mode)) {
    fd_ = OpenDirect(path_);
    if (fd_ < 0) Fail(errno);
    return;
  }
  // Checked before any temporary file exists, so a refusal leaves nothing behind.
  if (exists && IsProtected(existing)) {
    throw EOutputFileError("O arquivo " + Quoted(path) +
                           " é o banco de dados aberto por este programa; nada foi gravado nele");
  }
  fd_ = CreateTemporaryBeside(path_, temporary_);
  if (fd_ < 0) Fail(errno);
  if (exists) ::fchmod(fd_, existing.st_mode & 07777);  // a file readable by its owner only stays so
}

TOutputFile::~TOutputFile() {
  // After Commit, fd_ is -1 and temporary_ is empty, so both steps do nothing. After a Commit that
  // failed, the leftover temporary file is still removed.
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void TOutputFile::Fail(int error) const {
  std::string reason = std::strerror(error);
  // ENXIO is what a non-blocking open for writing returns on a FIFO with no reader, so the message
  // describes that case.
  if (error == ENXIO) reason = "nenhum programa está lendo dele";
  throw EOutputFileError("Não foi possível gravar o arquivo " + Quoted(path_) + ": " + reason);
}

void TOutputFile::Write(std::string_view bytes) {
  // fd_ is -1 once Commit has closed the file.
  if (fd_ < 0) throw EOutputFileError("O arquivo " + Quoted(path_) + " já foi encerrado");
  if (const int error = WriteAllBytes(fd_, bytes)) Fail(error);
}

void TOutputFile::Commit() {
  if (fd_ < 0) return;
  // The data reaches the disk before the rename, so the new name never points at content still
  // held only in memory. A direct target is not synced.
  if (!temporary_.empty() && ::fsync(fd_) != 0) Fail(errno);
  // std::exchange marks the descriptor closed before close reports, so neither the destructor nor
  // a second Commit closes it again.
  if (::close(std::exchange(fd_, -1)) != 0) Fail(errno);
  if (temporary_.empty()) return;
  // rename replaces path_ in one step, so readers see either the old file or the complete new one.
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) Fail(errno);
  // The rename consumed the temporary name; clearing it keeps the destructor from trying to remove
  // it.
  temporary_.clear();
  // Syncing the folder makes the rename itself durable.
  SyncFolder(path_.parent_path());
}

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
  TOutputFile file(path);
  file.Write(bytes);
  file.Commit();
}

TProtectedFile::TProtectedFile(const std::filesystem::path& path) {
  struct stat file {};
  // A missing file leaves found_ false, and the destructor then removes nothing.
  if (::stat(path.c_str(), &file) != 0) return;
  device_ = file.st_dev;
  inode_ = file.st_ino;
  found_ = true;
  const std::lock_guard guard(ProtectedFilesLock());
  ProtectedFiles().insert({device_, inode_});
}

TProtectedFile::~TProtectedFile() {
  if (!found_) return;
  const std::lock_guard guard(ProtectedFilesLock());
  // Erasing by iterator removes one entry only; erasing by key would also drop the entries of
  // every other protector of the same file.
  ProtectedFiles().erase(ProtectedFiles().find({device_, inode_}));
}

}  // namespace vcl
