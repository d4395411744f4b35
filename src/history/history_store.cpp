// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/history_store.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

namespace vellora::history {

namespace {

// The steps from each version to the next; step i takes version i to i + 1.
constexpr const char* kMigrations[][3] = {
    // 0 -> 1: the visits.
    {"CREATE TABLE visits ("
     " id INTEGER PRIMARY KEY AUTOINCREMENT,"
     " started TEXT NOT NULL, ended TEXT NOT NULL,"
     " slot INTEGER NOT NULL, name TEXT NOT NULL, setting INTEGER NOT NULL,"
     " normal_games INTEGER NOT NULL, big INTEGER NOT NULL, reg INTEGER NOT NULL,"
     " coins_in INTEGER NOT NULL, coins_out INTEGER NOT NULL,"
     " coins_at_start INTEGER NOT NULL, coins_at_end INTEGER NOT NULL,"
     " ending TEXT NOT NULL, auto_play INTEGER NOT NULL,"
     " p1 REAL NOT NULL, p2 REAL NOT NULL, p3 REAL NOT NULL, p4 REAL NOT NULL, p5 REAL NOT NULL,"
     " p6 REAL NOT NULL)",
     nullptr, nullptr},
    // 1 -> 2: a deleted player's rows may be kept apart from the slot's next player.
    {"ALTER TABLE visits ADD COLUMN archived INTEGER NOT NULL DEFAULT 0",
     "CREATE INDEX visits_by_slot ON visits (slot, archived)", nullptr},
};
// Migrate indexes kMigrations by the file's version, so every version below kSchemaVersion needs a
// step here. Raising the constant without adding one stops the build instead of reading past the
// table.
static_assert(std::size(kMigrations) == kSchemaVersion);

// Visits reads these by position, so a column added or moved here needs the same change in its
// reads. Append keeps its own list, without id, because SQLite assigns that.
constexpr char kColumns[] =
    "id, started, ended, slot, name, setting, normal_games, big, reg, coins_in, coins_out, coins_at_start,"
    " coins_at_end, ending, auto_play, p1, p2, p3, p4, p5, p6, archived";

// Falls back to a fixed text when the driver gives none, so a failure never comes back with an
// empty reason.
std::string Reason(const QSqlError& e) {
    const QString text = e.text().trimmed();
    return text.isEmpty() ? std::string("unknown database error") : text.toStdString();
}

bool Exec(QSqlDatabase& db, const QString& sql, std::string& error) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    error = Reason(q.lastError());
    return false;
}

// Runs `body` inside one transaction: committed when it returns true, rolled back otherwise.
template <typename Body>
bool InTransaction(QSqlDatabase& db, std::string& error, Body body) {
    // Without a transaction the body never runs, so none of its statements can commit one by one.
    if (!db.transaction()) {
        error = Reason(db.lastError());
        return false;
    }
    if (!body()) {
        // The body has already set `error`; a rollback problem does not replace that reason.
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        // The reason is taken before the rollback, which can overwrite the connection's last
        // error. The rollback is needed because SQLite can keep a transaction open after a failed
        // commit, and the connection could then not begin another.
        error = Reason(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

// Lets SQLite roll back what a crash left in the journal of the database `file`: a connection that may write
// reads one line of the catalogue and goes, writing nothing of its own. True when it could read.
bool RecoverHotJournal(const QString& file) {
    // addDatabase replaces a connection that already has the given name, so each call counts up to
    // a name of its own.
    static std::atomic<int> recoveries{0};
    const QString name = QStringLiteral("vellora-history-recovery-%1").arg(++recoveries);
    bool recovered = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
        if (db.open()) {
            QSqlQuery q(db);
            recovered = q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && q.next();
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery of a connection left when it is removed, hence the
    // block above that ends their lives first.
    QSqlDatabase::removeDatabase(name);
    return recovered;
}

}  // namespace

HistoryStore::HistoryStore(std::string connection, std::string path, Access access)
    : connection_(std::move(connection)), path_(std::move(path)), access_(access) {}

HistoryStore::~HistoryStore() {
    {
        // Passing false looks the connection up without opening it. The handle lives in its own
        // block so that it is gone before removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection_), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QString::fromStdString(connection_));
}

std::unique_ptr<HistoryStore> HistoryStore::Open(const std::string& path, Access access, std::string& error) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        error = "the Qt SQLite driver (QSQLITE) is not installed";
        return nullptr;
    }
    const QString file = QString::fromStdString(path);
    if (access == Access::ReadOnly && !QFileInfo::exists(file)) {
        error = "no such file";
        return nullptr;
    }
    static std::atomic<int> connections{0};
    // Declared outside the loop's inner block, so on an early return the block's handle and
    // queries are destroyed first and the store's destructor can then remove the connection.
    std::unique_ptr<HistoryStore> store;
    // The second attempt happens only after a successful recovery. It can never ask for another,
    // so the loop ends either by a return or by the break with `store` set.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string name = "vellora-history-" + std::to_string(++connections);
        // The store exists before its connection is added, so its destructor cleans up on each
        // failure path below. Plain new is used because the constructor is private and make_unique
        // could not call it.
        store.reset(new HistoryStore(name, path, access));
        bool needsRecovery = false;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromStdString(name));
            db.setDatabaseName(file);
            // A reader waits for a writer's transaction instead of failing at once.
            db.setConnectOptions(access == Access::ReadOnly
                                     ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=3000")
                                     : QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
            if (!db.open()) {
                error = Reason(db.lastError());
                return nullptr;
            }
            // Reading the catalogue reads the file's pages (a file that is not a database, or one with a
            // journal to roll back, fails here); the version is in its header.
            QSqlQuery probe(db), version(db);
            if (probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && probe.next() &&
                version.exec(QStringLiteral("PRAGMA user_version")) && version.next()) {
                // SQLite reports user_version 0 for a file that never set it, so a newly created
                // database starts at the first migration step.
                store->version_ = version.value(0).toInt();
                error.clear();  // of a first attempt that needed the recovery
                break;
            }
            // Takes the error of whichever query failed. SQLite keeps the primary result in the
            // low byte of an extended code, so the test below matches both 8 (SQLITE_READONLY)
            // and, for example, 776 = 3 * 256 + 8.
            const QSqlError failure = probe.lastError().isValid() ? probe.lastError() : version.lastError();
            error = Reason(failure);
            // A file that a crash left with a hot journal cannot be read read-only: SQLite must first roll
            // the cut-short transaction back, which only a connection that may write does (on its first
            // read). This connection goes first, so that it holds no lock meanwhile.
            needsRecovery =
                access == Access::ReadOnly && attempt == 0 && failure.nativeErrorCode().toInt() % 256 == 8;
            probe.finish();
            version.finish();
            db.close();
        }
        // Removes the failed connection, which has to wait until the block above has ended. The
        // next attempt opens one under a new name.
        store.reset();
        // RecoverHotJournal gives no reason of its own, so when it fails the caller gets the error
        // of the first read.
        if (!needsRecovery || !RecoverHotJournal(file)) return nullptr;
    }
    QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(store->connection_), false);
    if (access == Access::ReadWrite) {
        // Durable commits: a transaction reported committed is on the disk.
        if (!Exec(db, QStringLiteral("PRAGMA synchronous = FULL"), error)) return nullptr;
        // For a file of a newer version this does nothing and succeeds; the store opens, and
        // writable() then keeps Append and ForgetSlot from changing it.
        if (!store->Migrate(error)) return nullptr;
    } else if (store->version_ < 1) {
        // Version 0 means the first step never committed, so there is no visits table to read, and
        // a read-only connection cannot create one.
        error = "the file holds no visit history";
        return nullptr;
    }
    return store;
}

// Runs the steps still needed, one transaction each. A new file goes 0 to 1, then 1 to 2; if the
// second step fails, the file stays a complete version 1 and the next writing open resumes there.
bool HistoryStore::Migrate(std::string& error) {
    QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection_), false);
    while (version_ < kSchemaVersion) {
        const auto& steps = kMigrations[version_];
        const int next = version_ + 1;
        const bool done = InTransaction(db, error, [&] {
            for (const char* sql : steps)
                if (sql != nullptr && !Exec(db, QString::fromUtf8(sql), error)) return false;
            return Exec(db, QStringLiteral("PRAGMA user_version = %1").arg(next), error);
        });
        if (!done) return false;
        // Moves only after the commit, so version_ matches what the file holds.
        version_ = next;
    }
    return true;
}

bool HistoryStore::Append(VisitRecord& r, std::string& error) {
    if (!writable()) {
        error = access_ == Access::ReadOnly ? "the history is open read-only"
                                            : "the history was written by a newer version of the program";
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection_), false);
    std::int64_t id = 0;
    const bool done = InTransaction(db, error, [&] {
        QSqlQuery q(db);
        // The placeholders are filled by position, so the binds below must follow this column list
        // exactly: five values, seven counts, ending and auto play, six probabilities, then
        // archived.
        q.prepare(QStringLiteral(
            "INSERT INTO visits (started, ended, slot, name, setting, normal_games, big, reg, coins_in,"
            " coins_out, coins_at_start, coins_at_end, ending, auto_play, p1, p2, p3, p4, p5, p6, archived)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(QString::fromStdString(r.started));
        q.addBindValue(QString::fromStdString(r.ended));
        q.addBindValue(r.slot);
        q.addBindValue(QString::fromStdString(r.name));
        q.addBindValue(r.setting);
        for (std::int64_t v :
             {r.normalGames, r.big, r.reg, r.coinsIn, r.coinsOut, r.coinsAtStart, r.coinsAtEnd})
            q.addBindValue(static_cast<qlonglong>(v));
        q.addBindValue(QString::fromUtf8(EndingName(r.ending)));
        q.addBindValue(r.mostlyAutoPlay ? 1 : 0);
        for (double p : r.estimate) q.addBindValue(p);
        q.addBindValue(r.archived ? 1 : 0);
        if (!q.exec()) {
            error = Reason(q.lastError());
            return false;
        }
        id = q.lastInsertId().toLongLong();
        return true;
    });
    // The id is held back until the commit has succeeded; after a failure the caller's record
    // still has the id it came with.
    if (done) r.id = id;
    return done;
}

std::vector<VisitRecord> HistoryStore::Visits(std::optional<int> slot, Archived archived,
                                              std::string& error) const {
    QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection_), false);
    // The text is put together from the filters: slot 3 with Excluded ends in "WHERE slot = 3 AND
    // archived = 0 ORDER BY id". A successful read leaves `error` untouched, so the caller must
    // pass it in empty to tell an empty history from a failure.
    QString sql = QStringLiteral("SELECT %1 FROM visits").arg(QLatin1String(kColumns));
    QStringList where;
    if (slot) where << QStringLiteral("slot = %1").arg(*slot);
    if (archived == Archived::Excluded) where << QStringLiteral("archived = 0");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY id");
    QSqlQuery q(db);
    // The rows are read once from first to last, so the query need not keep earlier ones for going
    // back.
    q.setForwardOnly(true);
    std::vector<VisitRecord> rows;
    if (!q.exec(sql)) {
        error = Reason(q.lastError());
        return rows;
    }
    while (q.next()) {
        VisitRecord r;
        // Steps through kColumns; each read takes the next column, so the order of the statements
        // below matters.
        int c = 0;
        r.id = q.value(c++).toLongLong();
        r.started = q.value(c++).toString().toStdString();
        r.ended = q.value(c++).toString().toStdString();
        r.slot = q.value(c++).toInt();
        r.name = q.value(c++).toString().toStdString();
        r.setting = q.value(c++).toInt();
        for (std::int64_t* v :
             {&r.normalGames, &r.big, &r.reg, &r.coinsIn, &r.coinsOut, &r.coinsAtStart, &r.coinsAtEnd})
            *v = q.value(c++).toLongLong();
        // An ending name this program does not know reads as Left, so one such row does not fail
        // the whole read.
        r.ending = EndingFromName(q.value(c++).toString().toStdString()).value_or(VisitEnding::Left);
        r.mostlyAutoPlay = q.value(c++).toInt() != 0;
        for (double& p : r.estimate) p = q.value(c++).toDouble();
        r.archived = q.value(c++).toInt() != 0;
        rows.push_back(std::move(r));
    }
    // next() returns false both after the last row and on a failure; only the error tells them
    // apart.
    if (q.lastError().isValid()) error = Reason(q.lastError());
    return rows;
}

// Returns 0 for a failed query as well as for a slot without rows.
int HistoryStore::CountVisits(int slot) const {
    QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection_), false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM visits WHERE slot = ? AND archived = 0"));
    q.addBindValue(slot);
    if (!q.exec() || !q.next()) return 0;
    return q.value(0).toInt();
}

// Touches only rows not yet archived, so those kept from earlier players of the slot survive even
// when keepRows is false. Matching no row still counts as success.
bool HistoryStore::ForgetSlot(int slot, bool keepRows, std::string& error) {
    if (!writable()) {
        error = "the history cannot be written";
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection_), false);
    return InTransaction(db, error, [&] {
        QSqlQuery q(db);
        q.prepare(keepRows ? QStringLiteral("UPDATE visits SET archived = 1 WHERE slot = ? AND archived = 0")
                           : QStringLiteral("DELETE FROM visits WHERE slot = ? AND archived = 0"));
        q.addBindValue(slot);
        if (q.exec()) return true;
        error = Reason(q.lastError());
        return false;
    });
}

}  // namespace vellora::history
