#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Variant.h"

namespace vcl {

// The values of the records a dataset changed since it read them (edited, inserted, refreshed),
// as Variants that are written again and again and handed to the update statements as they are.
// Rows sit in blocks, so that caching many inserts costs one allocation per block rather than one
// per row, and a row never moves once written.
class TChangedRows {
 public:
  void Reset(int columns) {
    blocks_.clear();
    columns_ = static_cast<std::size_t>(columns);
    rows_ = 0;
  }

  // Appends a row whose values are moved from `values`; returns its slot.
  std::uint32_t AddRow(std::span<Variant> values) {
    const std::size_t blockIndex = rows_ / kRowsPerBlock;
    if (blockIndex == blocks_.size()) blocks_.emplace_back().reserve(kRowsPerBlock * columns_);
    std::vector<Variant>& block = blocks_[blockIndex];
    for (std::size_t i = 0; i < columns_; ++i) block.emplace_back(std::move(values[i]));
    return static_cast<std::uint32_t>(rows_++);
  }

  std::span<Variant> Row(std::uint32_t slot) {
    return {blocks_[slot / kRowsPerBlock].data() + (slot % kRowsPerBlock) * columns_, columns_};
  }
  std::span<const Variant> Row(std::uint32_t slot) const {
    return {blocks_[slot / kRowsPerBlock].data() + (slot % kRowsPerBlock) * columns_, columns_};
  }

 private:
  static constexpr std::size_t kRowsPerBlock = 1024;
  std::vector<std::vector<Variant>> blocks_;  // each reserved for a full block, so rows never move
  std::size_t columns_ = 0;
  std::size_t rows_ = 0;
};

}  // namespace vcl
