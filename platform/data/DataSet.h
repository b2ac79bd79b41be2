#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"
#include "platform/data/Driver.h"
#include "platform/data/Field.h"
#include "platform/data/RowStore.h"

namespace vcl {

class TDataSource;
class TUpdateSQL;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// What a record's cached change is.
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

// Options of Locate; combine them with |.
enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// Marks one record of one opening of a dataset. A bookmark of an earlier opening, or of a record
// deleted since, is not valid.
struct TBookmark {
  std::uint32_t Opening = 0;
  std::uint32_t Record = 0;
  friend bool operator==(const TBookmark&, const TBookmark&) = default;
};

// What a dataset tells its data sources (and through them the data-aware controls).
enum class TDataEvent { ActiveChanged, StateChanged, DataSetChanged, RecordChanged, Scrolled, UpdateData };

// A set of records with a cursor, the states browse/edit/insert and cached updates.
// Every record of a result is read when the dataset opens, so an open dataset needs no live
// statement and survives a rollback or a closed connection.
class TDataSet {
 public:
  using TDataSetNotifyEvent = std::function<void(TDataSet&)>;

  TDataSet();
  virtual ~TDataSet();
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  // Events. One that raises stops the operation it belongs to.
  TDataSetNotifyEvent BeforeOpen, AfterOpen;
  TDataSetNotifyEvent BeforeInsert, AfterInsert;
  TDataSetNotifyEvent BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost;
  TDataSetNotifyEvent BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete;
  TDataSetNotifyEvent AfterScroll;

  // Named in error texts.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  TDataSetState State() const { return state_; }
  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool value) { value ? Open() : Close(); }
  void Open();
  // Closes without a question: an edit in progress and every cached change are dropped. The memory
  // of the rows stays with the dataset for its next opening.
  void Close();

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField& Fields(int index) const {
    if (index < 0 || index >= FieldCount()) FieldIndexError(index);
    return *fields_[static_cast<std::size_t>(index)];
  }
  TField* FindField(std::string_view name) const;  // names compare without regard to case
  TField& FieldByName(std::string_view name) const;

  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int MoveBy(int distance);  // returns how far it moved
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  bool IsEmpty() const { return RecordCount() == 0; }
  int RecordCount() const;
  int RecNo() const;  // 1-based; 0 when empty or closed, -1 for a record being inserted
  void SetRecNo(int value);

  // Moves to the first record, in dataset order, whose fields (a ';'-separated list) hold the values.
  // Returns false and stays where it is when there is none.
  bool Locate(std::string_view keyFields, const Variant& keyValue, TLocateOptions options = 0);
  bool Locate(std::string_view keyFields, const std::vector<Variant>& keyValues, TLocateOptions options = 0);

  TBookmark GetBookmark() const;
  void GotoBookmark(const TBookmark& bookmark);
  bool BookmarkValid(const TBookmark& bookmark) const;
  // The RecNo of the record a bookmark marks; 0 when it marks none.
  int RecNoOf(const TBookmark& bookmark) const;
  // Negative, 0 or positive as a comes before, is, or comes after b in dataset order.
  int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

  // Editable only with cached updates: a change is recorded and reaches the database at ApplyUpdates.
  bool CanModify() const { return Active() && cachedUpdates_; }
  void Insert();
  void Append();
  void Edit();  // on an empty dataset, inserts
  void Post();
  void Cancel();
  void Delete();
  // Asks the data-aware controls to write what they hold into the fields (before a post).
  void UpdateRecord();
  // Posts a modified edit or insert, cancels an unmodified one.
  void CheckBrowseMode();
  bool Modified() const { return modified_; }

  bool CachedUpdates() const { return cachedUpdates_; }
  void SetCachedUpdates(bool value);
  TUpdateSQL* UpdateObject() const { return updateObject_; }
  void SetUpdateObject(TUpdateSQL* value) { updateObject_ = value; }
  bool UpdatesPending() const { return !changes_.empty(); }
  TUpdateStatus UpdateStatus() const;
  // Runs the statements of the cached changes in the order they were made, each of which must
  // change exactly one row. If one fails, the cache stays as it was and the error propagates; the
  // statements already run are undone by the caller's rollback (or by the transaction this opens
  // when none is open). The cache is kept until CommitUpdates.
  void ApplyUpdates();
  void CommitUpdates();  // forgets the cached changes: the records now show the database
  void CancelUpdates();  // undoes every cached change, the record being edited included
  void RevertRecord();   // undoes the current record's cached change

  // While disabled, data sources hear nothing; enabling tells them everything changed.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // How the fields turn numbers and dates into text and back.
  virtual const TFormatSettings& FormatSettings() const;

  // The stored value of a field of the record at RecNo recNo, without moving: what a grid shows.
  Variant ValueAt(int recNo, int fieldIndex) const { return StoredValueAt(recNo, fieldIndex).ToVariant(); }
  // The same value where the dataset keeps it, so that a grid painting a text makes no Variant of it first;
  // valid until the dataset changes.
  TStoredValue StoredValueAt(int recNo, int fieldIndex) const;

 protected:
  // Reads the result of an executed statement: its columns become the fields (a field of an
  // earlier opening with the same name and class is kept, with its settings) and every row is read.
  void LoadResult(IDriverStatement& statement);
  // Runs the statement of the dataset and calls LoadResult.
  virtual void OpenCursor() = 0;
  virtual void CloseCursor() {}
  // True when an open dataset no longer shows what its statement asks (the statement was changed),
  // so that Open runs it again.
  virtual bool CursorStale() const { return false; }
  // The connection cached updates are applied on.
  virtual IDriverConnection& UpdateConnection() = 0;

 private:
  friend class TField;
  friend class TDataSource;
  // Kept for every row read, so it stays within 16 bytes.
  struct Record {
    Record(std::uint32_t s, bool c) : slot(s), changed(c) {}
    std::uint32_t slot;          // of the current values, in changed_ or else in rows_
    std::uint32_t oldSlot = 0;   // of the values before the first cached change, while hasOld
    TUpdateStatus status : 8 = usUnmodified;
    bool changed;             // the values live in changed_ (the record was edited, inserted or refreshed)
    bool alive = true;        // false once dropped from order_ (a cancelled insert, a committed deletion)
    bool hasOld = false;      // a cached change keeps the values it replaced
    bool oldChanged = false;  // those values live in changed_, else in rows_
  };
  static_assert(sizeof(Record) <= 16);
  // Compares field names without regard to case, as FindField does.
  struct FieldNameHash {
    std::size_t operator()(std::string_view name) const;
  };
  struct SameFieldName {
    bool operator()(std::string_view a, std::string_view b) const;
  };

  [[noreturn]] void FieldIndexError(int index) const;
  // Read for every field of every row walked, so these stay inline.
  Variant CurrentValue(int fieldIndex) const { return CurrentStoredValue(fieldIndex).ToVariant(); }
  // The current record's value where it lies (the edit buffer while editing or inserting): the
  // fields read numbers and texts from there without making a Variant. Null without a record.
  [[gnu::always_inline]] TStoredValue CurrentStoredValue(int fieldIndex) const {
    if (state_ == dsBrowse && order_.size() > deleted_) [[likely]] {
      const Record& record = RecordAt(cursor_);
      return StoreOf(record.changed).Get(record.slot, fieldIndex);
    }
    if (state_ == dsEdit || state_ == dsInsert) return changed_.Get(editSlot_, fieldIndex);
    return {TVarType::varNull, 0, nullptr};
  }
  const TRowStore& StoreOf(bool changed) const { return changed ? changed_ : rows_; }
  TStoredRow RowOf(const Record& record) const { return {StoreOf(record.changed), record.slot}; }
  TStoredRow OldRowOf(const Record& record) const {
    return record.hasOld ? TStoredRow(StoreOf(record.oldChanged), record.oldSlot) : RowOf(record);
  }
  Variant ValueOf(const Record& record, int fieldIndex) const {
    return StoreOf(record.changed).Get(record.slot, fieldIndex).ToVariant();
  }
  void SetFieldValue(TField& field, const Variant& value) {
    CheckFieldWritable(field);
    StoreFieldValue(field, field.Normalize(value));
  }
  // Raises unless the dataset edits or inserts and the field may be written.
  void CheckFieldWritable(const TField& field) const;
  // Writes a value already in the field's form into the record being edited or inserted.
  void StoreFieldValue(TField& field, Variant&& value);
  void StoreFieldText(TField& field, std::string_view text);  // the empty text is Null
  void StoreFieldNumber(TField& field, double value);
  void FieldStored(TField& field);
  Variant OldFieldValue(int fieldIndex) const;
  bool FieldModified(int fieldIndex) const;

  Record& RecordAt(std::size_t position) { return pool_[order_[position]]; }
  const Record& RecordAt(std::size_t position) const { return pool_[order_[position]]; }
  bool Visible(std::size_t position) const { return RecordAt(position).status != usDeleted; }
  bool HasCurrent() const { return state_ != dsInactive && order_.size() > deleted_; }
  std::size_t PositionOf(std::uint32_t id) const;
  // The RecNo of the visible record at that position.
  int NumberAt(std::size_t position) const;
  int Step(int direction, int distance);
  std::size_t VisibleNear(std::size_t position) const;
  void SettleCursor(std::size_t position);
  void MoveTo(std::size_t position);
  void CheckActive() const;
  void CheckCanModify() const;
  void BeginEdit(TDataSetState state, std::size_t insertAt);
  void EndEdit();
  std::vector<Variant> ValuesOf(const Record& record) const;
  // Writes the values into a new row of changed_, where the record keeps them from then on.
  void StoreValues(Record& record, const std::vector<Variant>& values);
  void Kill(Record& record);
  void InsertRecord(std::size_t position, std::uint32_t id);
  void RemoveRecord(std::size_t position);
  void RecordChange(std::uint32_t id, TUpdateStatus status);
  void ForgetChange(std::uint32_t id);
  void Revert(std::uint32_t id);
  void DropDeadRecords();
  void CheckRequiredFields() const;
  bool Matches(const std::vector<TField*>& fields, const std::vector<Variant>& values, TLocateOptions options,
               const Record& record) const;
  void Fire(const TDataSetNotifyEvent& event) { if (event) event(*this); }
  // Called several times for every record edited or inserted, mostly with no one to tell.
  void Notify(TDataEvent event, TField* field = nullptr) {
    if (disableCount_ == 0 && !dataSources_.empty()) NotifySources(event, field);
  }
  void NotifySources(TDataEvent event, TField* field);
  void SetState(TDataSetState state);

  std::string name_;
  TDataSetState state_ = dsInactive;
  std::vector<std::unique_ptr<TField>> fields_;
  // Each name once, to its first field: reports look fields up by name on every record they print.
  std::unordered_map<std::string_view, TField*, FieldNameHash, SameFieldName> fieldsByName_;
  std::vector<Record> pool_;          // every record of this opening, by id; an id is never reused
  TRowStore rows_;                    // the values of the records as read
  TRowStore changed_;                 // the values of the records changed since, and the edit buffer
  std::vector<std::uint32_t> order_;  // record ids in dataset order, cached deletions included
  // Where each record id stands in order_, built when a bookmark asks and valid unless positionsStale_.
  mutable std::vector<std::uint32_t> positions_;
  mutable bool positionsStale_ = false;
  std::size_t deleted_ = 0;  // cached deletions inside order_
  std::size_t cursor_ = 0;   // position in order_ of the current record
  bool bof_ = true;
  bool eof_ = true;
  std::uint32_t opening_ = 0;

  std::uint32_t editSlot_ = 0;  // the row of changed_ that holds the record being edited or inserted
  // Edits are numbered, and each field keeps the number of the edit that last wrote it, so that
  // starting an edit clears nothing.
  std::uint64_t edit_ = 0;
  std::vector<std::uint64_t> writtenInEdit_;
  bool modified_ = false;
  std::size_t insertAt_ = 0;

  bool cachedUpdates_ = false;
  TUpdateSQL* updateObject_ = nullptr;
  std::vector<std::uint32_t> changes_;  // changed record ids in the order of their first change

  std::vector<TDataSource*> dataSources_;
  int disableCount_ = 0;
  TDataSetState stateWhenDisabled_ = dsInactive;
};

// Here rather than in Field.h, which cannot see the dataset, so that reading a field stays inline.
inline Variant TField::Value() const { return dataSet_.CurrentValue(index_); }

}  // namespace vcl
