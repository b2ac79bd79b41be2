#include "host/gui/QtWindows.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/core/BuiltInTexts.h"
#include "platform/ui/Translation.h"

namespace kovra::host {
namespace {

// Without one of these, Qt would end the process when the application object starts.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// Qt ends the process when the display it was given cannot be opened (not running, not reachable, not allowed), so
// a child process tries it first, with its complaints kept off the terminal.
bool DisplayOpens() {
  const pid_t child = ::fork();
  if (child < 0) return true;  // the application object will tell, as it did before this check
  if (child == 0) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
    int argc = 1;
    char program[] = "kovra-host";
    char* argv[] = {program, nullptr};
    QGuiApplication application(argc, argv);
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string DisplayName() {
  for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return std::string(name) + "=" + value;
  return "QT_QPA_PLATFORM=" + std::string(std::getenv("QT_QPA_PLATFORM"));
}

// Qt's translations are named by locale; a language without them (English) leaves Qt's own texts.
std::unique_ptr<QTranslator> QtTranslation(int language) {
  const char* locale = language == vcl::LanguageSpanish ? "es" : language == vcl::LanguageEnglish ? "en" : "pt_BR";
  QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_") + QString::fromLatin1(locale),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

}  // namespace

TQtWindows::TQtWindows(int language) {
  if (!HasDisplay()) throw std::runtime_error("no display; use --offscreen FOLDER to draw the windows into files");
  if (!DisplayOpens()) {
    throw std::runtime_error("the display " + DisplayName() +
                             " cannot be opened; use --offscreen FOLDER to draw the windows into files");
  }
  // The window system draws with Qt, so the application object comes first.
  application_ = std::make_unique<QApplication>(argc_, argv_);
  vcl::SetBuiltInLanguage(language);
  translator_ = QtTranslation(language);
  auto windowSystem = std::make_unique<vcl::qt::TQtWindowSystem>();
  windowSystem->SetPrinterPort("LPT1");
  vcl::SetWindowSystem(std::move(windowSystem));
}

TQtWindows::TQtWindows(const std::filesystem::path& folder, int language) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  application_ = std::make_unique<QApplication>(argc_, argv_);
  vcl::SetBuiltInLanguage(language);
  translator_ = QtTranslation(language);
  auto windowSystem = std::make_unique<vcl::qt::TOffscreenWindowSystem>(folder);
  offscreen_ = windowSystem.get();
  vcl::SetWindowSystem(std::move(windowSystem));
}

TQtWindows::~TQtWindows() { vcl::SetWindowSystem(nullptr); }

}  // namespace kovra::host
