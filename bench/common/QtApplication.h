#pragma once

#include <QCoreApplication>

#include <string>

namespace kovra::bench {

// Qt finds its SQL drivers through the application, which a benchmark's main does not make: the first call makes
// one, named `program`, for the rest of the run.
inline void StartQtApplication(const char* program) {
  static std::string name = program;
  static int argc = 1;
  static char* argv[] = {name.data(), nullptr};
  static QCoreApplication application(argc, argv);
}

}  // namespace kovra::bench
