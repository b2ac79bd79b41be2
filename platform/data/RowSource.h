#pragma once

#include <cstdint>

#include "platform/data/RowStore.h"

namespace vcl {

// What a driver statement may offer beside IDriverStatement: writing the values of its current
// row straight into a row store, each as Value would give it, so that a dataset reading a large
// result makes no Variant per value. A dataset reads through Value from a statement without it.
class IDriverRowSource {
 public:
  virtual ~IDriverRowSource() = default;
  virtual void ReadRow(TRowStore& rows, std::uint32_t slot) const = 0;
};

}  // namespace vcl
