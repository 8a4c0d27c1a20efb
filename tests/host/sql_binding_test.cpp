// How page values are bound and how result rows come back.
#include "sql_fixture.hpp"

namespace qm::testing {
namespace {

class SqlBindingTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    service->load(kDb);
    exec("CREATE TABLE t (i INTEGER, r REAL, s TEXT, n NUMERIC, x)");
  }
};

struct StoredCase {
  const char* column;
  json value;
  const char* stored;   // JSON text of the value read back
  const char* storage;  // typeof() of the stored value
};

TEST_F(SqlBindingTest, ValuesAreBoundByJsonKindAndStoredByColumnAffinity) {
  const StoredCase cases[] = {
      {"s", 5, R"("5.0")", "text"},
      {"i", 5, "5", "integer"},
      {"n", 5, "5", "integer"},
      {"x", 5, "5.0", "real"},
      {"i", 5.5, "5.5", "real"},
      {"r", 2, "2.0", "real"},
      {"i", true, R"("true")", "text"},
      {"s", false, R"("false")", "text"},
      {"s", json::array({1, 2}), R"("[1,2]")", "text"},
      {"s", json{{"b", 1}, {"a", json{{"d", 1}, {"c", 2}}}}, R"("{\"a\":{\"c\":2,\"d\":1},\"b\":1}")", "text"},
      {"i", nullptr, "null", "null"},
      {"i", "12", "12", "integer"},
      {"s", "héllo \"quoted\"", R"("héllo \"quoted\"")", "text"},
      {"i", 9007199254740992, "9007199254740992", "integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " <- " + c.value.dump());
    exec("DELETE FROM t");
    exec(std::string("INSERT INTO t (") + c.column + ") VALUES ($1)", json::array({c.value}));
    auto got = rows(std::string("SELECT ") + c.column + " AS v, typeof(" + c.column + ") AS ty FROM t");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["v"].dump(), c.stored);
    EXPECT_EQ(got[0]["ty"], c.storage);
  }
}

TEST_F(SqlBindingTest, BoundNumberMatchesIntegerColumn) {
  exec("INSERT INTO t (i) VALUES ($1)", json::array({5}));
  EXPECT_EQ(rows("SELECT count(*) AS c FROM t WHERE i = $1", json::array({5}))[0]["c"], 1);
}

struct SelectCase {
  const char* query;
  json values;
  const char* reply;  // JSON text of the rows, or the rejection text
};

// Run in order on one service: repeated texts reuse the cached statement of the connection.
TEST_F(SqlBindingTest, ParametersAndResultTyping) {
  const SelectCase cases[] = {
      {"SELECT $2 AS a, $1 AS b", json::array({1, 2}), R"([{"a":2.0,"b":1.0}])"},
      {"SELECT $2 AS a, $1 AS b", json::array({1}), R"([{"a":null,"b":null}])"},
      {"SELECT ?2 AS a, ?1 AS b", json::array({"x", "y"}), R"([{"a":"y","b":"x"}])"},
      {"SELECT ? AS a, ? AS b", json::array({"x", "y"}), R"([{"a":"x","b":"y"}])"},
      {"SELECT ? AS a, ? AS b", json::array({"x"}), R"([{"a":"x","b":null}])"},
      {"SELECT $1 AS a, $3 AS b, $2 AS c", json::array({1, 2}), R"([{"a":1.0,"b":null,"c":null}])"},
      {"SELECT $1 AS a, $1 AS b", json::array({7, 8, 9}), R"([{"a":7.0,"b":7.0}])"},
      {"SELECT $1 AS a", json::array(), R"([{"a":null}])"},
      {"SELECT :name AS a", json::array({1}), "unsupported SQL parameter format: :name"},
      {"SELECT @who AS a", json::array({1}), "unsupported SQL parameter format: @who"},
      {"SELECT $abc AS a", json::array({1}), "parameters with non-integer names are not currently supported: $abc"},
      {"SELECT 1 AS x, 2 AS y, 3 AS x", json::array(), R"([{"x":3,"y":2}])"},
      {"SELECT x'00ff10' AS b, x'' AS e", json::array(), R"([{"b":[0,255,16],"e":[]}])"},
      {"SELECT NULL AS n, 1.5 AS r, 'a' AS t, 9007199254740993 AS big", json::array(),
       R"([{"n":null,"r":1.5,"t":"a","big":9007199254740993}])"},
      {"SELECT 1 AS a WHERE 0", json::array(), "[]"},
      {"SELECT 1 AS a; SELECT ? AS b; SELECT ? AS c", json::array({"p", "q"}), R"([{"a":1},{"b":"p"},{"c":"q"}])"},
      // Texts as JSON strings: quotes, backslashes and control characters escaped, every other
      // character as it is, bytes that are no UTF-8 replaced; the same for column names.
      {"SELECT 'di \"hola\" \\ ya' || char(10, 9, 13, 8, 12, 0, 7, 31, 127) AS \"t\"\"x\"", json::array(),
       R"([{"t\"x":"di \"hola\" \\ ya\n\t\r\b\f\u0000\u0007\u001f"}])"},
      {"SELECT $1 AS t", json::array({"Ilvana 🐉 ñ 日本 עברית"}), R"([{"t":"Ilvana 🐉 ñ 日本 עברית"}])"},
      {"SELECT CAST(x'41ff42c3' AS TEXT) AS t", json::array(),
       "[{\"t\":\"A\xEF\xBF\xBD"
       "B\xEF\xBF\xBD\"}]"},
      {"SELECT -9223372036854775808 AS lo, -0.0 AS z, 1e999 AS inf, 0.1 AS r", json::array(),
       R"([{"lo":-9223372036854775808,"z":-0.0,"inf":null,"r":0.1}])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.query) + " with " + c.values.dump());
    std::string reply;
    std::string error = rejection([&] { reply = service->select(kDb, c.query, c.values); });
    EXPECT_EQ(error.empty() ? reply : error, c.reply);
  }
}

TEST_F(SqlBindingTest, SelectHandlerRepliesRowsAsJson) {
  exec("INSERT INTO t (i, s) VALUES ($1, $2)", json::array({3, "tres"}));
  Payload reply = call("select", {{"db", kDb}, {"query", "SELECT s, i, x FROM t"}, {"values", json::array()}});
  EXPECT_EQ(reply.kind, Payload::Kind::Json);
  // Keys in column order, not sorted.
  EXPECT_EQ(reply.serialized(), R"([{"s":"tres","i":3,"x":null}])");
}

}  // namespace
}  // namespace qm::testing
