#pragma once
// Where the server's world lives: an SQLite database, in memory (tests) or in a file (local play). A file
// is opened in WAL mode with synchronous writes, and every change of one request is one transaction
// committed before its reply leaves, so a killed server loses nothing it acknowledged.
// Tables: accounts (tokens, device ids, balances, inventory, experience, progress, settings),
// ab_tests, reports (every report applied, in order), answered (the signatures already answered) and
// identity (the server's CA and certificate).
// A later feature (events, clubs, rankings) keeps its state in a table of its own, created when its
// end points first need it (FeatureTable).
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServerWorld.h"
#include "TestCertificates.h"

struct sqlite3;

namespace gridlark::testserver {

class WorldStore {
  public:
    // An empty path is a database in memory. Throws std::runtime_error when the file cannot be opened
    // or is no database of this server.
    explicit WorldStore(const std::string& p_path);
    ~WorldStore();
    WorldStore(const WorldStore&) = delete;
    WorldStore& operator=(const WorldStore&) = delete;

    // Every stored account, with its reports and answered signatures.
    std::map<int64_t, Account> LoadAccounts();
    // The next user id: one past the highest ever given, also of a deleted account.
    int64_t NextUserId();

    // One transaction: the changes between Begin and Commit are kept together or not at all.
    void Begin();
    void Commit();
    void Rollback();

    // The account's row, its ab tests, the reports not stored yet and p_signature when not empty.
    void Save(Account& io_account, const std::string& p_signature);
    void Delete(int64_t p_userId);

    // The server's certificates for these names, as stored; made and stored the first time, so that a
    // server restarted on its file keeps the CA its clients trust.
    TestCertificates Certificates(const std::vector<std::string>& p_names);

    // A feature's own table, created the first time with the given column list.
    void FeatureTable(const std::string& p_name, const std::string& p_columns);
    // The rows a feature's query selects, each column as text; none from a memory store not made yet.
    std::vector<std::vector<std::string>> FeatureRows(const std::string& p_select);
    // One statement of a feature's, with the values bound in order.
    void FeatureWrite(const std::string& p_sql, const std::vector<std::string>& p_values = {});
    // Whether a feature's table is made (a memory store not made yet has none).
    bool HasFeatureTable(const std::string& p_name);

  private:
    void Open();
    sqlite3* Db();
    void Execute(const std::string& p_sql);

    std::string _path;
    sqlite3* _db = nullptr;
};

}  // namespace gridlark::testserver
