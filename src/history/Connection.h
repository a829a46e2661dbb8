// SPDX-FileCopyrightText: 2026 Vantrel maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the history lives: an SQLite file (the default, in the user's data folder) or a
// PostgreSQL database that several stations share.
namespace vantrel::history {

struct Connection {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    std::filesystem::path file;  // SQLite
    std::string host;            // PostgreSQL: a host name, or a folder holding the server's socket
    int port = 5432;
    std::string user;
    std::string password;
    std::string database;
    std::string options;         // libpq options, "key=value;key=value"

    // For people and for file names: never shows the password.
    std::string Display() const;
};

// "postgresql://user:password@host:port/database?connect_timeout=5" (also "postgres://"),
// "sqlite:///path/history.sqlite", a plain path of an SQLite file, or nothing: the default.
// Empty, with the reason, when the text is none of them.
std::optional<Connection> ParseConnection(const std::string& text, std::string& problem);

// The SQLite file in the user's data folder (QStandardPaths::AppDataLocation).
Connection DefaultConnection();

// The user's data folder of this program, where the default file and the spool files live.
std::filesystem::path DataFolder();

// Where entries wait while the connection's database cannot be written: one file per
// connection in the data folder.
std::filesystem::path SpoolFileFor(const Connection& connection);

}  // namespace vantrel::history
