// SPDX-FileCopyrightText: 2026 Vantrel maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Connection.h"

#include <QCryptographicHash>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace vantrel::history {

namespace {

constexpr int kDefaultPostgresPort = 5432;
// A server that does not answer must not hold the writer for long: entries go to the spool.
constexpr const char* kDefaultPostgresOptions = "connect_timeout=5";

std::optional<Connection> ParsePostgres(const QString& text, std::string& problem) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.path().size() < 2) {
        problem = "expected postgresql://user:password@host:port/database";
        return std::nullopt;
    }
    Connection c;
    c.kind = Connection::Kind::Postgres;
    c.host = url.host().toStdString();
    c.port = url.port(kDefaultPostgresPort);
    c.user = url.userName().toStdString();
    c.password = url.password().toStdString();
    c.database = url.path().mid(1).toStdString();
    QStringList options;
    bool timeoutGiven = false;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        // As in libpq's own URIs, "host" may name the folder of the server's socket.
        if (key == QLatin1String("host")) {
            c.host = value.toStdString();
            continue;
        }
        if (key == QLatin1String("connect_timeout")) timeoutGiven = true;
        options << key + '=' + value;
    }
    if (!timeoutGiven) options.prepend(QString::fromLatin1(kDefaultPostgresOptions));
    c.options = options.join(';').toStdString();
    if (c.host.empty()) c.host = "localhost";
    return c;
}

}  // namespace

std::string Connection::Display() const {
    if (kind == Kind::Sqlite) return file.string();
    std::string text = "postgresql://";
    if (!user.empty()) text += user + '@';
    text += host + ':' + std::to_string(port) + '/' + database;
    return text;
}

std::optional<Connection> ParseConnection(const std::string& text, std::string& problem) {
    const QString trimmed = QString::fromStdString(text).trimmed();
    if (trimmed.isEmpty()) return DefaultConnection();
    if (trimmed.startsWith(QLatin1String("postgresql://")) || trimmed.startsWith(QLatin1String("postgres://")))
        return ParsePostgres(trimmed, problem);
    Connection c;
    if (trimmed.startsWith(QLatin1String("sqlite://"))) {
        c.file = QUrl(trimmed).path().toStdString();  // sqlite:///folder/history.sqlite
    } else if (trimmed.startsWith(QLatin1String("sqlite:"))) {
        c.file = trimmed.mid(7).toStdString();
    } else if (trimmed.contains(QLatin1String("://"))) {
        problem = "unknown kind of database (postgresql:// or an SQLite file)";
        return std::nullopt;
    } else {
        c.file = trimmed.toStdString();
    }
    if (c.file.empty()) {
        problem = "no SQLite file named";
        return std::nullopt;
    }
    return c;
}

std::filesystem::path DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

Connection DefaultConnection() {
    Connection c;
    c.file = DataFolder() / "history.sqlite";
    return c;
}

std::filesystem::path SpoolFileFor(const Connection& connection) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(connection.Display()), QCryptographicHash::Sha256);
    return DataFolder() / ("history-spool-" + digest.toHex().left(12).toStdString() + ".jsonl");
}

}  // namespace vantrel::history
