/*
 * Resolves a configured port text into a target and streams a job to it. A device or file goes
 * through TOutputFile, and a queue goes through an `lp` child fed by a pipe. PrinterTargetOf
 * checks queue names before anything starts. TPrinterOutput's constructor opens the target, Write
 * passes bytes on, and Close finishes the job and reports failures. When Close was not reached,
 * the destructor stops the spooler.
 */
#include "platform/print/PrinterPort.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/print/EPrintError.h"

namespace vcl {
namespace {

constexpr std::string_view kQueuePrefix = "queue:";
constexpr std::string_view kDevicePrefix = "/dev/";

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

bool IsParallelPort(std::string_view port) {
  const std::string upper = Upper(port);
  // "lpt1" and "Prn" match; "LPT0", "LPT10" and "COM1" do not.
  return upper == "PRN" || (upper.size() == 4 && upper.starts_with("LPT") && upper[3] >= '1' && upper[3] <= '9');
}

// Also keeps a name from reaching `lp` as an option of its own.
bool IsQueueName(std::string_view name) {
  const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '@' || c == '-'; };
  // An empty name fails, so "queue:" with nothing after it is rejected rather than taken as the
  // default queue.
  return !name.empty() && name.front() != '-' && std::all_of(name.begin(), name.end(), allowed);
}

std::string ValidQueue(std::string_view name, std::string_view port) {
  if (!IsQueueName(name)) {
    throw EPrintError("Fila de impressão inválida para a porta \"" + std::string(port) + "\": \"" +
                      std::string(name) + "\"");
  }
  return std::string(name);
}

std::string Describe(const TPrinterTarget& target) {
  switch (target.Kind) {
    case TPrinterTargetKind::Device:
      return "o dispositivo \"" + target.Name + "\"";
    case TPrinterTargetKind::File:
      return "o arquivo \"" + target.Name + "\"";
    case TPrinterTargetKind::Queue:
      break;
  }
  return target.Name.empty() ? std::string("a fila de impressão padrão") : "a fila de impressão \"" + target.Name + "\"";
}

[[noreturn]] void Fail(const TPrinterTarget& target, int error) {
  throw EPrintError("Não foi possível imprimir em " + Describe(target) + ": " + std::strerror(error));
}

// The file's own message names it and says why.
template <typename Action>
void AsPrintError(Action&& action) {
  try {
    action();
  } catch (const EOutputFileError& e) {
    // Only TOutputFile's failure is turned into EPrintError; any other exception passes through
    // unchanged.
    throw EPrintError(e.Message());
  }
}

// What `lp` needs to find the spooler, its user and its language; nothing else of the program's environment (a
// password among it) goes to the child.
constexpr const char* kSpoolerEnvironment[] = {
    "PATH",     "HOME",        "USER",         "LOGNAME",     "LANG",    "LANGUAGE", "LC_ALL",
    "LC_CTYPE", "LC_MESSAGES", "CUPS_SERVER",  "CUPS_USER",   "CUPS_ENCRYPTION",     "PRINTER",
    "LPDEST",   "TMPDIR",
};

std::vector<std::string> SpoolerEnvironment() {
  std::vector<std::string> environment;
  for (const char* name : kSpoolerEnvironment) {
    // Unset variables are left out rather than passed empty.
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  }
  return environment;
}

int WaitFor(pid_t child) {
  int status = 0;
  // A wait interrupted by a signal is retried.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

TPrinterTarget PrinterTargetOf(std::string_view port, std::string_view lptQueue) {
  if (port.empty()) throw EPrintError("Porta de impressão não informada");
  // The parallel-port names are checked first, so "LPT1" goes to a queue rather than a file of
  // that name. Then comes "queue:", then /dev/, and any other text is a file.
  if (IsParallelPort(port)) {
    return {TPrinterTargetKind::Queue, lptQueue.empty() ? std::string() : ValidQueue(lptQueue, port)};
  }
  if (port.starts_with(kQueuePrefix)) return {TPrinterTargetKind::Queue, ValidQueue(port.substr(kQueuePrefix.size()), port)};
  if (port.starts_with(kDevicePrefix)) return {TPrinterTargetKind::Device, std::string(port)};
  return {TPrinterTargetKind::File, std::string(port)};
}

TPrinterOutput::TPrinterOutput(TPrinterTarget target) : target_(std::move(target)) {
  if (target_.Kind == TPrinterTargetKind::Queue) {
    StartSpooler();
    return;
  }
  // A device is never created: a mistyped one would otherwise become a file under /dev.
  std::error_code error;
  // exists with an error code does not throw. A path it cannot check counts as missing and fails
  // as ENOENT.
  if (target_.Kind == TPrinterTargetKind::Device && !std::filesystem::exists(target_.Name, error)) Fail(target_, ENOENT);
  AsPrintError([&] { file_ = std::make_unique<TOutputFile>(target_.Name); });
}

// Dropped without Close: a failure ends the job, and a queue must not print half of it.
TPrinterOutput::~TPrinterOutput() {
  // The spooler is killed before the pipe is closed. Closing first would give `lp` an end of
  // input, and it could then submit the part it had read.
  if (spooler_ != 0) ::kill(spooler_, SIGTERM);
  if (fd_ >= 0) ::close(fd_);
  // Reaps the killed child.
  if (spooler_ != 0) WaitFor(spooler_);
}

void TPrinterOutput::StartSpooler() {
  std::vector<std::string> arguments = {"lp", "-s", "-o", "raw"};
  if (!target_.Name.empty()) arguments.insert(arguments.end(), {"-d", target_.Name});
  std::vector<char*> argv;
  // argv points into `arguments`, which must stay alive until the spawn; the same holds for envp
  // and `environment`.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = SpoolerEnvironment();
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  int pipeFds[2];
  // O_CLOEXEC keeps the write end out of the child; otherwise `lp` would hold its own input open
  // and never see its end. The dup2 onto standard input gives the read end a descriptor without
  // that flag.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) Fail(target_, errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  pid_t child = 0;
  // posix_spawnp returns its error number instead of setting errno, which is why the message uses
  // `error`.
  const int error = posix_spawnp(&child, "lp", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[0]);
  // The parent's read end is already closed, so only `lp` reads the pipe. On failure the write end
  // is closed too.
  if (error != 0) {
    ::close(pipeFds[1]);
    throw EPrintError("Não foi possível iniciar o programa de impressão \"lp\" para " + Describe(target_) + ": " +
                      std::strerror(error));
  }
  fd_ = pipeFds[1];
  spooler_ = child;
}

void TPrinterOutput::Write(std::string_view bytes) {
  if (file_) return AsPrintError([&] { file_->Write(bytes); });
  // After Close, fd_ is -1, so any later write raises here.
  if (fd_ < 0) throw EPrintError("O trabalho de impressão para " + Describe(target_) + " já foi encerrado");
  if (const int error = WriteAllBytes(fd_, bytes)) Fail(target_, error);
}

void TPrinterOutput::Close() {
  if (file_) return AsPrintError([&] { file_->Commit(); });
  if (fd_ < 0) return;
  // std::exchange marks the pipe closed before anything can throw. A second Close then returns at
  // once, and the destructor does not close it again.
  const int closeError = ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
  if (spooler_ != 0) {
    // With the pipe closed, `lp` reaches its end of input, so the wait returns once it has
    // finished. A non-zero exit, or an end by a signal, counts as a refusal.
    const int status = WaitFor(std::exchange(spooler_, 0));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw EPrintError("O programa de impressão \"lp\" recusou o trabalho para " + Describe(target_));
    }
  }
  // The close error is raised only after the child has been waited for.
  if (closeError != 0) Fail(target_, closeError);
}

}  // namespace vcl
