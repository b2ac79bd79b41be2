/*
 * Tests how a data source passes a query's changes on to linked controls, using RecordingLink,
 * which logs each notification it gets as a short string. The fixture wires query, source and link
 * in that order, then clears the log so each test starts empty. Take() drains the log, so each
 * expectation covers only the events raised since the previous Take(). The tests cover the order
 * of events, control text written before a post, the AutoEdit and Enabled switches, batching under
 * DisableControls, the arguments handlers receive, and destruction in any order.
 */
#include <gtest/gtest.h>

#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"
#include "tests/data/DataFixture.h"

namespace vcl::test {
namespace {

// A data-aware control reduced to what it hears.
class RecordingLink : public TDataLink {
 public:
  // Events in arrival order; a record change logs its field name, or "*" when no field is given.
  std::vector<std::string> heard;
  std::string pendingText;  // what the user typed and the control has not written yet

 protected:
  void ActiveChanged() override { heard.push_back(Active() ? "active" : "inactive"); }
  void StateChanged() override { heard.push_back("state"); }
  void DataSetChanged() override { heard.push_back("data"); }
  void RecordChanged(TField* field) override { heard.push_back("record " + (field ? field->FieldName() : "*")); }
  void DataSetScrolled() override { heard.push_back("scrolled"); }
  void UpdateData() override {
    heard.push_back("update");
    // std::exchange empties pendingText as it writes it, so a second UpdateData writes nothing;
    // with no pending text the field is left alone.
    if (!pendingText.empty()) DataSet()->FieldByName("NOME").SetAsString(std::exchange(pendingText, ""));
  }
};

using Heard = std::vector<std::string>;

class DataSourceTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    CreateItems();
    items_ = NewQuery("SELECT ID, NOME FROM ITEM ORDER BY ID");
    items_->SetCachedUpdates(true);
    source_.SetDataSet(items_.get());
    link_.SetDataSource(&source_);
    // Wiring the link raises notifications of its own; clearing here keeps them out of every
    // test's first expectation.
    link_.heard.clear();
  }

  // Returns the log and leaves it empty for the next step.
  Heard Take() { return std::exchange(link_.heard, {}); }

  std::unique_ptr<TQuery> items_;
  TDataSource source_;
  RecordingLink link_;
};

TEST_F(DataSourceTest, ControlsHearEveryChangeOfTheDataset) {
  items_->Open();
  // Opening raises a state change, then activation, then a whole-dataset change, in that order.
  EXPECT_EQ(Take(), (Heard{"state", "active", "data"}));
  items_->Next();
  EXPECT_EQ(Take(), (Heard{"scrolled"}));
  items_->Edit();
  EXPECT_EQ(Take(), (Heard{"state"}));
  items_->FieldByName("NOME").SetAsString("x");
  EXPECT_EQ(Take(), (Heard{"record NOME"}));
  items_->Post();
  // A post first asks the controls for their data ("update"), then reports the return to browse
  // state, then a data change.
  EXPECT_EQ(Take(), (Heard{"update", "state", "data"}));
  items_->Close();
  // Closing reports the state change and deactivation but no data change.
  EXPECT_EQ(Take(), (Heard{"state", "inactive"}));
}

TEST_F(DataSourceTest, BeforeAPostTheControlsWriteWhatTheyHold) {
  items_->Open();
  std::string seenByBeforePost;
  // The hook captures the field at the moment BeforePost runs, so a match below shows the
  // control's text was written before the hook.
  items_->BeforePost = [&](TDataSet& dataSet) { seenByBeforePost = dataSet.FieldByName("NOME").AsString(); };
  EXPECT_TRUE(link_.Edit());
  link_.pendingText = "Digitado";
  items_->Post();
  EXPECT_EQ(seenByBeforePost, "Digitado");
  EXPECT_EQ(items_->FieldByName("NOME").AsString(), "Digitado");
}

TEST_F(DataSourceTest, AutoEditAndEnabledDecideWhatTheControlsMayDo) {
  items_->Open();
  source_.SetAutoEdit(false);
  // With AutoEdit off the link cannot start an edit, so the dataset stays in browse.
  EXPECT_FALSE(link_.Edit());
  EXPECT_EQ(items_->State(), dsBrowse);
  source_.SetEnabled(false);
  // Disabling the source makes it report inactive and deactivates its links, although the query is
  // still open.
  EXPECT_EQ(source_.State(), dsInactive);
  EXPECT_FALSE(link_.Active());
  Take();
  items_->Next();
  // While the source is disabled, scrolling reaches no control.
  EXPECT_EQ(Take(), Heard{});
  source_.SetEnabled(true);
  EXPECT_TRUE(link_.Active());
  EXPECT_EQ(source_.State(), dsBrowse);
}

TEST_F(DataSourceTest, DisabledControlsHearOneChangeWhenEnabledAgain) {
  items_->Open();
  Take();
  items_->DisableControls();
  for (items_->First(); !items_->Eof(); items_->Next()) {
  }
  items_->Close();
  items_->Open();
  // Nothing is heard while controls are disabled, not even the close and reopen.
  EXPECT_EQ(Take(), Heard{});
  items_->EnableControls();
  // Enabling gives one whole-dataset change in place of every event that was held back.
  EXPECT_EQ(Take(), (Heard{"data"}));
}

TEST_F(DataSourceTest, HandlersSeeTheSourceAndTheField) {
  std::vector<std::string> changes;
  int stateChanges = 0;
  source_.OnDataChange = [&](TDataSource& source, TField* field) {
    EXPECT_EQ(&source, &source_);
    changes.push_back(field ? field->FieldName() : "*");
  };
  source_.OnStateChange = [&](TDataSource&) { ++stateChanges; };
  items_->Open();
  items_->Edit();
  items_->FieldByName("ID").SetAsFloat(8);
  items_->Cancel();
  // Open reports a whole-dataset change ("*"), the assignment reports "ID", and Cancel reports "*"
  // again.
  EXPECT_EQ(changes, (std::vector<std::string>{"*", "ID", "*"}));
  // Open, Edit and Cancel each change the state once, giving 3.
  EXPECT_EQ(stateChanges, 3);
  source_.OnDataChange = nullptr;  // the counters go before the query closes
  source_.OnStateChange = nullptr;
}

TEST_F(DataSourceTest, LinksSourcesAndDatasetsMayBeDestroyedInAnyOrder) {
  // The link lives on the heap so it can outlive the source declared in the block below.
  auto link = std::make_unique<RecordingLink>();
  {
    TDataSource source;
    source.SetDataSet(items_.get());
    link->SetDataSource(&source);
    EXPECT_EQ(link->DataSet(), items_.get());
  }
  // Destroying the source detached the link from it.
  EXPECT_EQ(link->DataSource(), nullptr);
  // Destroying the query clears it from the source and from the link reached through that source,
  // and the link goes inactive.
  items_.reset();
  EXPECT_EQ(source_.DataSet(), nullptr);
  EXPECT_EQ(link_.DataSet(), nullptr);
  EXPECT_FALSE(link_.Active());
}

}  // namespace
}  // namespace vcl::test
