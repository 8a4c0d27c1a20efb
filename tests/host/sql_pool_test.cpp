// Connection pool: lazy opening, the maximum, the acquire time-out, idle and life limits, closing.
#include <atomic>
#include <chrono>
#include <thread>

#include <sqlite3.h>

#include "sql_fixture.hpp"

namespace qm::testing {
namespace {

using namespace std::chrono_literals;

// Exercises sql::Pool and sql::Connection directly, without the service. SetUp leaves an empty
// database file in a temporary folder, and the tests pass it on with short limits so that
// time-outs happen within milliseconds. A lease returns its connection when it is destroyed, so
// the scopes and the optional leases below decide when that happens, and open_connections() shows
// the effect.
class SqlPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_close(db);
  }

  // Waits (up to 10 s) until pred holds; the limits below are short, the wait is only a bound.
  template <class Pred>
  static bool eventually(Pred pred) {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
      if (pred()) return true;
      std::this_thread::sleep_for(5ms);
    }
    // One last check after the deadline, so a condition that came true during the final sleep
    // still counts.
    return pred();
  }

  TempDir tmp;
  const fs::path& dir = tmp.path;
  const fs::path file = dir / "pool.db";
};

TEST_F(SqlPoolTest, OpensLazilyAndReusesIdleConnections) {
  sql::Pool pool(file, {});
  EXPECT_EQ(pool.open_connections(), 0u);
  {
    // Two leases alive at once force a second connection. After the block both are idle, and the
    // next acquire must reuse one instead of raising the count to 3.
    auto a = pool.acquire();
    auto b = pool.acquire();
    EXPECT_EQ(pool.open_connections(), 2u);
  }
  { auto again = pool.acquire(); }
  EXPECT_EQ(pool.open_connections(), 2u);
}

TEST_F(SqlPoolTest, AcquireTimesOutWhenAllConnectionsAreInUse) {
  sql::PoolOptions options;
  options.max_connections = 2;
  options.acquire_timeout = 100ms;
  sql::Pool pool(file, options);
  auto a = pool.acquire();
  auto b = pool.acquire();
  EXPECT_EQ(rejection([&] { pool.acquire(); }), "pool timed out while waiting for an open connection");
  EXPECT_EQ(pool.open_connections(), 2u);
}

TEST_F(SqlPoolTest, WaiterGetsTheReleasedConnection) {
  sql::PoolOptions options;
  options.max_connections = 1;
  sql::Pool pool(file, options);
  std::optional<sql::Pool::Lease> held(pool.acquire());
  std::atomic<bool> got{false};
  std::thread waiter([&] {
    auto lease = pool.acquire();
    got = true;
  });
  // The sleep gives the waiter time to block. If the thread starts late, got is still false, so a
  // slow machine cannot fail the check below.
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(got);
  held.reset();
  waiter.join();
  EXPECT_TRUE(got);
  EXPECT_EQ(pool.open_connections(), 1u);
}

TEST_F(SqlPoolTest, IdleAndOldConnectionsAreClosed) {
  sql::PoolOptions idle;
  idle.idle_timeout = 30ms;
  sql::Pool by_idle(file, idle);
  { auto a = by_idle.acquire(); }
  // The test makes no further acquire that could trigger the closing, so it has to poll the count.
  EXPECT_TRUE(eventually([&] { return by_idle.open_connections() == 0; }));

  sql::PoolOptions life;
  life.max_lifetime = 30ms;
  sql::Pool by_life(file, life);
  {
    auto a = by_life.acquire();
    // Holding the lease for 40 ms takes the connection past its 30 ms life while in use, so its
    // release must close it at once and no polling is needed.
    std::this_thread::sleep_for(40ms);
  }
  EXPECT_EQ(by_life.open_connections(), 0u);  // too old to go back to the pool
}

TEST_F(SqlPoolTest, CloseWaitsForConnectionsInUse) {
  sql::Pool pool(file, {});
  { auto idle = pool.acquire(); }
  std::optional<sql::Pool::Lease> lease(pool.acquire());
  std::atomic<bool> released{false};
  std::thread user([&] {
    std::this_thread::sleep_for(50ms);
    (*lease)->run([](sql::Session& s) { return sqlite3_exec(s.db, "SELECT 1", nullptr, nullptr, nullptr); });
    // Set before the lease is given back: if close() returned without waiting for the lease, the
    // check after it could find false.
    released = true;
    lease.reset();
  });
  pool.close();
  EXPECT_TRUE(released);
  EXPECT_EQ(pool.open_connections(), 0u);
  EXPECT_EQ(rejection([&] { pool.acquire(); }), "attempted to acquire a connection on a closed pool");
  user.join();
}

TEST_F(SqlPoolTest, StatementCacheKeepsTheMostRecentlyUsed) {
  sql::ConnectionOptions options;
  options.statement_cache = 2;
  sql::Connection conn(file, options);
  conn.run([](sql::Session& s) {
    auto first = s.statements.prepare(s.db, "SELECT 1").stmt;
    s.statements.prepare(s.db, "SELECT 2");
    EXPECT_EQ(s.statements.prepare(s.db, "SELECT 1").stmt, first);  // hit, now most recent
    s.statements.prepare(s.db, "SELECT 3");                         // evicts "SELECT 2"
    EXPECT_EQ(s.statements.size(), 2u);
    EXPECT_EQ(s.statements.prepare(s.db, "SELECT 1").stmt, first);
    auto none = s.statements.prepare(s.db, "  -- only a comment");
    EXPECT_EQ(none.stmt, nullptr);
    // The text is 19 characters long: two spaces and the 17 of the comment. All of it counts as
    // used although there is no statement, so nothing is left over to prepare.
    EXPECT_EQ(none.used, 19u);
  });
}

TEST_F(SqlPoolTest, UnopenableFileIsReportedWithTheDatabaseError) {
  sql::Pool pool(dir / "missing" / "x.db", {});
  EXPECT_EQ(rejection([&] { pool.acquire(); }),
            "error returned from database: (code: 14) unable to open database file");
  // A failed open must not stay in the count, or it would take up one of the pool's places.
  EXPECT_EQ(pool.open_connections(), 0u);
}

}  // namespace
}  // namespace qm::testing
