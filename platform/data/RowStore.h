#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Variant.h"

namespace vcl {

// The values of a dataset's records, row after row in blocks, so that reading a large result
// costs one allocation per block rather than one per row, and a row never moves once written.
// Emptying the store keeps its blocks for the rows that come next (a dataset opened again reads
// into memory it already has, instead of faulting fresh pages in); Trim gives back what the last
// filling did not use.
class TRowStore {
 public:
  void Reset(int columns) {
    if (static_cast<std::size_t>(columns) != columns_) blocks_.clear();
    for (std::vector<Variant>& block : blocks_) block.clear();
    columns_ = static_cast<std::size_t>(columns);
    rows_ = 0;
  }

  void Trim() { blocks_.resize((rows_ + kRowsPerBlock - 1) / kRowsPerBlock); }

  // Appends a row whose column i holds valueOf(i); returns its slot.
  template <typename ValueOf>
  std::uint32_t AddRow(ValueOf&& valueOf) {
    const std::size_t blockIndex = rows_ / kRowsPerBlock;
    if (blockIndex == blocks_.size()) blocks_.emplace_back().reserve(kRowsPerBlock * columns_);
    std::vector<Variant>& block = blocks_[blockIndex];
    for (std::size_t i = 0; i < columns_; ++i) block.emplace_back(valueOf(static_cast<int>(i)));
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
