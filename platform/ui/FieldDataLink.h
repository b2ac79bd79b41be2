#pragma once

#include <functional>
#include <string>

#include "platform/data/DataSource.h"

namespace vcl {

// The link of a data-aware control to one field of its data source's dataset. The control is told to show the field
// again whenever the dataset opens, closes, scrolls, changes state or the field changes; it marks itself modified
// when the user changes what it shows, and writes back (UpdateRecord) when it is left or before a post.
class TFieldDataLink : public TDataLink {
 public:
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(const std::string& name);
  // The bound field of an open dataset, or nullptr.
  TField* Field() const;
  // The field can take a value now or after Edit: open, modifiable dataset and a field that is not read-only.
  bool CanModify() const;
  // Puts the dataset into editing when the field can take a value; whether it now can.
  bool EditField();

  bool Modified() const { return modified_; }
  void Modified(bool modified) { modified_ = modified; }
  // Writes the control's value into the field when the user changed it.
  void UpdateRecord();
  // Shows the field again, dropping whatever the user had changed.
  void Reset();

  std::function<void()> OnDataChange;    // show the field
  std::function<void()> OnUpdateData;    // write the control's value into the field
  std::function<void()> OnStateChange;   // the dataset's state changed (read-only look may change)

 protected:
  void ActiveChanged() override;
  void StateChanged() override;
  void DataSetChanged() override;
  void RecordChanged(TField* field) override;
  void DataSetScrolled() override;
  void UpdateData() override;

 private:
  void Show();
  std::string field_name_;
  bool modified_ = false;
  bool updating_ = false;
};

}  // namespace vcl
