// A SQL service over a temporary application-data folder, for the sql_* tests.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "services/sql/sql_service.hpp"
#include "support_services.hpp"

namespace qm::testing {

namespace fs = std::filesystem;

inline const std::string kDb = "sqlite:quillmere.db";

class SqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.folders.app_data = tmp / "data" / "com.tolvane.quillmere";
    service = std::make_unique<SqlService>(env);
  }
  void TearDown() override {
    service->on_exit();
    service.reset();
  }

  json exec(const std::string& query, const json& values = json::array()) {
    return service->execute(kDb, query, values);
  }
  sql::ordered_json rows(const std::string& query, const json& values = json::array()) {
    return sql::ordered_json::parse(service->select(kDb, query, values));
  }
  // Runs a command through its handler, as the dispatcher would.
  Payload call(const std::string& command, json args) { return run(*service, command, std::move(args)); }

  TempDir tmp;
  fs::path& root = tmp.path;
  Environment env;
  std::unique_ptr<SqlService> service;
};

}  // namespace qm::testing
