// SPDX-License-Identifier: GPL-3.0-or-later

// The visit history database: `history.sqlite` beside the settings file, opened through Qt SQL's QSQLITE
// driver. Every write is one transaction, so a crash or a kill mid-write leaves every committed row and no
// part of an uncommitted one. The schema's version is SQLite's user_version; opening a database of an older
// version migrates it forward step by step, each step in its own transaction. A database of a newer version
// than this program knows is read, never written. Nothing here throws or shows a box: failures come back as
// a false result with a one-line reason. All calls from one thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/visit_record.h"

namespace vellora::history {

inline constexpr char kHistoryFileName[] = "history.sqlite";
inline constexpr int kSchemaVersion = 2;

enum class Access : std::uint8_t {
    ReadWrite,  // creates the file and migrates it when needed
    ReadOnly,   // never creates, migrates or writes anything
};

// Which rows a query returns.
enum class Archived : std::uint8_t {
    Excluded,  // only the rows of the slot's present player
    Included,  // also those kept from deleted players
};

class HistoryStore {
  public:
    // The database at `path`, or nothing with `error` saying why (a file that is not a database, a folder
    // that cannot be written, a missing file opened read-only).
    static std::unique_ptr<HistoryStore> Open(const std::string& path, Access access, std::string& error);
    ~HistoryStore();
    // Holds a named database connection.
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Stores the record as a new row in one transaction and sets its id. False (with `error`) when the row
    // could not be committed; the database then holds no part of it.
    bool Append(VisitRecord& record, std::string& error);
    // The rows, oldest first; all slots when `slot` is empty. Empty (with `error`) when the read failed.
    std::vector<VisitRecord> Visits(std::optional<int> slot, Archived archived, std::string& error) const;
    // The number of rows of the slot's present player.
    int CountVisits(int slot) const;
    // The slot's player is deleted: keeps the rows (marked archived) or removes them, in one transaction.
    bool ForgetSlot(int slot, bool keepRows, std::string& error);

    int schemaVersion() const { return version_; }
    bool writable() const { return access_ == Access::ReadWrite && version_ <= kSchemaVersion; }
    const std::string& path() const { return path_; }

  private:
    HistoryStore(std::string connection, std::string path, Access access);
    bool Migrate(std::string& error);

    std::string connection_;
    std::string path_;
    Access access_;
    int version_ = 0;
};

}  // namespace vellora::history
