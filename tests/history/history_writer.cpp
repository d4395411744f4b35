// SPDX-License-Identifier: GPL-3.0-or-later

// Appends visits to the history at argv[1] for ever, printing each committed row's id on its own line
// only after its transaction has committed. The kill test kills it at random moments. With a second
// argument "hang", it opens a transaction, changes the file's pages, prints "ready" and waits to be killed,
// leaving a journal that the next reader must roll back.
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <string>

#include "history/history_store.h"
#include "history_fixture.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return 2;
    vellora::history::test::EnsureCoreApp();
    if (argc == 3) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QString::fromUtf8(argv[1]));
        if (!db.open()) return 1;
        QSqlQuery q(db);
        // Enough changed pages that the cache spills them into the file before the commit.
        if (!q.exec(QStringLiteral("PRAGMA cache_size = 1")) || !q.exec(QStringLiteral("BEGIN")) ||
            !q.exec(QStringLiteral("UPDATE visits SET name = name || hex(randomblob(200))")) ||
            !q.exec(QStringLiteral(
                "CREATE TABLE filler AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                "FROM n WHERE i < 20000) SELECT i, randomblob(300) AS b FROM n")))
            return 1;
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) ::pause();
    }
    std::string error;
    auto store = vellora::history::HistoryStore::Open(argv[1], vellora::history::Access::ReadWrite, error);
    if (!store) {
        std::fprintf(stderr, "history_writer: %s\n", error.c_str());
        return 1;
    }
    for (int n = 0;; ++n) {
        vellora::history::VisitRecord r = vellora::history::test::SampleVisit(n, 1 + n % 10);
        if (!store->Append(r, error)) {
            std::fprintf(stderr, "history_writer: %s\n", error.c_str());
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(r.id));
        std::fflush(stdout);
    }
}
