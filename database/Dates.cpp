/*
 * Converts calendar dates to TDateTime day counts from 30 December 1899, and reads today's local
 * calendar date into the same form.
 */
#include "database/Dates.h"

#include <chrono>
#include <ctime>

namespace kovra::database {

vcl::TDateTime DateOf(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  const sys_days epoch{std::chrono::year{1899} / December / 30};
  // Whole days only, so the value is midnight; 1 January 1900 gives 2.
  return {static_cast<double>((date - epoch).count())};
}

vcl::TDateTime Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return DateOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace kovra::database
