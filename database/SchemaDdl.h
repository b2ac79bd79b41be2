#pragma once

#include <string>
#include <vector>

namespace kovra::database {

// The Oracle statements that create every table, index and sequence of the database, in order.
const std::vector<std::string>& SchemaDdl();

}  // namespace kovra::database
