/*
 * Keeps accounts, their reports and the server's certificates in SQLite, in a file or, with an
 * empty path, in memory. Two tables of member pointers drive the schema, the reading and the
 * writing of an account row, so the three agree on columns and order. Every query goes through
 * Statement, which turns SQLite errors into exceptions. Save and Delete run several statements and
 * open no transaction themselves; a caller that wants all or nothing puts Begin and Commit around
 * them. The Feature methods let other parts keep tables of their own in the same database.
 */
#include "WorldStore.h"

#include <sqlite3.h>

#include <vector>

namespace gridlark::testserver {

namespace {

// Pairs a column with the Account member it holds, so that a plain field is stored by adding one
// entry to the list below.
struct IntegerColumn {
    const char* name;
    int64_t Account::*field;
};
struct TextColumn {
    const char* name;
    std::string Account::*field;
};

// The order here is the order in the SELECT, the INSERT and ReadAccount alike. The names also go
// into CREATE TABLE IF NOT EXISTS, which leaves an existing table as it is: a new entry does not
// add its column to a file made earlier.
const std::vector<IntegerColumn> kIntegerColumns = {
    {"avatar", &Account::avatar},
    {"avatar_background", &Account::avatarBackground},
    {"coins", &Account::coins},
    {"experience", &Account::experience},
    {"hints", &Account::hints},
    {"bombs", &Account::bombs},
    {"magic_notes", &Account::magicNotes},
    {"created_at", &Account::createdAt},
    {"chapter_games", &Account::chapterGames},
    {"chapter_experience", &Account::chapterExperience},
};
const std::vector<TextColumn> kTextColumns = {
    {"access_token", &Account::accessToken}, {"device_id", &Account::deviceId},
    {"platform", &Account::platform},        {"app_version", &Account::appVersion},
    {"language", &Account::language},        {"username", &Account::username},
    {"country", &Account::country},          {"friend_code", &Account::friendCode},
};
// Stored as JSON texts: the settings object and the per-entry game counts.
const char* const kJsonColumns[] = {"settings", "games_started", "games_won"};

// The fixed order is user_id, ads_removed, the integers, the texts, then the JSON columns;
// ReadAccount and Save walk through it by position, so a change here must be made there too.
std::string AccountColumns() {
    std::string columns = "user_id, ads_removed";
    for (const IntegerColumn& column : kIntegerColumns) columns += std::string(", ") + column.name;
    for (const TextColumn& column : kTextColumns) columns += std::string(", ") + column.name;
    for (const char* column : kJsonColumns) columns += std::string(", ") + column;
    return columns;
}

// Uses the same lists as AccountColumns, but here only the names matter, since the other
// statements name their columns.
std::string AccountsTable() {
    std::string columns = "user_id INTEGER PRIMARY KEY, ads_removed INTEGER NOT NULL";
    for (const IntegerColumn& column : kIntegerColumns)
        columns += std::string(", ") + column.name + " INTEGER";
    for (const TextColumn& column : kTextColumns) columns += std::string(", ") + column.name + " TEXT";
    for (const char* column : kJsonColumns) columns += std::string(", ") + column + " TEXT";
    return "CREATE TABLE IF NOT EXISTS accounts (" + columns + ")";
}

Json CountsJson(const std::array<int64_t, 5>& p_counts) { return Json(p_counts); }

void ReadCounts(const std::string& p_text, std::array<int64_t, 5>& o_counts) {
    // Parsing without exceptions gives a discarded value for bad text, which is no array, so the
    // counts keep their zeros.
    const Json counts = Json::parse(p_text, nullptr, false);
    if (!counts.is_array()) return;
    // A shorter stored array leaves the remaining entries unchanged, and surplus elements are
    // ignored.
    for (size_t i = 0; i < o_counts.size() && i < counts.size(); ++i) o_counts[i] = IntegerOf(counts[i]);
}

// One prepared statement, finalized with the object; values are bound by position from 1.
class Statement {
  public:
    Statement(sqlite3* p_db, const std::string& p_sql) : _db(p_db) {
        // On failure SQLite leaves the statement null, so throwing here leaks nothing although the
        // destructor will not run.
        if (sqlite3_prepare_v2(p_db, p_sql.c_str(), -1, &_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("world store: ") + sqlite3_errmsg(p_db));
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int64_t p_value) {
        // Positions start at 1, hence the increment before use; chained calls fill the
        // placeholders from left to right.
        sqlite3_bind_int64(_statement, ++_bound, p_value);
        return *this;
    }
    Statement& Bind(const std::string& p_value) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as the result
        // of dump() may be passed.
        sqlite3_bind_text(_statement, ++_bound, p_value.data(), static_cast<int>(p_value.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is in hand; throws on an error.
    bool Step() {
        const int result = sqlite3_step(_statement);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("world store: ") + sqlite3_errmsg(_db));
    }
    // Executes a statement whose rows are not wanted and makes it ready for a new set of values,
    // which lets the loops in Save prepare once and run many times.
    void Run() {
        Step();
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
        _bound = 0;
    }
    int64_t Integer(int p_column) const { return sqlite3_column_int64(_statement, p_column); }
    int Columns() const { return sqlite3_column_count(_statement); }
    std::string Text(int p_column) const {
        // The text is fetched before its length, because the fetch may convert the value and so
        // change the byte count. NULL comes back as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, p_column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, p_column)))
                    : std::string();
    }

  private:
    // Borrowed from the store, for error messages only; the connection must outlive the statement.
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
    int _bound = 0;
};

// Needs a row in hand, that is, a Step that has just returned true, from a SELECT of
// AccountColumns. Each read advances the column, so the order of these lines is the order of the
// columns.
Account ReadAccount(const Statement& p_row) {
    Account account;
    int column = 0;
    account.userId = p_row.Integer(column++);
    account.adsRemoved = p_row.Integer(column++) != 0;
    for (const IntegerColumn& field : kIntegerColumns) account.*field.field = p_row.Integer(column++);
    for (const TextColumn& field : kTextColumns) account.*field.field = p_row.Text(column++);
    account.settings = Json::parse(p_row.Text(column++), nullptr, false);
    // Missing or unreadable settings become an empty object, so that the rest of the server finds
    // an object here.
    if (!account.settings.is_object()) account.settings = Json::object();
    ReadCounts(p_row.Text(column++), account.gamesStarted);
    ReadCounts(p_row.Text(column++), account.gamesWon);
    return account;
}

}  // namespace

// A database in memory is made at its first use: a server that stores nothing pays nothing for it.
WorldStore::WorldStore(const std::string& p_path) : _path(p_path) {
    // A file is opened at once, so a bad path fails at construction and not at the first request.
    if (!_path.empty()) Open();
}

sqlite3* WorldStore::Db() {
    if (_db == nullptr) Open();
    return _db;
}

void WorldStore::Open() {
    const std::string path = _path.empty() ? ":memory:" : _path;
    // NOFOLLOW refuses a path that is a symbolic link.
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the message belongs to
        // it: it is copied before the close. The handle is null only when it could not be
        // allocated.
        const std::string error = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("cannot open the world store " + path + ": " + error);
    }
    try {
        // Waits up to five seconds for a lock held by another connection before reporting the
        // database as busy.
        sqlite3_busy_timeout(_db, 5000);
        // Journal settings matter only for a file. With write-ahead logging, FULL syncs the log at
        // each commit, so a committed change survives a power loss.
        if (!_path.empty()) {
            Execute("PRAGMA journal_mode=WAL");
            Execute("PRAGMA synchronous=FULL");
        }
        // Execute asks Db() for the connection; _db is already set here, so this does not enter
        // Open again.
        Execute(AccountsTable());
        Execute(
            "CREATE TABLE IF NOT EXISTS ab_tests (user_id INTEGER NOT NULL, test TEXT NOT NULL, "
            "grp TEXT NOT NULL, PRIMARY KEY (user_id, test))");
        Execute(
            "CREATE TABLE IF NOT EXISTS reports (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
            "user_id INTEGER NOT NULL, body TEXT NOT NULL)");
        Execute(
            "CREATE TABLE IF NOT EXISTS answered (user_id INTEGER NOT NULL, signature TEXT NOT NULL, "
            "PRIMARY KEY (user_id, signature))");
        Execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        Execute(
            "CREATE TABLE IF NOT EXISTS identity (names TEXT PRIMARY KEY, ca TEXT NOT NULL, "
            "certificate TEXT NOT NULL, private_key TEXT NOT NULL)");
    } catch (const std::runtime_error& error) {
        // Closing and clearing lets a later Db() start afresh instead of using a database with
        // half its tables. When the constructor called Open, the destructor never runs, so the
        // handle has to be closed here.
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("cannot open the world store " + path + ": " + error.what());
    }
}

// Closing a null handle does nothing, which covers a memory store that was never used.
WorldStore::~WorldStore() { sqlite3_close(_db); }

void WorldStore::Execute(const std::string& p_sql) {
    char* error = nullptr;
    if (sqlite3_exec(Db(), p_sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied into a string and freed before the throw.
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("world store: " + message);
    }
}

// Reads the account rows first, then attaches the rows of the other tables by user id; rows whose
// account is absent are skipped.
std::map<int64_t, Account> WorldStore::LoadAccounts() {
    std::map<int64_t, Account> accounts;
    if (_db == nullptr && _path.empty()) return accounts;  // a memory store not made yet is empty
    Statement rows(Db(), "SELECT " + AccountColumns() + " FROM accounts");
    while (rows.Step()) {
        Account account = ReadAccount(rows);
        accounts[account.userId] = std::move(account);
    }
    Statement tests(Db(), "SELECT user_id, test, grp FROM ab_tests");
    while (tests.Step()) {
        if (auto found = accounts.find(tests.Integer(0)); found != accounts.end())
            found->second.abTests[tests.Text(1)] = tests.Text(2);
    }
    // The sequence number restores the order in which the reports were applied.
    Statement reports(Db(), "SELECT user_id, body FROM reports ORDER BY seq");
    while (reports.Step()) {
        if (auto found = accounts.find(reports.Integer(0)); found != accounts.end()) {
            found->second.reports.push_back(Json::parse(reports.Text(1), nullptr, false));
            // Marks the loaded reports as stored, otherwise the next Save would insert them a
            // second time.
            found->second.storedReports = found->second.reports.size();
        }
    }
    Statement answered(Db(), "SELECT user_id, signature FROM answered");
    while (answered.Step()) {
        if (auto found = accounts.find(answered.Integer(0)); found != accounts.end())
            found->second.answeredSignatures.insert(answered.Text(1));
    }
    return accounts;
}

// Takes the largest of the first id, the stored next id and the highest account id plus one. The
// stored value keeps deleted ids from coming back: after 100007 is saved and deleted, the accounts
// may suggest 100007 again, but the stored 100008 wins.
int64_t WorldStore::NextUserId() {
    int64_t next = 100001;
    if (_db == nullptr && _path.empty()) return next;
    Statement stored(Db(), "SELECT value FROM meta WHERE key = 'next_user_id'");
    if (stored.Step()) next = std::max(next, stored.Integer(0));
    // On an empty table MAX still returns one row, holding NULL, which reads as 0; the resulting 1
    // loses to the starting value.
    Statement highest(Db(), "SELECT MAX(user_id) FROM accounts");
    if (highest.Step()) next = std::max(next, highest.Integer(0) + 1);
    return next;
}

// IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
// halfway through the saves.
void WorldStore::Begin() { Execute("BEGIN IMMEDIATE"); }
void WorldStore::Commit() { Execute("COMMIT"); }
void WorldStore::Rollback() {
    // Autocommit is on when no transaction is open, and ROLLBACK would then be an error. The check
    // allows a call after a failed Begin or after SQLite has itself rolled back.
    if (_db != nullptr && !sqlite3_get_autocommit(_db)) Execute("ROLLBACK");
}

// Writes the account's row anew but only appends to its reports. p_signature is the answered
// request to remember with it, or empty for none.
void WorldStore::Save(Account& io_account, const std::string& p_signature) {
    std::string placeholders = "?";
    const std::string columns = AccountColumns();
    // One more placeholder for each comma: 23 columns have 22 commas and get 23 marks. This holds
    // as long as no column name contains a comma.
    for (char c : columns) placeholders += c == ',' ? ", ?" : "";
    Statement row(Db(), "INSERT OR REPLACE INTO accounts (" + columns + ") VALUES (" + placeholders + ")");
    row.Bind(io_account.userId).Bind(int64_t{io_account.adsRemoved});
    for (const IntegerColumn& field : kIntegerColumns) row.Bind(io_account.*field.field);
    for (const TextColumn& field : kTextColumns) row.Bind(io_account.*field.field);
    // Invalid UTF-8 from a client is replaced in the stored text; by default dump would throw on
    // it and the save would fail.
    row.Bind(io_account.settings.dump(-1, ' ', false, Json::error_handler_t::replace))
        .Bind(CountsJson(io_account.gamesStarted).dump())
        .Bind(CountsJson(io_account.gamesWon).dump());
    row.Run();

    // The next id only ever grows: with 100010 stored, saving account 100003 offers 100004 and
    // leaves 100010. COALESCE is needed because MAX with a NULL argument gives NULL, as it would
    // on the first save.
    Statement next(Db(),
                   "INSERT OR REPLACE INTO meta (key, value) VALUES ('next_user_id', "
                   "MAX(?, COALESCE((SELECT value FROM meta WHERE key = 'next_user_id'), 0)))");
    next.Bind(io_account.userId + 1).Run();

    // Groups are added or overwritten by experiment name; none is removed here.
    Statement test(Db(), "INSERT OR REPLACE INTO ab_tests (user_id, test, grp) VALUES (?, ?, ?)");
    for (const auto& [name, group] : io_account.abTests)
        test.Bind(io_account.userId).Bind(name).Bind(group).Run();

    Statement report(Db(), "INSERT INTO reports (user_id, body) VALUES (?, ?)");
    // Inserts only what came after the last save: with 3 stored and 5 held, indexes 3 and 4.
    // Reports must therefore only be appended in memory, as a change to an earlier one would not
    // reach the table.
    for (size_t i = io_account.storedReports; i < io_account.reports.size(); ++i) {
        report.Bind(io_account.userId)
            .Bind(io_account.reports[i].dump(-1, ' ', false, Json::error_handler_t::replace))
            .Run();
    }
    io_account.storedReports = io_account.reports.size();

    if (p_signature.empty()) return;
    // A signature already stored for this account is left as it is and raises no error.
    Statement answered(Db(), "INSERT OR IGNORE INTO answered (user_id, signature) VALUES (?, ?)");
    answered.Bind(io_account.userId).Bind(p_signature).Run();
}

// Clears the tables that hold rows by user id. The next id in meta stays, so the deleted id is not
// given out again.
void WorldStore::Delete(int64_t p_userId) {
    for (const char* table : {"accounts", "ab_tests", "reports", "answered"}) {
        Statement remove(Db(), std::string("DELETE FROM ") + table + " WHERE user_id = ?");
        remove.Bind(p_userId).Run();
    }
}

TestCertificates WorldStore::Certificates(const std::vector<std::string>& p_names) {
    std::string names;
    // The newline after each name keeps lists apart: "ab" alone and "a" with "b" give different
    // keys. Order counts too, so the same names in another order get their own identity.
    for (const std::string& name : p_names) names += name + "\n";
    Statement stored(Db(), "SELECT ca, certificate, private_key FROM identity WHERE names = ?");
    stored.Bind(names);
    // A stored identity is returned unchanged; a new one is made only for a list of names not seen
    // before.
    if (stored.Step()) return {stored.Text(0), stored.Text(1), stored.Text(2)};
    TestCertificates made = TestCertificates::Make(p_names);
    Statement store(Db(), "INSERT INTO identity (names, ca, certificate, private_key) VALUES (?, ?, ?, ?)");
    store.Bind(names).Bind(made.caPem).Bind(made.serverCertPem).Bind(made.serverKeyPem).Run();
    return made;
}

// The name and the column definitions become part of the SQL as they stand, and an existing table
// keeps its columns.
void WorldStore::FeatureTable(const std::string& p_name, const std::string& p_columns) {
    Execute("CREATE TABLE IF NOT EXISTS " + p_name + " (" + p_columns + ")");
}

// Returns values as text whatever their column type, so a NULL cannot be told from an empty
// string. The outer vector follows the order the SELECT gives.
std::vector<std::vector<std::string>> WorldStore::FeatureRows(const std::string& p_select) {
    std::vector<std::vector<std::string>> rows;
    if (_db == nullptr && _path.empty()) return rows;
    Statement select(Db(), p_select);
    while (select.Step()) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int column = 0; column < select.Columns(); ++column) row.push_back(select.Text(column));
    }
    return rows;
}

// Binds the values as text to the placeholders in order; a column declared INTEGER turns digits
// back into a number.
void WorldStore::FeatureWrite(const std::string& p_sql, const std::vector<std::string>& p_values) {
    Statement write(Db(), p_sql);
    for (const std::string& value : p_values) write.Bind(value);
    write.Run();
}

// Lets a caller check before FeatureRows, since preparing a SELECT on a missing table throws.
// Asking does not create a memory database that is not there yet.
bool WorldStore::HasFeatureTable(const std::string& p_name) {
    if (_db == nullptr && _path.empty()) return false;
    Statement table(Db(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    return table.Bind(p_name).Step();
}

}  // namespace gridlark::testserver
