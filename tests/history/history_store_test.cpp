// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/history_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "history_fixture.h"
#include "test_support.h"

namespace vellora::history {
namespace {

using test::SampleVisit;

// Tests the visit store against real SQLite files in a temporary directory. Most tests write
// through HistoryStore, close it, then look at the file again through a new store or through
// Scalar, which uses a connection of its own and so sees what the file really holds. Others
// prepare the file first with an older or newer schema, junk bytes or tight permissions. The last
// two run a separate writer process and kill it, to check that committed rows survive and
// unfinished ones are rolled back.
class HistoryStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { test::EnsureCoreApp(); }
    std::string Path() const { return (dir.path() / kHistoryFileName).string(); }
    // A failed opening is reported here without ending the test, and null is returned, so callers
    // assert on the result before using it.
    std::unique_ptr<HistoryStore> OpenOrFail(Access access = Access::ReadWrite) {
        std::string error;
        auto store = HistoryStore::Open(Path(), access, error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // A query on its own connection, outside the store.
    static QVariant Scalar(const std::string& path, const QString& sql) {
        // Declared outside the inner scope so that the result outlives the connection it came
        // from.
        QVariant value;
        {
            // The inner scope destroys the query and the database handle before removeDatabase
            // runs; Qt warns that the connection is still in use if either is alive. Removing it
            // frees the name "probe" for the next call.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            db.setDatabaseName(QString::fromStdString(path));
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql) && q.next()) value = q.value(0);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        return value;
    }
    vellora::test::TempDir dir{"history-store"};
};

TEST_F(HistoryStoreTest, RowsReadBackAsWrittenPerSlotAndTheSchemaIsCurrent) {
    auto store = OpenOrFail();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->schemaVersion(), kSchemaVersion);
    std::vector<VisitRecord> written;
    for (int n = 0; n < 6; ++n) {
        // Rows 0 to 3 go to slot 2, rows 4 and 5 to slot 7.
        VisitRecord r = SampleVisit(n, n < 4 ? 2 : 7);
        std::string error;
        ASSERT_TRUE(store->Append(r, error)) << error;
        EXPECT_GT(r.id, 0);
        // Kept after Append, which fills in the id, so the later comparison covers the ids too.
        written.push_back(r);
    }
    store.reset();  // a fresh connection reads what the file holds

    store = OpenOrFail(Access::ReadOnly);
    ASSERT_TRUE(store);
    std::string error;
    EXPECT_EQ(store->Visits(std::nullopt, Archived::Included, error), written);
    const std::vector<VisitRecord> slot2 = store->Visits(2, Archived::Excluded, error);
    EXPECT_EQ(slot2, std::vector<VisitRecord>(written.begin(), written.begin() + 4));
    EXPECT_EQ(store->CountVisits(7), 2);
    VisitRecord extra = SampleVisit(9);
    EXPECT_FALSE(store->Append(extra, error));  // read-only never writes
    EXPECT_EQ(Scalar(Path(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(HistoryStoreTest, ADeletedSlotKeepsItsRowsApartOrLosesThem) {
    auto store = OpenOrFail();
    ASSERT_TRUE(store);
    std::string error;
    for (int n = 0; n < 3; ++n) {
        VisitRecord a = SampleVisit(n, 1), b = SampleVisit(n, 2);
        ASSERT_TRUE(store->Append(a, error) && store->Append(b, error)) << error;
    }
    // The flag decides the fate of the rows: true keeps slot 1's as archived, false deletes slot
    // 2's.
    ASSERT_TRUE(store->ForgetSlot(1, true, error)) << error;
    ASSERT_TRUE(store->ForgetSlot(2, false, error)) << error;
    VisitRecord next = SampleVisit(5, 1);  // the slot's next player
    ASSERT_TRUE(store->Append(next, error));
    // CountVisits leaves archived rows out, so only the new player's visit counts, while the query
    // that includes them finds 3 + 1 = 4.
    EXPECT_EQ(store->CountVisits(1), 1);
    EXPECT_EQ(store->Visits(1, Archived::Included, error).size(), 4u);
    EXPECT_TRUE(store->Visits(2, Archived::Included, error).empty());
    const auto all = store->Visits(1, Archived::Included, error);
    // Rows come back in the order they were added, so the new player's is the last.
    EXPECT_TRUE(all[0].archived && all[2].archived && !all[3].archived);
}

TEST_F(HistoryStoreTest, AnOlderSchemaMigratesForwardKeepingItsRows) {
    {
        // Builds the old file by hand, since the store itself would create the current schema.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(QString::fromStdString(Path()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Version 1, as the first release wrote it.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TABLE visits (id INTEGER PRIMARY KEY AUTOINCREMENT, started TEXT NOT NULL, ended TEXT NOT "
            "NULL, slot INTEGER NOT NULL, name TEXT NOT NULL, setting INTEGER NOT NULL, normal_games INTEGER NOT "
            "NULL, big INTEGER NOT NULL, reg INTEGER NOT NULL, coins_in INTEGER NOT NULL, coins_out INTEGER NOT "
            "NULL, coins_at_start INTEGER NOT NULL, coins_at_end INTEGER NOT NULL, ending TEXT NOT NULL, "
            "auto_play INTEGER NOT NULL, p1 REAL NOT NULL, p2 REAL NOT NULL, p3 REAL NOT NULL, p4 REAL NOT NULL, "
            "p5 REAL NOT NULL, p6 REAL NOT NULL)")));
        // NULL for the id lets SQLite assign one. The table has no archived column, which the
        // migration has to add.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO visits VALUES (NULL, 'a', 'b', 3, 'x', 4, 100, 1, 2, 300, 250, 1000, 950, 'goal', 1, "
            "0.5, 0.1, 0.1, 0.1, 0.1, 0.1)")));
        // The schema version is kept in SQLite's user_version, which is what schemaVersion()
        // reports below.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 1")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));

    // Read-only opening leaves an old file as it is and reads nothing it lacks.
    {
        std::string error;
        auto readOnly = HistoryStore::Open(Path(), Access::ReadOnly, error);
        ASSERT_TRUE(readOnly);
        EXPECT_EQ(readOnly->schemaVersion(), 1);
    }
    auto store = OpenOrFail();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->schemaVersion(), kSchemaVersion);
    std::string error;
    // The query leaves out archived rows, so finding this one shows that migrated rows count as
    // not archived.
    const auto rows = store->Visits(3, Archived::Excluded, error);
    ASSERT_EQ(rows.size(), 1u) << error;
    EXPECT_EQ(rows[0].ending, VisitEnding::Goal);
    EXPECT_EQ(rows[0].coinsAtEnd, 950);
    EXPECT_FALSE(rows[0].archived);
    // Read from the file itself: the new version must be stored there, not just held in the store.
    EXPECT_EQ(Scalar(Path(), QStringLiteral("PRAGMA user_version")).toInt(), kSchemaVersion);
}

TEST_F(HistoryStoreTest, ANewerSchemaIsReadButNeverWritten) {
    // Creates an empty database with the current schema and closes it, so that the version can be
    // changed from outside.
    OpenOrFail().reset();
    Scalar(Path(), QStringLiteral("PRAGMA user_version = 99"));
    EXPECT_EQ(Scalar(Path(), QStringLiteral("PRAGMA user_version")).toInt(), 99);
    auto store = OpenOrFail();
    ASSERT_TRUE(store);
    // A version above the known one still opens, but as read-only, although write access was asked
    // for.
    EXPECT_FALSE(store->writable());
    VisitRecord r = SampleVisit(1);
    std::string error;
    EXPECT_FALSE(store->Append(r, error));
    EXPECT_EQ(Scalar(Path(), QStringLiteral("SELECT COUNT(*) FROM visits")).toInt(), 0);
}

TEST_F(HistoryStoreTest, AFileThatIsNoDatabaseIsRefusedAndLeftAsItIs) {
    const std::string junk(4096, '\x5a');
    std::ofstream(Path(), std::ios::binary) << junk;
    for (Access access : {Access::ReadWrite, Access::ReadOnly}) {
        std::string error;
        EXPECT_FALSE(HistoryStore::Open(Path(), access, error));
        EXPECT_FALSE(error.empty());
    }
    // Compared byte for byte: neither opening may have written a database over the contents.
    EXPECT_EQ(vellora::test::ReadAll(Path()), junk);
    std::string error;
    // SQLite creates a missing file when it opens one for writing; a read-only opening has to
    // report an error and leave nothing behind.
    EXPECT_FALSE(HistoryStore::Open((dir.path() / "missing.sqlite").string(), Access::ReadOnly, error));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.sqlite"));
}

TEST_F(HistoryStoreTest, AReadOnlyFileIsReadAndItsWritesFailWithoutHarm) {
    {
        auto store = OpenOrFail();
        VisitRecord r = SampleVisit(1);
        std::string error;
        ASSERT_TRUE(store->Append(r, error));
    }
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    // SQLite puts its journal beside the database, so the directory is closed to writing as well.
    // Mode 0555 still lets the other user enter it and read.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
    // Root writes whatever the modes say: the check runs as nobody.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        // Only the effective user changes; the real one stays root, which is what allows the
        // switch back below.
        ASSERT_EQ(::seteuid(65534), 0);
    }
    std::string error;
    auto store = HistoryStore::Open(Path(), Access::ReadWrite, error);
    // Starts as true so that a store which fails to open fails the test as well: reading must
    // still work here.
    bool appended = true;
    std::size_t rows = 0;
    if (store) {
        VisitRecord r = SampleVisit(2);
        appended = store->Append(r, error);
        rows = store->Visits(std::nullopt, Archived::Included, error).size();
        // Closed while still running as the other user, so that root's rights play no part in what
        // the store does.
        store.reset();
    }
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    // The directory becomes writable again before the expectations, so that it can be cleaned up
    // whatever they find.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0700));
    EXPECT_FALSE(appended);
    EXPECT_LE(rows, 1u);
    EXPECT_EQ(Scalar(Path(), QStringLiteral("SELECT COUNT(*) FROM visits")).toInt(), 1);
}

// A writer killed inside a transaction leaves a journal to roll back: a read-only opening still reads the
// committed rows (SQLite's own recovery runs first), and the file is whole.
TEST_F(HistoryStoreTest, AReaderAfterAKilledTransactionReadsTheCommittedRows) {
    {
        // Three committed rows for the killed transaction to endanger; the writer then changes
        // every name without committing.
        auto store = OpenOrFail();
        ASSERT_TRUE(store);
        for (int n = 0; n < 3; ++n) {
            VisitRecord r = SampleVisit(n);
            std::string error;
            ASSERT_TRUE(store->Append(r, error)) << error;
        }
    }
    // The writer's standard output becomes this pipe, through which it tells the test how far it
    // has got.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        const std::string path = Path();
        ::execl(VELLORA_HISTORY_WRITER, VELLORA_HISTORY_WRITER, path.c_str(), "hang", nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    char ready[6] = {};
    // Blocks until the writer has changed the file's pages. If it could not start or failed early,
    // the pipe closes and fewer than five bytes arrive.
    ASSERT_EQ(::read(out[0], ready, 5), 5);
    ::close(out[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Without a journal there would be nothing to roll back, and the checks below would prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(Path() + "-journal"));

    std::string error;
    auto store = HistoryStore::Open(Path(), Access::ReadOnly, error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_FALSE(std::filesystem::exists(Path() + "-journal"));  // rolled back
    const auto rows = store->Visits(std::nullopt, Archived::Included, error);
    ASSERT_EQ(rows.size(), 3u) << error;
    // The third row of a new table has id 3. Comparing the whole record also shows that the name
    // is back to what it was before the writer's update.
    EXPECT_EQ(rows[2], [] {
        VisitRecord r = SampleVisit(2);
        r.id = 3;
        return r;
    }());
    store.reset();
    EXPECT_EQ(Scalar(Path(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A writer killed at random moments loses no row it reported committed, and leaves a sound database.
TEST_F(HistoryStoreTest, KilledWritersLoseNoCommittedRow) {
    std::mt19937 random(20261214);  // fixed, so that a failure repeats
    // Ids the writers printed, gathered over all rounds. The rounds share one database, so each
    // writer goes on from the rows left by those before it.
    std::set<long long> committed;
    for (int round = 0; round < 30; ++round) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            const std::string path = Path();
            ::execl(VELLORA_HISTORY_WRITER, VELLORA_HISTORY_WRITER, path.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        // The kill lands mid-write: once the writer has committed its first row, however long its start
        // took on a busy machine, and after a random moment more.
        std::string printed;
        char buffer[4096];
        // Reads until the first complete line, or until the pipe closes because the writer ended.
        for (ssize_t n;
             printed.find('\n') == std::string::npos && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            printed.append(buffer, static_cast<std::size_t>(n));
        ::usleep(static_cast<useconds_t>(random() % 120000));
        ::kill(child, SIGKILL);
        // A writer that ended by itself, for example with 127 because it could not be started, was
        // not killed mid-write, so the round would test nothing.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << WEXITSTATUS(status);
        // Lines printed before the kill stay in the pipe after the writer is gone. Reading reaches
        // the end because this process closed its own copy of the write end.
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            printed.append(buffer, static_cast<std::size_t>(n));
        ::close(out[0]);
        // Takes complete lines only. From "12\n13" it takes 12, since a last line without its
        // newline may be a number cut short.
        std::size_t at = 0;
        for (std::size_t end; (end = printed.find('\n', at)) != std::string::npos; at = end + 1)
            committed.insert(std::stoll(printed.substr(at, end - at)));
    }
    // Guards against passing with hardly any rows to look for; thirty rounds should each bring at
    // least one.
    ASSERT_GT(committed.size(), 20u);
    std::string error;
    auto store = HistoryStore::Open(Path(), Access::ReadWrite, error);
    ASSERT_TRUE(store) << error;
    std::set<long long> stored;
    for (const VisitRecord& r : store->Visits(std::nullopt, Archived::Included, error)) stored.insert(r.id);
    // Checked in one direction only: a writer killed between commit and print leaves a stored row
    // that it never reported, which is no loss.
    for (long long id : committed) EXPECT_TRUE(stored.count(id)) << "row " << id << " was lost";
    store.reset();
    EXPECT_EQ(Scalar(Path(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

}  // namespace
}  // namespace vellora::history
