/*
 * Feeds every dataset notification into Reset or Show, which ask the control to show the field
 * again; Reset and most notifications also drop the modified flag. UpdateRecord writes a modified
 * value back once through OnUpdateData.
 */
#include "platform/ui/FieldDataLink.h"

namespace vcl {

void TFieldDataLink::SetFieldName(const std::string& name) {
  field_name_ = name;
  Reset();
}

TField* TFieldDataLink::Field() const {
  if (!Active() || field_name_.empty()) return nullptr;
  return DataSet()->FindField(field_name_);
}

bool TFieldDataLink::CanModify() const {
  TField* field = Field();
  return field && !field->ReadOnly() && DataSet()->CanModify();
}

bool TFieldDataLink::EditField() { return CanModify() && Edit(); }

void TFieldDataLink::UpdateRecord() {
  // updating_ blocks re-entry and silences Show while the value is written; on failure modified_
  // stays set, so the user's change is not lost.
  if (!modified_ || updating_) return;
  updating_ = true;
  try {
    if (OnUpdateData) OnUpdateData();
  } catch (...) {
    updating_ = false;
    throw;
  }
  updating_ = false;
  modified_ = false;
}

void TFieldDataLink::Reset() {
  modified_ = false;
  Show();
}

void TFieldDataLink::Show() {
  if (!updating_ && OnDataChange) OnDataChange();
}

void TFieldDataLink::ActiveChanged() {
  modified_ = false;
  Show();
  if (OnStateChange) OnStateChange();
}

void TFieldDataLink::StateChanged() {
  if (!Editing()) modified_ = false;
  Show();
  if (OnStateChange) OnStateChange();
}

void TFieldDataLink::DataSetChanged() { Reset(); }

void TFieldDataLink::RecordChanged(TField* field) {
  // A change to another field is ignored; nullptr stands for the whole record.
  if (field && field != Field()) return;
  Reset();
}

void TFieldDataLink::DataSetScrolled() { Reset(); }

void TFieldDataLink::UpdateData() { UpdateRecord(); }

}  // namespace vcl
