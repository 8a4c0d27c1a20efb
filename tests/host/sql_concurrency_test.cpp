// Many commands at once from several threads, while the pool is replaced underneath them.
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "sql_fixture.hpp"

namespace qm::testing {
namespace {

using SqlConcurrencyTest = SqlTest;

// Eight writer threads each insert 150 rows into one table while a further thread keeps reloading
// the same database. Each writer records the row ids it is told in its own vector, ids[t], so the
// vectors need no lock; failures and writing are shared and therefore atomic. Once the threads are
// joined, the ids are compared with what the table holds.
TEST_F(SqlConcurrencyTest, ParallelExecutesLoseNothing) {
  service->load(kDb);
  exec("CREATE TABLE w (id INTEGER PRIMARY KEY AUTOINCREMENT, worker INTEGER, n INTEGER, body TEXT)");
  constexpr int kThreads = 8, kEach = 150;
  std::vector<std::vector<int64_t>> ids(kThreads);
  std::atomic<int> failures{0};
  std::atomic<bool> writing{true};

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int n = 0; n < kEach; ++n) {
        try {
          // Odd n goes through the command handler and even n straight to the service, so both
          // paths run against the reloads.
          json reply = n % 2 ? call("execute", {{"db", kDb},
                                                {"query", "INSERT INTO w (worker, n, body) VALUES ($1, $2, $3)"},
                                                {"values", json::array({t, n, std::string(100, 'a' + t)})}})
                                   .value
                             : exec("INSERT INTO w (worker, n, body) VALUES ($1, $2, $3)", json::array({t, n, "x"}));
          ids[t].push_back(reply[1].get<int64_t>());
          if (n % 10 == 0) rows("SELECT count(*) AS c FROM w WHERE worker = $1", json::array({t}));
        } catch (const std::exception& e) {
          // An exception leaving a thread function would end the whole process, so it is recorded
          // here instead.
          ADD_FAILURE() << e.what();
          ++failures;
        }
      }
    });
  }
  // Loads replace the pool while commands run on it.
  std::thread loader([&] {
    // Clearing writing lets the loader stop before its fifth load once the writers are done.
    for (int i = 0; i < 5 && writing; ++i) {
      service->load(kDb);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  for (auto& th : threads) th.join();
  writing = false;
  loader.join();

  ASSERT_EQ(failures, 0);
  EXPECT_EQ(rows("SELECT count(*) AS c FROM w")[0]["c"], kThreads * kEach);
  std::set<int64_t> distinct;
  for (auto& list : ids) distinct.insert(list.begin(), list.end());
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kEach));  // each insert saw its own row id
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(rows("SELECT count(DISTINCT n) AS c FROM w WHERE worker = $1", json::array({t}))[0]["c"], kEach);
  }
  EXPECT_LE(service->pool(kDb)->open_connections(), 10u);
}

}  // namespace
}  // namespace qm::testing
