#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Variant.h"
#include "platform/data/Driver.h"

namespace kovra::database {

using SqlParams = std::initializer_list<std::pair<std::string_view, vcl::Variant>>;

// Runs one Oracle statement with its parameters bound by name; returns the rows it changed.
std::int64_t Execute(vcl::IDriverConnection& connection, const std::string& sql, SqlParams params = {});

// The first column of the first row of a query, Null when the query returns no row.
vcl::Variant SelectValue(vcl::IDriverConnection& connection, const std::string& sql, SqlParams params = {});

// Runs `work` inside a transaction of its own when none is open (committing it, or rolling it back when
// `work` throws); inside the caller's transaction otherwise.
template <typename Work>
void InTransaction(vcl::IDriverConnection& connection, Work&& work) {
  if (connection.InTransaction()) {
    work();
    return;
  }
  connection.StartTransaction();
  try {
    work();
  } catch (...) {
    connection.Rollback();
    throw;
  }
  connection.Commit();
}

}  // namespace kovra::database
