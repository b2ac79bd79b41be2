#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"

namespace vcl {

class TRowStore;

// The cells of one row of a TRowStore, its block looked up once: a driver fills a row of a large
// result through these. Valid until another row is added to the store.
class TRowCells {
 public:
  void SetNull(int column) { Put(column, TVarType::varNull, 0); }
  void SetNumber(int column, double value) { Put(column, TVarType::varDouble, std::bit_cast<std::uint64_t>(value)); }
  void SetDate(int column, TDateTime value) {
    Put(column, TVarType::varDate, std::bit_cast<std::uint64_t>(value.value));
  }
  void SetText(int column, std::string_view text) { PutBytes(column, TVarType::varString, text); }
  void SetBlob(int column, std::string_view bytes) { PutBytes(column, TVarType::varBlob, bytes); }

 private:
  friend class TRowStore;
  TRowCells(std::uint8_t* types, std::uint64_t* payloads, std::string& bytes)
      : types_(types), payloads_(payloads), bytes_(bytes) {}
  void Put(int column, TVarType type, std::uint64_t payload) {
    types_[column] = static_cast<std::uint8_t>(type);
    payloads_[column] = payload;
  }
  void PutBytes(int column, TVarType type, std::string_view data) {
    Put(column, type, bytes_.size());
    AppendSized(bytes_, data);
  }
  // A text or a blob as its 32-bit length and its bytes, in one append while it is short.
  static void AppendSized(std::string& bytes, std::string_view data) {
    const auto size = static_cast<std::uint32_t>(data.size());
    if (data.size() <= kShort) {
      char sized[sizeof size + kShort];
      std::memcpy(sized, &size, sizeof size);
      std::memcpy(sized + sizeof size, data.data(), data.size());
      bytes.append(sized, sizeof size + data.size());
    } else {
      bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
      bytes.append(data);
    }
  }
  static constexpr std::size_t kShort = 60;

  std::uint8_t* types_;
  std::uint64_t* payloads_;
  std::string& bytes_;
};

// One value of a TRowStore as it lies there; valid until the store changes.
class TStoredValue {
 public:
  TStoredValue(TVarType type, std::uint64_t payload, const char* bytes) : type_(type), payload_(payload), bytes_(bytes) {}

  TVarType Type() const { return type_; }
  bool IsNullOrEmpty() const { return type_ == TVarType::varEmpty || type_ == TVarType::varNull; }
  // Only for the type that holds it: a double, or the bytes of a text or a blob.
  double Number() const { return std::bit_cast<double>(payload_); }
  std::string_view Bytes() const {
    std::uint32_t size = 0;
    std::memcpy(&size, bytes_, sizeof size);
    return {bytes_ + sizeof size, size};
  }

  Variant ToVariant() const {
    switch (type_) {
      case TVarType::varEmpty: return {};
      case TVarType::varNull: return Variant::Null();
      case TVarType::varBoolean: return payload_ != 0;
      case TVarType::varInteger: return std::bit_cast<std::int64_t>(payload_);
      case TVarType::varDouble: return Number();
      case TVarType::varString: return std::string(Bytes());
      case TVarType::varDate: return TDateTime{Number()};
      case TVarType::varBlob: return TBlob{std::string(Bytes())};
    }
    return {};
  }

 private:
  friend class TRowStore;
  TVarType type_;
  std::uint64_t payload_;
  const char* bytes_;  // the length-prefixed bytes of a text or a blob
};

// Values row after row in blocks: a type byte and eight bytes a value, texts and blobs in one
// buffer a block, so that reading a large result neither allocates per value nor spends 40 bytes
// on each. A dataset keeps the rows it read in one store and the rows it changed in another, its
// edit buffer among them. A text written again over a cell leaves its earlier bytes behind until
// the store is emptied.
// Emptying the store keeps its blocks for the rows that come next (a dataset opened again reads
// into memory it already has, instead of faulting fresh pages in); Trim gives back what the last
// filling did not use.
class TRowStore {
 public:
  void Reset(int columns) {
    if (static_cast<std::size_t>(columns) != columns_) blocks_.clear();
    for (Block& block : blocks_) block.bytes.clear();
    columns_ = static_cast<std::size_t>(columns);
    rows_ = 0;
  }

  void Trim() {
    const auto used = static_cast<std::ptrdiff_t>((rows_ + kRowsPerBlock - 1) / kRowsPerBlock);
    blocks_.erase(blocks_.begin() + used, blocks_.end());
  }

  // Appends a row of unassigned (or Null) values, to be set column by column; returns its slot.
  std::uint32_t AddRow(TVarType initial = TVarType::varEmpty) {
    const std::size_t blockIndex = rows_ / kRowsPerBlock;
    if (blockIndex == blocks_.size()) blocks_.emplace_back(kRowsPerBlock * columns_);
    const auto slot = static_cast<std::uint32_t>(rows_++);
    std::fill_n(blocks_[blockIndex].types.begin() + static_cast<std::ptrdiff_t>(Cell(slot, 0)), columns_,
                static_cast<std::uint8_t>(initial));
    return slot;
  }

  void SetNull(std::uint32_t slot, int column) { Put(slot, column, TVarType::varNull, 0); }
  void SetNumber(std::uint32_t slot, int column, double value) {
    Put(slot, column, TVarType::varDouble, std::bit_cast<std::uint64_t>(value));
  }
  void SetDate(std::uint32_t slot, int column, TDateTime value) {
    Put(slot, column, TVarType::varDate, std::bit_cast<std::uint64_t>(value.value));
  }
  void SetText(std::uint32_t slot, int column, std::string_view text) { PutBytes(slot, column, TVarType::varString, text); }
  void SetBlob(std::uint32_t slot, int column, std::string_view bytes) { PutBytes(slot, column, TVarType::varBlob, bytes); }
  void Set(std::uint32_t slot, int column, const Variant& value) {
    switch (value.VarType()) {
      case TVarType::varEmpty: Put(slot, column, TVarType::varEmpty, 0); break;
      case TVarType::varNull: SetNull(slot, column); break;
      case TVarType::varBoolean: Put(slot, column, TVarType::varBoolean, value.AsBoolean() ? 1 : 0); break;
      case TVarType::varInteger:
        Put(slot, column, TVarType::varInteger, std::bit_cast<std::uint64_t>(value.AsInteger()));
        break;
      case TVarType::varDouble: SetNumber(slot, column, value.AsFloat()); break;
      case TVarType::varString: SetText(slot, column, value.Bytes()); break;
      case TVarType::varDate: SetDate(slot, column, value.AsDateTime()); break;
      case TVarType::varBlob: SetBlob(slot, column, value.Bytes()); break;
    }
  }
  // A value of this store or of another one.
  void Set(std::uint32_t slot, int column, const TStoredValue& value) {
    if (value.bytes_)
      PutStoredBytes(slot, column, value.type_, value.Bytes());
    else
      Put(slot, column, value.type_, value.payload_);
  }
  void CopyRow(const TRowStore& from, std::uint32_t fromSlot, std::uint32_t slot) {
    for (std::size_t i = 0; i < columns_; ++i) Set(slot, static_cast<int>(i), from.Get(fromSlot, static_cast<int>(i)));
  }
  // The cells of one row, for a driver writing the row it read column after column.
  TRowCells Cells(std::uint32_t slot);
  TStoredValue Get(std::uint32_t slot, int column) const {
    const Block& block = blocks_[slot / kRowsPerBlock];
    const std::size_t cell = Cell(slot, column);
    const auto type = static_cast<TVarType>(block.types[cell]);
    const std::uint64_t payload = block.payloads[cell];
    const bool hasBytes = type == TVarType::varString || type == TVarType::varBlob;
    return {type, payload, hasBytes ? block.bytes.data() + payload : nullptr};
  }

 private:
  static constexpr std::size_t kRowsPerBlock = 1024;

  // Sized for a full block when made, so that adding a row only counts it.
  struct Block {
    explicit Block(std::size_t values) : types(values), payloads(values) {}
    std::vector<std::uint8_t> types;      // a TVarType a value
    std::vector<std::uint64_t> payloads;  // the number's bits, or where the bytes start in `bytes`
    std::string bytes;                    // each text or blob as its 32-bit length and its bytes
  };

  std::size_t Cell(std::uint32_t slot, int column) const {
    return (slot % kRowsPerBlock) * columns_ + static_cast<std::size_t>(column);
  }
  void Put(std::uint32_t slot, int column, TVarType type, std::uint64_t payload) {
    Block& block = blocks_[slot / kRowsPerBlock];
    const std::size_t cell = Cell(slot, column);
    block.types[cell] = static_cast<std::uint8_t>(type);
    block.payloads[cell] = payload;
  }
  void PutBytes(std::uint32_t slot, int column, TVarType type, std::string_view data) {
    std::string& bytes = blocks_[slot / kRowsPerBlock].bytes;
    Put(slot, column, type, bytes.size());
    TRowCells::AppendSized(bytes, data);
  }
  // A value of a store, which may lie in the buffer it goes to (a row copied within its block): growing the buffer
  // may move the bytes it is copied from.
  void PutStoredBytes(std::uint32_t slot, int column, TVarType type, std::string_view data) {
    std::string& bytes = blocks_[slot / kRowsPerBlock].bytes;
    const std::less<const char*> before;
    if (before(data.data(), bytes.data()) || !before(data.data(), bytes.data() + bytes.size())) {
      PutBytes(slot, column, type, data);
      return;
    }
    const auto from = static_cast<std::size_t>(data.data() - bytes.data());
    const auto size = static_cast<std::uint32_t>(data.size());
    Put(slot, column, type, bytes.size());
    bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
    bytes.append(bytes, from, data.size());
  }

  std::vector<Block> blocks_;  // rows never move between blocks; a block's bytes may grow
  std::size_t columns_ = 0;
  std::size_t rows_ = 0;
};

inline TRowCells TRowStore::Cells(std::uint32_t slot) {
  Block& block = blocks_[slot / kRowsPerBlock];
  const std::size_t first = Cell(slot, 0);
  return {block.types.data() + first, block.payloads.data() + first, block.bytes};
}

// One row of a store as the update statements read a record's values; an empty row reads as Null.
class TStoredRow {
 public:
  TStoredRow() = default;
  TStoredRow(const TRowStore& store, std::uint32_t slot) : store_(&store), slot_(slot) {}
  bool Empty() const { return store_ == nullptr; }
  TStoredValue operator[](int column) const {
    return store_ ? store_->Get(slot_, column) : TStoredValue(TVarType::varNull, 0, nullptr);
  }

 private:
  const TRowStore* store_ = nullptr;
  std::uint32_t slot_ = 0;
};

}  // namespace vcl
