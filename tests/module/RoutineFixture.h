#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/Database.h"
#include "tests/module/ModuleTestSupport.h"

namespace kovra::test {

// The database "Data_Base" on the host's connection, as DBSync leaves it, with every statement text recorded.
class RoutineFixture : public ::testing::Test {
 protected:
  RoutineFixture() : recording_(database_.Connection()) {
    recordingHandle_ = vcl::Session().RegisterConnection(recording_);
    dataBase_.SetDatabaseName("Data_Base");
    dataBase_.SetHandle(recordingHandle_);
  }
  ~RoutineFixture() override {
    dataBase_.SetHandle(nullptr);
    vcl::Session().UnregisterConnection(recordingHandle_);
  }

  // The statements sent since the last call.
  std::vector<std::string> TakeStatements() { return std::exchange(recording_.Statements, {}); }

  TTestDatabase database_;
  TRecordingConnection recording_;
  vcl::hDBIDb recordingHandle_ = nullptr;
  vcl::TDatabase dataBase_;
};

}  // namespace kovra::test
