#pragma once

#include <functional>
#include <vector>

#include "platform/data/DataSet.h"

namespace vcl {

class TDataSource;

// What a data-aware control derives from to follow a dataset through a data source. The hooks
// run on the user-interface thread, in the order the dataset changes. A link and its data source
// may be destroyed in either order.
class TDataLink {
 public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return dataSource_; }
  void SetDataSource(TDataSource* dataSource);
  TDataSet* DataSet() const;
  bool Active() const;  // the data source is enabled and its dataset open
  bool Editing() const;  // the dataset edits or inserts
  // Puts the dataset into edit mode when it browses and the data source allows it (AutoEdit).
  // Returns whether the dataset now edits or inserts.
  bool Edit();

 protected:
  friend class TDataSource;
  virtual void ActiveChanged() {}                 // the dataset opened or closed (or the link was bound)
  virtual void StateChanged() {}                  // browse, edit or insert began
  virtual void DataSetChanged() {}                // the records as a whole changed: show everything again
  virtual void RecordChanged(TField* /*field*/) {}  // a field of the current record changed; null: the whole record
  virtual void DataSetScrolled() {}               // another record became the current one
  virtual void UpdateData() {}                    // a post is coming: write what the control holds into its field

 private:
  TDataSource* dataSource_ = nullptr;
};

// Connects data-aware controls to a dataset.
class TDataSource {
 public:
  TDataSource() = default;
  ~TDataSource();
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool AutoEdit() const { return autoEdit_; }
  void SetAutoEdit(bool value) { autoEdit_ = value; }
  // dsInactive when there is no dataset or the data source is disabled.
  TDataSetState State() const;
  // Puts a browsing dataset into edit mode when AutoEdit allows it.
  void Edit();

  std::function<void(TDataSource&)> OnStateChange;
  std::function<void(TDataSource&, TField*)> OnDataChange;  // the field, or null for the whole record
  std::function<void(TDataSource&)> OnUpdateData;

 private:
  friend class TDataSet;
  friend class TDataLink;
  void DataEvent(TDataEvent event, TField* field);
  void AddLink(TDataLink& link) { links_.push_back(&link); }
  void RemoveLink(TDataLink& link);

  TDataSet* dataSet_ = nullptr;
  bool enabled_ = true;
  bool autoEdit_ = true;
  std::vector<TDataLink*> links_;
};

}  // namespace vcl
