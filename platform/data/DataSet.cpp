/*
 * Implements a dataset's cursor, edit buffer and cached updates. Records live in pool_, indexed by
 * an id that stays fixed while the dataset is open. order_ lists the ids in display order, and
 * positions_ maps ids back to positions, rebuilt lazily when positionsStale_ is set. Values come
 * from rows_ (as fetched) or changed_ (edit buffers and refreshed values), depending on each
 * record's slot and changed flag. Deleted records stay in order_, counted by deleted_, and
 * changes_ queues ids for ApplyUpdates, CommitUpdates and the reverting methods. Public operations
 * fire their Before event, do the work and notify data sources, then fire their After event.
 */
#include "platform/data/DataSet.h"

#include <algorithm>
#include <tuple>

#include "platform/core/BuiltInTexts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/data/DataSource.h"
#include "platform/data/RowSource.h"
#include "platform/data/UpdateApplier.h"

namespace vcl {
namespace {

bool IsEditing(TDataSetState state) { return state == dsEdit || state == dsInsert; }

bool IsText(TFieldType type) { return type == TFieldType::ftString || type == TFieldType::ftMemo; }

// Null and unassigned match only each other. Text fields compare as strings, optionally by prefix
// and ignoring case; dates and floats compare numerically; other types compare by AsString. With
// loPartialKey, the key "Sm" matches "Smith".
bool SameValue(const TField& field, const Variant& stored, const Variant& key, TLocateOptions options) {
  if (key.IsNullOrEmpty() || stored.IsNullOrEmpty()) return key.IsNullOrEmpty() && stored.IsNullOrEmpty();
  try {
    if (IsText(field.DataType())) {
      const std::string text = stored.AsString();
      const std::string wanted = key.AsString();
      const std::string_view compared =
          (options & loPartialKey) ? std::string_view(text).substr(0, wanted.size()) : std::string_view(text);
      return (options & loCaseInsensitive) ? SameText(compared, wanted) : compared == wanted;
    }
    if (field.DataType() == TFieldType::ftDateTime) return stored.AsDateTime() == key.AsDateTime();
    if (field.DataType() == TFieldType::ftFloat) return stored.AsFloat() == key.AsFloat();
    // The integer 5 matches the key "5" but not "5.0".
    return stored.AsString() == key.AsString();
  } catch (const Exception&) {
    return false;  // a key that cannot be read as the field's type matches no record
  }
}

// Splits on ';', trims spaces and drops empty names: "Id; Name;;" gives Id and Name. Duplicates
// are kept.
std::vector<std::string_view> SplitFieldList(std::string_view list) {
  std::vector<std::string_view> names;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    std::string_view name = list.substr(0, end);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) names.push_back(name);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return names;
}

[[noreturn]] void Fail(const std::string& name, const std::string& message) {
  throw EDatabaseError(name.empty() ? message : name + ": " + message);
}

}  // namespace

TDataSet::TDataSet() = default;

const TFormatSettings& TDataSet::FormatSettings() const {
  // One default instance is shared by every dataset.
  static const TFormatSettings defaults;
  return defaults;
}

TDataSet::~TDataSet() {
  // Detaches the sources so that they do not keep pointing at a destroyed dataset.
  for (TDataSource* source : dataSources_) source->dataSet_ = nullptr;
}

// --- opening and closing ---

void TDataSet::Open() {
  if (Active()) {
    // An open dataset is reopened only when its cursor is stale.
    if (!CursorStale()) return;
    Close();
  }
  Fire(BeforeOpen);
  try {
    OpenCursor();
  } catch (...) {
    // A query that failed part way keeps none of the rows it had read.
    pool_.clear();
    order_.clear();
    rows_.Reset(FieldCount());
    rows_.Trim();
    throw;
  }
  // Bookmarks carry the opening count, so those taken before a reopen fail BookmarkValid.
  ++opening_;
  cursor_ = 0;
  bof_ = true;
  // Bof is always set on open, and Eof is set too when the result is empty.
  eof_ = order_.empty();
  SetState(dsBrowse);
  Notify(TDataEvent::ActiveChanged);
  Notify(TDataEvent::DataSetChanged);
  Fire(AfterOpen);
  Fire(AfterScroll);
}

void TDataSet::Close() {
  // Drops all cached changes without applying them; no Before or After events fire.
  if (!Active()) return;
  modified_ = false;
  pool_.clear();
  order_.clear();
  rows_.Reset(FieldCount());
  changed_.Reset(FieldCount());
  changes_.clear();
  deleted_ = 0;
  cursor_ = 0;
  bof_ = eof_ = true;
  CloseCursor();
  SetState(dsInactive);
  Notify(TDataEvent::ActiveChanged);
}

void TDataSet::LoadResult(IDriverStatement& statement) {
  const int columns = statement.ColumnCount();
  std::vector<std::unique_ptr<TField>> fields;
  fields.reserve(columns);
  for (int i = 0; i < columns; ++i) {
    const TColumnInfo& column = statement.Column(i);
    std::unique_ptr<TField> field = TField::Create(*this, column, i);
    // The old TField object is kept when the column at the same index has the same name (ignoring
    // case) and class, so pointers to it stay valid.
    const bool sameAsBefore = i < FieldCount() && SameText(fields_[i]->FieldName(), column.Name) &&
                              fields_[i]->ClassName() == field->ClassName();
    fields.push_back(sameAsBefore ? std::move(fields_[i]) : std::move(field));
  }
  fields_ = std::move(fields);
  fieldsByName_.clear();
  // try_emplace keeps the first of two columns whose names differ only in case.
  for (const auto& field : fields_) fieldsByName_.try_emplace(field->FieldName(), field.get());

  pool_.clear();
  order_.clear();
  changes_.clear();
  deleted_ = 0;
  positionsStale_ = true;
  rows_.Reset(columns);
  changed_.Reset(columns);
  // A statement that implements IDriverRowSource fills each row itself; otherwise values are read
  // one column at a time.
  const auto* source = dynamic_cast<const IDriverRowSource*>(&statement);
  while (statement.Fetch()) {
    const std::uint32_t slot = rows_.AddRow();
    if (source)
      source->ReadRow(rows_, slot);
    else
      for (int i = 0; i < columns; ++i) rows_.Set(slot, i, statement.Value(i));
    // A record's id is its pool index, and order_ starts in fetch order.
    order_.push_back(static_cast<std::uint32_t>(pool_.size()));
    // Here the second argument is false; Post passes true when the row lives in changed_.
    pool_.emplace_back(slot, false);
  }
  rows_.Trim();
  // A large result is held for as long as the dataset is open: not with the room of its last doubling.
  pool_.shrink_to_fit();
  order_.shrink_to_fit();
}

void TDataSet::CheckActive() const {
  if (!Active()) Fail(name_, "Cannot perform this operation on a closed dataset");
}

// --- fields ---

void TDataSet::FieldIndexError(int index) const {
  Fail(name_, "List index out of bounds (" + std::to_string(index) + ")");
}

std::size_t TDataSet::FieldNameHash::operator()(std::string_view name) const {
  // Only a to z are folded to capitals, so "id" and "ID" land in the same bucket for SameFieldName
  // to compare.
  std::size_t hash = 14695981039346656037ull;  // FNV-1a over the letters in capitals
  for (const char c : name) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    hash = (hash ^ static_cast<unsigned char>(upper)) * 1099511628211ull;
  }
  return hash;
}

bool TDataSet::SameFieldName::operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }

TField* TDataSet::FindField(std::string_view name) const {
  const auto found = fieldsByName_.find(name);
  return found == fieldsByName_.end() ? nullptr : found->second;
}

TField& TDataSet::FieldByName(std::string_view name) const {
  TField* field = FindField(name);
  if (!field) Fail(name_, "Field '" + std::string(name) + "' not found");
  return *field;
}

void TDataSet::CheckFieldWritable(const TField& field) const {
  // Writes are allowed only in edit or insert state and never to a read-only field.
  if (!IsEditing(state_)) Fail(name_, BuiltInText("SNotEditing"));
  if (field.ReadOnly()) Fail(name_, BuiltInText("SFieldReadOnly", field.FieldName()));
}

void TDataSet::StoreFieldValue(TField& field, Variant&& value) {
  changed_.Set(editSlot_, field.Index(), value);
  FieldStored(field);
}

void TDataSet::StoreFieldText(TField& field, std::string_view text) {
  // Empty text is stored as Null, so CheckRequiredFields rejects "".
  if (text.empty())
    changed_.SetNull(editSlot_, field.Index());
  else
    changed_.SetText(editSlot_, field.Index(), text);
  FieldStored(field);
}

void TDataSet::StoreFieldNumber(TField& field, double value) {
  changed_.SetNumber(editSlot_, field.Index(), value);
  FieldStored(field);
}

void TDataSet::FieldStored(TField& field) {
  // Stamping the field with the edit counter lets FieldModified compare against edit_, so no reset
  // is needed between edits: BeginEdit's increment makes every older stamp stale.
  writtenInEdit_[field.Index()] = edit_;
  modified_ = true;
  Notify(TDataEvent::RecordChanged, &field);
}

Variant TDataSet::OldFieldValue(int fieldIndex) const {
  // Null during an insert, on an empty dataset, or for a record inserted since opening.
  if (state_ == dsInsert || !HasCurrent()) return Variant::Null();
  const Record& record = RecordAt(cursor_);
  if (record.status == usInserted) return Variant::Null();
  return OldRowOf(record)[fieldIndex].ToVariant();
}

bool TDataSet::FieldModified(int fieldIndex) const { return IsEditing(state_) && writtenInEdit_[fieldIndex] == edit_; }

TStoredValue TDataSet::StoredValueAt(int recNo, int fieldIndex) const {
  CheckActive();
  if (recNo < 1 || recNo > RecordCount()) Fail(name_, "Record " + std::to_string(recNo) + " out of range");
  if (fieldIndex < 0 || fieldIndex >= FieldCount()) FieldIndexError(fieldIndex);
  // The record being edited is read from the edit buffer, not from its stored row.
  if (state_ == dsEdit && recNo == RecNo()) return changed_.Get(editSlot_, fieldIndex);
  std::size_t position = static_cast<std::size_t>(recNo - 1);
  // With deletions, record numbers count only visible records. For example, if position 1 is
  // deleted, recNo 2 scans to position 2. The loop ends because recNo is at most RecordCount.
  if (deleted_ > 0) {
    position = 0;
    for (int seen = 0;; ++position)
      if (Visible(position) && ++seen == recNo) break;
  }
  const Record& record = RecordAt(position);
  return StoreOf(record.changed).Get(record.slot, fieldIndex);
}

// --- records and the cursor ---

int TDataSet::RecordCount() const { return Active() ? static_cast<int>(order_.size() - deleted_) : 0; }

std::size_t TDataSet::PositionOf(std::uint32_t id) const {
  // Ids missing from order_ keep leftover entries; only ids that pass BookmarkValid, or those
  // taken from order_, are looked up.
  if (positionsStale_) {
    positions_.resize(pool_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) positions_[order_[i]] = static_cast<std::uint32_t>(i);
    positionsStale_ = false;
  }
  return positions_[id];
}

// The visible record at or after position, else the last one before it; there must be one.
std::size_t TDataSet::VisibleNear(std::size_t position) const {
  // Searches forward first, then backward from the same clamped start. For example, with five
  // records and positions 2 to 4 deleted, position 3 gives 1.
  std::size_t p = std::min(position, order_.size() - 1);
  while (p < order_.size() && !Visible(p)) ++p;
  if (p < order_.size()) return p;
  p = std::min(position, order_.size() - 1);
  while (!Visible(p)) --p;
  return p;
}

void TDataSet::SettleCursor(std::size_t position) {
  if (HasCurrent()) {
    cursor_ = VisibleNear(position);
    bof_ = eof_ = false;
  } else {
    cursor_ = 0;
    bof_ = eof_ = true;
  }
}

void TDataSet::MoveTo(std::size_t position) {
  // Bof and Eof are always cleared, but Scrolled is sent only when the position really changes.
  const bool moved = position != cursor_;
  cursor_ = position;
  bof_ = eof_ = false;
  if (moved) Notify(TDataEvent::Scrolled);
}

int TDataSet::RecNo() const {
  // Gives -1 while inserting and 0 on an empty dataset.
  if (state_ == dsInsert) return -1;
  if (!HasCurrent()) return 0;
  return NumberAt(cursor_);
}

int TDataSet::RecNoOf(const TBookmark& bookmark) const {
  return BookmarkValid(bookmark) ? NumberAt(PositionOf(bookmark.Record)) : 0;
}

int TDataSet::NumberAt(std::size_t position) const {
  if (deleted_ == 0) return static_cast<int>(position) + 1;
  int number = 0;
  for (std::size_t p = 0; p <= position; ++p)
    if (Visible(p)) ++number;
  return number;
}

void TDataSet::SetRecNo(int value) {
  CheckBrowseMode();
  if (value < 1 || value > RecordCount()) Fail(name_, "Record " + std::to_string(value) + " out of range");
  // Moving by the difference goes through Step, so deleted records are skipped.
  MoveBy(value - RecNo());
}

void TDataSet::First() {
  CheckBrowseMode();
  // Bof is set and AfterScroll fires even when the cursor is already first.
  if (HasCurrent()) MoveTo(VisibleNear(0));
  bof_ = true;
  eof_ = !HasCurrent();
  Fire(AfterScroll);
}

void TDataSet::Last() {
  CheckBrowseMode();
  if (HasCurrent()) MoveTo(VisibleNear(order_.size() - 1));
  eof_ = true;
  bof_ = !HasCurrent();
  Fire(AfterScroll);
}

int TDataSet::MoveBy(int distance) {
  if (state_ != dsBrowse) CheckBrowseMode();  // a walk moves row after row in browse mode
  if (!HasCurrent()) {
    bof_ = eof_ = true;
    Fire(AfterScroll);
    return 0;
  }
  // A negative distance steps backward and the count is negated: MoveBy(-3) from record 2 returns
  // -1 and sets Bof.
  const int moved = distance >= 0 ? Step(1, distance) : -Step(-1, -distance);
  Fire(AfterScroll);
  return moved;
}

// Moves up to `distance` visible records in `direction`; at the end sets Bof or Eof.
int TDataSet::Step(int direction, int distance) {
  std::size_t position = cursor_;
  int moved = 0;
  if (deleted_ == 0) {
    // For example, with 10 records, the cursor at 8 and a distance of 5, room is 1, so one record
    // is moved and Eof is set.
    const std::size_t room = direction > 0 ? order_.size() - 1 - cursor_ : cursor_;
    moved = static_cast<int>(std::min<std::size_t>(room, static_cast<std::size_t>(distance)));
    position = direction > 0 ? cursor_ + moved : cursor_ - moved;
  } else {
    // With deletions, the walk goes position by position and counts only visible records.
    for (std::size_t p = position; moved < distance;) {
      if (direction > 0 ? p + 1 >= order_.size() : p == 0) break;
      p = direction > 0 ? p + 1 : p - 1;
      if (Visible(p)) {
        position = p;
        ++moved;
      }
    }
  }
  // MoveBy(0) sets no end flag, because the 0 records moved equals the 0 asked for.
  const bool hitEnd = moved < distance;
  if (moved > 0) MoveTo(position);
  if (direction > 0) {
    bof_ = false;
    eof_ = hitEnd;
  } else {
    eof_ = false;
    bof_ = hitEnd;
  }
  return moved;
}

bool TDataSet::Locate(std::string_view keyFields, const Variant& keyValue, TLocateOptions options) {
  return Locate(keyFields, std::vector<Variant>{keyValue}, options);
}

bool TDataSet::Locate(std::string_view keyFields, const std::vector<Variant>& keyValues, TLocateOptions options) {
  // Posts or cancels a pending edit before searching.
  CheckBrowseMode();
  std::vector<TField*> fields;
  for (std::string_view name : SplitFieldList(keyFields)) fields.push_back(&FieldByName(name));
  if (fields.empty() || fields.size() != keyValues.size())
    Fail(name_, "Locate needs one value for each of the fields '" + std::string(keyFields) + "'");
  // Scans in display order and stops at the first match; on failure the cursor stays put and
  // AfterScroll does not fire.
  for (std::size_t p = 0; p < order_.size(); ++p) {
    if (!Visible(p) || !Matches(fields, keyValues, options, RecordAt(p))) continue;
    MoveTo(p);
    Fire(AfterScroll);
    return true;
  }
  return false;
}

bool TDataSet::Matches(const std::vector<TField*>& fields, const std::vector<Variant>& values, TLocateOptions options,
                       const Record& record) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!SameValue(*fields[i], ValueOf(record, fields[i]->Index()), values[i], options)) return false;
  return true;
}

// --- bookmarks ---

TBookmark TDataSet::GetBookmark() const {
  if (!HasCurrent() || state_ == dsInsert) return {};
  // A bookmark is the opening count plus the record id, so it still finds its record after inserts
  // move positions.
  return {opening_, order_[cursor_]};
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
  return Active() && bookmark.Opening == opening_ && bookmark.Record < pool_.size() && pool_[bookmark.Record].alive &&
         pool_[bookmark.Record].status != usDeleted;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  CheckBrowseMode();
  if (!BookmarkValid(bookmark)) Fail(name_, "Record not found");
  MoveTo(PositionOf(bookmark.Record));
  Fire(AfterScroll);
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
  const bool aValid = BookmarkValid(a);
  const bool bValid = BookmarkValid(b);
  if (aValid && bValid) {
    const std::size_t pa = PositionOf(a.Record);
    const std::size_t pb = PositionOf(b.Record);
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
  }
  // Bookmarks that mark no record any more come first, in a fixed order among themselves.
  if (aValid != bValid) return aValid ? 1 : -1;
  if (a == b) return 0;
  // Invalid bookmarks are ordered by opening, then by id.
  return std::tie(a.Opening, a.Record) < std::tie(b.Opening, b.Record) ? -1 : 1;
}

// --- editing ---

void TDataSet::CheckCanModify() const {
  if (!CanModify()) Fail(name_, "Cannot modify a read-only dataset");
}

void TDataSet::BeginEdit(TDataSetState state, std::size_t insertAt) {
  // A row of changed_ serves as the buffer: posting an insert or an edit makes it the record's.
  editSlot_ = changed_.AddRow(TVarType::varNull);
  if (state == dsEdit) {
    const Record& record = RecordAt(cursor_);
    // An edit copies the current values into the buffer, so fields left untouched keep their
    // values.
    changed_.CopyRow(StoreOf(record.changed), record.slot, editSlot_);
  }
  ++edit_;
  writtenInEdit_.resize(fields_.size());
  modified_ = false;
  // Post inserts the new record at insertAt_.
  insertAt_ = insertAt;
  SetState(state);
  // Only an insert adds a row, so only an insert announces a dataset change.
  if (state == dsInsert) Notify(TDataEvent::DataSetChanged);
}

void TDataSet::EndEdit() {
  modified_ = false;
  SetState(dsBrowse);
}

void TDataSet::Insert() {
  CheckBrowseMode();
  CheckCanModify();
  Fire(BeforeInsert);
  // Insert places the new record before the current one, or at the end when the dataset is empty.
  BeginEdit(dsInsert, HasCurrent() ? cursor_ : order_.size());
  Fire(AfterInsert);
  Fire(AfterScroll);
}

void TDataSet::Append() {
  CheckBrowseMode();
  CheckCanModify();
  Fire(BeforeInsert);
  BeginEdit(dsInsert, order_.size());
  Fire(AfterInsert);
  Fire(AfterScroll);
}

void TDataSet::Edit() {
  CheckActive();
  if (IsEditing(state_)) return;
  // Editing an empty dataset starts an insert instead.
  if (!HasCurrent()) {
    Insert();
    return;
  }
  CheckCanModify();
  Fire(BeforeEdit);
  BeginEdit(dsEdit, cursor_);
  Fire(AfterEdit);
}

void TDataSet::UpdateRecord() {
  if (!IsEditing(state_)) Fail(name_, BuiltInText("SNotEditing"));
  // UpdateData lets the controls write pending text into the buffer before Post checks it.
  Notify(TDataEvent::UpdateData);
}

void TDataSet::CheckRequiredFields() const {
  for (const auto& field : fields_)
    if (field->Required() && changed_.Get(editSlot_, field->Index()).IsNullOrEmpty())
      Fail(name_, "Field '" + field->FieldName() + "' must have a value");
}

void TDataSet::Post() {
  CheckActive();
  UpdateRecord();
  Fire(BeforePost);
  CheckRequiredFields();
  if (state_ == dsEdit) {
    const std::uint32_t id = order_[cursor_];
    Record& record = pool_[id];
    // Only the first change keeps the original row as the old one and queues the id, so changes_
    // lists the id once and Revert restores the values as fetched.
    if (record.status == usUnmodified) {
      record.oldSlot = record.slot;
      record.oldChanged = record.changed;
      record.hasOld = true;
      RecordChange(id, usModified);
    }
    // The buffer row becomes the record's row without a copy.
    record.slot = editSlot_;
    record.changed = true;
  } else {
    const auto id = static_cast<std::uint32_t>(pool_.size());
    pool_.emplace_back(editSlot_, true);
    InsertRecord(insertAt_, id);
    RecordChange(id, usInserted);
    // The cursor moves to the newly inserted record.
    cursor_ = insertAt_;
  }
  bof_ = eof_ = false;
  EndEdit();
  Notify(TDataEvent::DataSetChanged);
  Fire(AfterPost);
}

void TDataSet::Cancel() {
  if (!IsEditing(state_)) return;
  Fire(BeforeCancel);
  // The buffer row stays unused in changed_ until its next Reset.
  EndEdit();
  Notify(TDataEvent::DataSetChanged);
  Fire(AfterCancel);
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  if (!IsEditing(state_)) return;
  UpdateRecord();
  // Leaving edit mode saves a modified record; if Post throws, for example on a missing required
  // field, the dataset stays in edit mode.
  if (modified_)
    Post();
  else
    Cancel();
}

void TDataSet::Delete() {
  CheckActive();
  if (state_ == dsInsert) {
    // Deleting while inserting only discards the new record.
    Cancel();
    return;
  }
  if (!HasCurrent()) Fail(name_, "Cannot perform this operation on an empty dataset");
  CheckCanModify();
  Fire(BeforeDelete);
  if (state_ == dsEdit) EndEdit();
  const std::uint32_t id = order_[cursor_];
  Record& record = pool_[id];
  // A record inserted since opening is removed outright. Other records are only marked deleted, so
  // Revert can bring them back; a record already modified is not queued a second time.
  if (record.status == usInserted) {
    ForgetChange(id);
    RemoveRecord(cursor_);
  } else {
    if (record.status == usUnmodified) RecordChange(id, usDeleted);
    record.status = usDeleted;
    ++deleted_;
  }
  // The cursor goes to the next visible record, or the previous one when none follows.
  SettleCursor(cursor_);
  Notify(TDataEvent::DataSetChanged);
  Fire(AfterDelete);
  Fire(AfterScroll);
}

std::vector<Variant> TDataSet::ValuesOf(const Record& record) const {
  std::vector<Variant> values;
  values.reserve(fields_.size());
  for (int i = 0; i < FieldCount(); ++i) values.push_back(ValueOf(record, i));
  return values;
}

void TDataSet::StoreValues(Record& record, const std::vector<Variant>& values) {
  // Refreshed values go into a new changed_ row, and the record's former row is left as it was.
  const std::uint32_t slot = changed_.AddRow();
  for (int i = 0; i < FieldCount(); ++i) changed_.Set(slot, i, values[static_cast<std::size_t>(i)]);
  record.slot = slot;
  record.changed = true;
}

// A record that left the dataset; its rows stay unused until the dataset closes.
void TDataSet::Kill(Record& record) {
  record.alive = false;
  record.hasOld = false;
}

void TDataSet::InsertRecord(std::size_t position, std::uint32_t id) {
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(position), id);
  positionsStale_ = true;
}

void TDataSet::RemoveRecord(std::size_t position) {
  Kill(RecordAt(position));
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(position));
  positionsStale_ = true;
}

// --- cached updates ---

void TDataSet::SetCachedUpdates(bool value) {
  // Cached updates cannot be switched off while changes are pending.
  if (!value && UpdatesPending()) Fail(name_, "Cached updates are pending; apply or cancel them first");
  cachedUpdates_ = value;
}

TUpdateStatus TDataSet::UpdateStatus() const {
  if (state_ == dsInsert) return usInserted;
  return HasCurrent() ? RecordAt(cursor_).status : usUnmodified;
}

void TDataSet::RecordChange(std::uint32_t id, TUpdateStatus status) {
  pool_[id].status = status;
  // The order of changes_ is the order in which ApplyUpdates runs the statements.
  changes_.push_back(id);
}

void TDataSet::ForgetChange(std::uint32_t id) { std::erase(changes_, id); }

void TDataSet::ApplyUpdates() {
  CheckActive();
  // A pending edit is posted first, so it is applied too.
  CheckBrowseMode();
  if (changes_.empty()) return;
  if (!updateObject_) Fail(name_, "No update object to apply the cached updates with");
  IDriverConnection& connection = UpdateConnection();
  // Without a transaction of the caller's, the statements of one apply still stand or fall together.
  const bool ownTransaction = !connection.InTransaction();
  if (ownTransaction) connection.StartTransaction();
  // Refreshed values are stored only after the statements succeed, so a rollback leaves the
  // dataset's values untouched.
  std::vector<std::pair<std::uint32_t, std::vector<Variant>>> refreshed;
  try {
    TUpdateApplier applier(*updateObject_, connection, *this);
    for (std::uint32_t id : changes_) {
      const Record& record = pool_[id];
      const TStoredRow values = RowOf(record);
      const TStoredRow old = record.status == usInserted ? TStoredRow() : OldRowOf(record);
      applier.Apply(record.status, values, old);
      // Deleted records are not refreshed.
      if (record.status != usDeleted && applier.RefreshesRows()) {
        std::vector<Variant> fresh = ValuesOf(record);
        if (applier.Refresh(fresh, values, old)) refreshed.emplace_back(id, std::move(fresh));
      }
    }
    if (ownTransaction) connection.Commit();
  } catch (...) {
    // Only a transaction started here is rolled back; the caller's transaction is left to the
    // caller. changes_ is kept either way, until CommitUpdates or CancelUpdates.
    if (ownTransaction && connection.InTransaction()) connection.Rollback();
    throw;
  }
  for (auto& [id, fresh] : refreshed) StoreValues(pool_[id], fresh);
  if (!refreshed.empty()) Notify(TDataEvent::DataSetChanged);
}

void TDataSet::CommitUpdates() {
  if (changes_.empty()) return;
  // Accepted deletions leave the dataset and the deleted count; every other record becomes
  // unmodified and drops its old row.
  for (std::uint32_t id : changes_) {
    Record& record = pool_[id];
    if (record.status == usDeleted) {
      Kill(record);
      --deleted_;
    }
    record.status = usUnmodified;
    record.hasOld = false;
  }
  changes_.clear();
  DropDeadRecords();
}

void TDataSet::Revert(std::uint32_t id) {
  Record& record = pool_[id];
  // A record deleted without an earlier edit has no old row and keeps its current one; a modified
  // record returns to the row it had before its first edit.
  switch (record.status) {
    case usInserted: Kill(record); break;
    case usDeleted:
      --deleted_;
      [[fallthrough]];
    case usModified:
      if (record.hasOld) {
        record.slot = record.oldSlot;
        record.changed = record.oldChanged;
      }
      break;
    case usUnmodified: break;
  }
  record.hasOld = false;
  record.status = usUnmodified;
}

void TDataSet::CancelUpdates() {
  if (!Active()) return;
  Cancel();
  // Every queued change is undone, and records inserted since opening die.
  for (std::uint32_t id : changes_) Revert(id);
  changes_.clear();
  DropDeadRecords();
  Notify(TDataEvent::DataSetChanged);
}

void TDataSet::RevertRecord() {
  CheckActive();
  Cancel();
  // Only the current record is reverted, and only when it has a change.
  if (!HasCurrent() || RecordAt(cursor_).status == usUnmodified) return;
  const std::uint32_t id = order_[cursor_];
  ForgetChange(id);
  Revert(id);
  DropDeadRecords();
  Notify(TDataEvent::DataSetChanged);
}

// Removes the records that died from the dataset order, keeping the cursor on its record or,
// when that one died, on the record that followed it.
void TDataSet::DropDeadRecords() {
  // For example, with order a, b, c, d, the cursor on c and b dead, the cursor moves to 1. If c
  // itself is dead, the cursor stays at 2, which is now d.
  std::size_t kept = 0;
  std::size_t cursor = cursor_;
  std::size_t insertAt = insertAt_;
  for (std::size_t p = 0; p < order_.size(); ++p) {
    if (pool_[order_[p]].alive) {
      order_[kept++] = order_[p];
      continue;
    }
    if (p < cursor_) --cursor;
    if (p < insertAt_) --insertAt;
  }
  order_.resize(kept);
  positionsStale_ = true;
  insertAt_ = std::min(insertAt, order_.size());
  SettleCursor(cursor);
}

// --- notifications ---

void TDataSet::SetState(TDataSetState state) {
  // Setting the same state again sends no notification.
  if (state == state_) return;
  state_ = state;
  Notify(TDataEvent::StateChanged);
}

void TDataSet::NotifySources(TDataEvent event, TField* field) {
  // Iterates over a copy, so a handler may add or remove sources during the loop.
  for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) source->DataEvent(event, field);
}

void TDataSet::DisableControls() {
  // Calls nest; the state is recorded at the outermost call.
  if (disableCount_++ == 0) stateWhenDisabled_ = state_;
}

void TDataSet::EnableControls() {
  // An unmatched call is ignored. The outermost call reports a change in being open, a change in
  // state, and always a dataset change.
  if (disableCount_ == 0 || --disableCount_ > 0) return;
  if ((stateWhenDisabled_ == dsInactive) != (state_ == dsInactive)) Notify(TDataEvent::ActiveChanged);
  if (stateWhenDisabled_ != state_) Notify(TDataEvent::StateChanged);
  Notify(TDataEvent::DataSetChanged);
}

}  // namespace vcl
