/*
 * Binds data links to a data source and a data source to a dataset, and passes dataset events on
 * to both. The dataset calls DataEvent through its dataSources_ list; the source forwards the
 * event to each link still bound, then runs its own OnStateChange, OnDataChange or OnUpdateData.
 * Rebinding either end first removes the pointer from the old partner's list, and destructors
 * unbind the same way. A disabled source reports dsInactive and forwards nothing.
 */
#include "platform/data/DataSource.h"

#include <algorithm>

namespace vcl {

// Unbinding takes the link out of its source's list, so a source that outlives the link never
// calls it.
TDataLink::~TDataLink() { SetDataSource(nullptr); }

void TDataLink::SetDataSource(TDataSource* dataSource) {
  if (dataSource == dataSource_) return;
  if (dataSource_) dataSource_->RemoveLink(*this);
  dataSource_ = dataSource;
  if (dataSource_) dataSource_->AddLink(*this);
  // Runs on unbinding too, when Active() already reads false, so a control learns it has lost its
  // dataset.
  ActiveChanged();
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

bool TDataLink::Active() const { return dataSource_ && dataSource_->State() != dsInactive; }

bool TDataLink::Editing() const {
  if (!dataSource_) return false;
  const TDataSetState state = dataSource_->State();
  return state == dsEdit || state == dsInsert;
}

// Goes through the data source, so AutoEdit off or a disabled source leaves the dataset as it is.
// The result is true also when the dataset was already editing.
bool TDataLink::Edit() {
  if (dataSource_) dataSource_->Edit();
  return Editing();
}

TDataSource::~TDataSource() {
  // Takes this source out of the dataset's list before the links are cut loose.
  SetDataSet(nullptr);
  // Links outlive their data source as unbound links.
  for (TDataLink* link : links_) link->dataSource_ = nullptr;
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) std::erase(dataSet_->dataSources_, this);
  dataSet_ = dataSet;
  if (dataSet_) dataSet_->dataSources_.push_back(this);
  // A disabled source stays silent here; enabling it later sends the same two events.
  if (enabled_) {
    DataEvent(TDataEvent::ActiveChanged, nullptr);
    DataEvent(TDataEvent::StateChanged, nullptr);
  }
}

void TDataSource::SetEnabled(bool value) {
  if (value == enabled_) return;
  // A disabled source hears nothing, so the links learn of the change before or after it.
  if (!value) {
    enabled_ = false;
    // enabled_ is cleared first, so each link sees Active() false when its hook runs. The loop
    // walks a copy because a hook may unbind links.
    for (TDataLink* link : std::vector<TDataLink*>(links_)) link->ActiveChanged();
    return;
  }
  enabled_ = true;
  DataEvent(TDataEvent::ActiveChanged, nullptr);
  DataEvent(TDataEvent::StateChanged, nullptr);
}

TDataSetState TDataSource::State() const { return dataSet_ && enabled_ ? dataSet_->State() : dsInactive; }

void TDataSource::Edit() {
  // A dataset that already edits or inserts is left alone.
  if (autoEdit_ && State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::RemoveLink(TDataLink& link) { std::erase(links_, &link); }

void TDataSource::DataEvent(TDataEvent event, TField* field) {
  if (!enabled_) return;
  // A hook may unbind or destroy links (a control freed by a handler), so each one is looked up
  // again before it is called.
  for (TDataLink* link : std::vector<TDataLink*>(links_)) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) continue;
    switch (event) {
      case TDataEvent::ActiveChanged: link->ActiveChanged(); break;
      case TDataEvent::StateChanged: link->StateChanged(); break;
      case TDataEvent::DataSetChanged: link->DataSetChanged(); break;
      case TDataEvent::RecordChanged: link->RecordChanged(field); break;
      case TDataEvent::Scrolled: link->DataSetScrolled(); break;
      case TDataEvent::UpdateData: link->UpdateData(); break;
    }
  }
  // The source's own handlers run after every link has heard the event.
  switch (event) {
    case TDataEvent::StateChanged:
      if (OnStateChange) OnStateChange(*this);
      break;
    case TDataEvent::DataSetChanged:
    case TDataEvent::Scrolled:
    case TDataEvent::RecordChanged:
      if (OnDataChange) OnDataChange(*this, field);
      break;
    case TDataEvent::UpdateData:
      if (OnUpdateData) OnUpdateData(*this);
      break;
    case TDataEvent::ActiveChanged: break;
  }
}

}  // namespace vcl
