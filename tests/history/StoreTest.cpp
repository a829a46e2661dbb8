// SPDX-FileCopyrightText: 2026 Vantrel maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history database: one test body run on a real SQLite file and on a real PostgreSQL
// server (the same source built twice: test_history and, labelled postgres, test_history_postgres).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <memory>

#include "TempFolder.h"
#include "history/Connection.h"
#include "history/Entry.h"
#include "history/Recorder.h"
#include "history/Store.h"
#ifdef VANTREL_TEST_POSTGRES
#include "history/PostgresServer.h"
#endif

namespace {

using namespace vantrel;
using history::ChainCheck;
using history::Store;

// ---- Backends ------------------------------------------------------------------------------

// A database as another program would touch it: to change rows behind the history's back, or
// to hold it locked.
class SideConnection {
public:
    explicit SideConnection(const history::Connection& c) {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            c.kind == history::Connection::Kind::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), kName);
        db.setDatabaseName(QString::fromStdString(c.kind == history::Connection::Kind::Sqlite ? c.file.string() : c.database));
        db.setHostName(QString::fromStdString(c.host));
        db.setPort(c.port);
        db.setUserName(QString::fromStdString(c.user));
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~SideConnection() {
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }
    void Exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(kName, false));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

private:
    static constexpr const char* kName = "vantrel-test-side";
};

// The database under test: a fresh, empty one per call, and a way to make writes fail for a
// while.
#ifdef VANTREL_TEST_POSTGRES
// One server for the whole test program, started before the first test.
test::PostgresServer* g_server = nullptr;
std::string g_serverProblem;

class ServerEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        m_server = std::make_unique<test::PostgresServer>();
        bool missing = false;
        if (m_server->Start(g_serverProblem, missing)) g_server = m_server.get();
        else if (!missing) ADD_FAILURE() << g_serverProblem;
    }
    void TearDown() override {
        g_server = nullptr;
        m_server.reset();
    }

private:
    std::unique_ptr<test::PostgresServer> m_server;
};
[[maybe_unused]] ::testing::Environment* const kServer = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

struct Backend {
    history::Connection Fresh() {
        std::string problem;
        const history::Connection c = g_server->Database("history_" + std::to_string(++count), problem);
        EXPECT_EQ(problem, "");
        return c;
    }
    // The server goes down (a crash, a network gone) and comes back on the same port.
    void GoAway() { g_server->Stop(); }
    void ComeBack() {
        std::string problem;
        EXPECT_TRUE(g_server->Resume(problem)) << problem;
    }
    static inline int count = 0;
};
#else
struct Backend {
    history::Connection Fresh() {
        last.file = folder / ("history-" + std::to_string(++count) + ".sqlite");
        return last;
    }
    // Another program holds the file locked for writing longer than the history waits.
    void GoAway() {
        lock = std::make_unique<SideConnection>(last);
        lock->Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    void ComeBack() {
        lock->Exec(QStringLiteral("ROLLBACK"));
        lock.reset();
    }
    TempFolder folder;
    history::Connection last;
    int count = 0;
    std::unique_ptr<SideConnection> lock;
};
#endif

// ---- Entries -------------------------------------------------------------------------------

session::OperationRecord Record(int serialProgressive, int model, session::Outcome outcome) {
    session::OperationRecord r;
    r.operation = session::Operation::Read;
    r.outcome = outcome;
    r.port = "/dev/ttyUSB0";
    r.identity = device::Identity{4, model, 1, 0};
    r.serial = device::SerialNumber{12, 5, 91, serialProgressive};
    r.summary = "Thermocouple Type K\r\nInput Range: 0 to 1000";
    r.memoryBefore.Put(6, 0x21);
    return r;
}

history::Entry MakeEntry(int n, int serialProgressive, int model = 10,
                         session::Outcome outcome = session::Outcome::Done) {
    history::Stamp stamp{"uuid-" + std::to_string(n), "2024-05-0" + std::to_string(n) + "T10:00:00.000Z", "bench-1",
                         "anna"};
    return history::MakeEntry(Record(serialProgressive, model, outcome), stamp);
}

// ---- The test body -------------------------------------------------------------------------

class HistoryStore : public ::testing::Test {
protected:
#ifdef VANTREL_TEST_POSTGRES
    void SetUp() override {
        if (!g_server) GTEST_SKIP() << g_serverProblem;
    }
#endif

    // A fresh database holding entries 1..4: serials 528, 528, 7, 528; entry 3 on model 9 and cancelled.
    std::unique_ptr<Store> FourEntries(history::Connection& connection) {
        connection = backend.Fresh();
        std::string problem;
        std::unique_ptr<Store> store = Store::Open(connection, problem);
        EXPECT_TRUE(store) << problem;
        if (!store) return store;
        for (history::Entry e : {MakeEntry(1, 528), MakeEntry(2, 528), MakeEntry(3, 7, 9, session::Outcome::Cancelled),
                                 MakeEntry(4, 528)})
            EXPECT_EQ(store->Append(e), Store::Appended::Written) << store->lastError();
        return store;
    }

    static std::vector<long long> Ids(const std::vector<history::Entry>& entries) {
        std::vector<long long> ids;
        for (const history::Entry& e : entries) ids.push_back(e.id);
        return ids;
    }

    Backend backend;
};

TEST_F(HistoryStore, AppendedEntriesChainInOrder_ListsFilter_SchemaKeptOrRefused) {
    history::Connection connection;
    const std::unique_ptr<Store> store = FourEntries(connection);
    ASSERT_TRUE(store);
    const std::vector<history::Entry> all = store->List({}, true);
    ASSERT_EQ(Ids(all), (std::vector<long long>{1, 2, 3, 4}));
    std::string previous = history::kFirstPreviousHash;
    for (const history::Entry& e : all) {
        EXPECT_EQ(e.previousHash, previous);
        EXPECT_EQ(e.hash, history::ChainHash(e.id, e.previousHash, e.content));
        previous = e.hash;
    }
    EXPECT_EQ(all[0].serial, "12-10-91-528");
    EXPECT_EQ(all[0].time, "2024-05-01T10:00:00.000Z");

    struct FilterCase {
        const char* name;
        history::Filter filter;
        std::vector<long long> ids;
    };
    const auto filter = [](const std::function<void(history::Filter&)>& set) {
        history::Filter f;
        set(f);
        return f;
    };
    const FilterCase cases[] = {
        {"serial", filter([](auto& f) { f.serial = "12-10-91-528"; }), {1, 2, 4}},
        {"model", filter([](auto& f) { f.family = 4, f.model = 9; }), {3}},
        {"since", filter([](auto& f) { f.since = "2024-05-02T00:00:00.000Z"; }), {2, 3, 4}},
        {"period", filter([](auto& f) { f.since = "2024-05-02T00:00:00.000Z", f.until = "2024-05-04T00:00:00.000Z"; }),
         {2, 3}},
        {"outcome", filter([](auto& f) { f.outcome = "cancelled"; }), {3}},
        {"station and serial", filter([](auto& f) { f.serial = "12-10-91-7", f.station = "bench-1"; }), {3}},
        {"another station", filter([](auto& f) { f.station = "bench-2"; }), {}},
        {"newest two", filter([](auto& f) { f.newestFirst = true, f.limit = 2; }), {4, 3}},
    };
    for (const FilterCase& c : cases) EXPECT_EQ(Ids(store->List(c.filter)), c.ids) << c.name;

    // The same entry again (a replay) is left out.
    history::Entry replay = MakeEntry(2, 528);
    EXPECT_EQ(store->Append(replay), Store::Appended::AlreadyThere);
    EXPECT_EQ(store->List({}).size(), 4u);
    EXPECT_TRUE(store->Check().intact());
    EXPECT_EQ(store->Check().entries, 4);

    // The schema made on first use is taken as it is when opened again; a database a newer
    // program has migrated is left alone rather than written wrongly.
    std::string problem;
    const std::unique_ptr<Store> again = Store::Open(connection, problem);
    ASSERT_TRUE(again) << problem;
    EXPECT_EQ(again->SchemaVersion(), Store::kSchemaVersion);
    EXPECT_EQ(again->List({}).size(), 4u);
    SideConnection(connection).Exec(QStringLiteral("UPDATE history_schema SET version = %1").arg(Store::kSchemaVersion + 1));
    EXPECT_FALSE(Store::Open(connection, problem));
    EXPECT_NE(problem.find("newer"), std::string::npos) << problem;
}

TEST_F(HistoryStore, ChainCheck_NamesTheFirstEditedOrRemovedEntry) {
    struct Tampering {
        const char* name;
        std::function<QString(Store&)> sql;
        long long brokenId;
        ChainCheck::Problem problem;
    };
    const auto sql = [](const char* text) { return [text](Store&) { return QString::fromLatin1(text); }; };
    const Tampering cases[] = {
        {"content edited", sql("UPDATE history_entry SET content = REPLACE(content, '1000', '500') WHERE id = 3"), 3,
         ChainCheck::Problem::ContentChanged},
        {"outcome column edited", sql("UPDATE history_entry SET outcome = 'done' WHERE id = 3"), 3,
         ChainCheck::Problem::ContentChanged},
        {"edited with its own hash made to match",
         [](Store& store) {
             const history::Entry e = *store.Get(2);
             const QString content = QString::fromStdString(e.content).replace(QStringLiteral("1000"), QStringLiteral("500"));
             const std::string hash = history::ChainHash(2, e.previousHash, content.toStdString());
             return QStringLiteral("UPDATE history_entry SET content = '%1', hash = '%2' WHERE id = 2")
                 .arg(content, QString::fromStdString(hash));
         },
         3, ChainCheck::Problem::PreviousMissing},
        {"entry removed", sql("DELETE FROM history_entry WHERE id = 2"), 3, ChainCheck::Problem::PreviousMissing},
        {"first entry removed", sql("DELETE FROM history_entry WHERE id = 1"), 2, ChainCheck::Problem::PreviousMissing},
    };
    for (const Tampering& t : cases) {
        history::Connection connection;
        const std::unique_ptr<Store> store = FourEntries(connection);
        ASSERT_TRUE(store);
        SideConnection(connection).Exec(t.sql(*store));
        const ChainCheck check = store->Check();
        EXPECT_EQ(check.problem, t.problem) << t.name;
        EXPECT_EQ(check.brokenId, t.brokenId) << t.name;
    }
}

TEST_F(HistoryStore, DatabaseGoesAwayMidRun_EntriesSpooledThenReplayed_NoneLostNoneTwice) {
    const history::Connection connection = backend.Fresh();
    TempFolder folder;
    history::RecorderSettings settings{connection, folder / "spool.jsonl", {}};
    settings.store.busyTimeoutMs = 100;
    std::vector<std::string> uuids;
    {
        history::HistoryRecorder recorder(settings);
        const auto record = [&](int progressive) {
            recorder.Record(Record(progressive, 10, session::Outcome::Done));
            uuids.push_back(recorder.lastUuid());
        };
        record(1);
        recorder.Flush();
        EXPECT_FALSE(recorder.databaseFailing());

        backend.GoAway();
        record(2);
        record(3);
        recorder.Flush();
        EXPECT_TRUE(recorder.databaseFailing());
        EXPECT_EQ(history::Spool(settings.spool).Lines().size(), 2u);
        const std::vector<history::Notice> notices = recorder.TakeNotices();
        ASSERT_EQ(notices.size(), 1u);  // said once for the whole outage
        EXPECT_EQ(notices[0].kind, history::Notice::Kind::DatabaseNotWritten);

        backend.ComeBack();
        record(4);
        recorder.Flush();
        EXPECT_FALSE(recorder.databaseFailing());
        EXPECT_TRUE(history::Spool(settings.spool).Empty());
    }
    std::string problem;
    const std::unique_ptr<Store> store = Store::Open(connection, problem);
    ASSERT_TRUE(store) << problem;
    const std::vector<history::Entry> stored = store->List({});
    ASSERT_EQ(stored.size(), 4u);
    for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i].uuid, uuids[i]) << i;
    EXPECT_TRUE(store->Check().intact());

    // A run that stopped after writing the spool's entries but before emptying it: the next
    // recorder replays the file and writes nothing twice.
    std::string ignored;
    history::Spool(settings.spool).Add(store->Get(2)->content, ignored);
    { history::HistoryRecorder next(settings); }
    EXPECT_EQ(store->List({}).size(), 4u);
    EXPECT_TRUE(history::Spool(settings.spool).Empty());
}

// ---- What people type and what an entry keeps (no database) -----------------------------------

#ifndef VANTREL_TEST_POSTGRES
TEST(HistoryText, ConnectionsSerialNumbersAndDatesAsTyped) {
    struct ConnectionCase {
        const char* text;
        bool valid;
        history::Connection::Kind kind;
        const char* shown;  // Display(): never the password
    };
    const ConnectionCase connections[] = {
        {"postgresql://anna:secret@db.lab:5433/vantrel", true, history::Connection::Kind::Postgres,
         "postgresql://anna@db.lab:5433/vantrel"},
        {"postgres://db/vantrel?host=/run/pg", true, history::Connection::Kind::Postgres, "postgresql:///run/pg:5432/vantrel"},
        {"sqlite:///var/lib/vantrel/h.sqlite", true, history::Connection::Kind::Sqlite, "/var/lib/vantrel/h.sqlite"},
        {"/tmp/h.sqlite", true, history::Connection::Kind::Sqlite, "/tmp/h.sqlite"},
        {"postgresql://db.lab", false, {}, ""},
        {"mysql://db/h", false, {}, ""},
    };
    for (const ConnectionCase& c : connections) {
        std::string problem;
        const auto parsed = history::ParseConnection(c.text, problem);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text << ": " << problem;
        if (!parsed) continue;
        EXPECT_EQ(parsed->kind, c.kind) << c.text;
        EXPECT_EQ(parsed->Display(), c.shown) << c.text;
    }
    std::string problem;
    EXPECT_EQ(history::ParseConnection("postgresql://u:p@h/d", problem)->options, "connect_timeout=5");

    const std::pair<const char*, std::optional<std::string>> serials[] = {
        {"12 10 91 528", "12-10-91-528"}, {"12/10/91/528", "12-10-91-528"}, {"UNKNOWN", "unknown"},
        {"0 0 0 0", std::nullopt},  // year 00 is before the first year code
        {"12-10-91", std::nullopt},
    };
    for (const auto& [text, key] : serials) EXPECT_EQ(history::NormalizeSerial(text), key) << text;
    EXPECT_EQ(history::SerialKey(device::SerialNumber{0, 0, 0, 0}), "unknown");
    EXPECT_EQ(history::SerialKey(device::SerialNumber{255, 15, 127, 8191}), "unknown");
    EXPECT_EQ(history::SerialKey(std::nullopt), "unknown");

    const std::pair<const char*, std::optional<std::string>> times[] = {
        {"2024-05-03", "2024-05-03T00:00:00.000Z"},
        {"2024-05-03T14:00", "2024-05-03T14:00:00.000Z"},
        {"2024-05-03T14:00:00+02:00", "2024-05-03T12:00:00.000Z"},
        {"yesterday", std::nullopt},
    };
    for (const auto& [text, stored] : times) EXPECT_EQ(history::NormalizeTime(text), stored) << text;
}

TEST(HistoryEntry, EverythingRecordedComesBackFromTheStoredText) {
    session::OperationRecord r;
    r.operation = session::Operation::ProgramVerified;
    r.outcome = session::Outcome::VerifyFailed;
    r.port = "COM3";
    r.identity = device::Identity{4, 10, 1, 2};
    r.serial = device::SerialNumber{12, 5, 91, 528};
    r.configuration = {1, 2, 3};
    r.memoryBefore.Put(0, 12);
    r.memoryBefore.Put(255, 0xAB);
    r.memoryAfter.Put(17, 0x5A);
    r.summary = "Thermocouple Type K\r\nFilter: \"ON\"";
    r.writes = {{17, 0xA5}, {18, 0}};
    r.verify = device::VerifyResult{true, 2, {{17, 0xA5, 0x5A}}};
    const history::Entry e = history::MakeEntry(r, {"u-1", "2024-05-03T12:00:00.000Z", "bench-1", "anna"});
    EXPECT_EQ(e.content.find('\n'), std::string::npos);  // one line of the spool
    EXPECT_EQ(e.serial, "12-10-91-528");
    EXPECT_EQ(e.operation, "program-verify");
    EXPECT_EQ(e.outcome, "verify-failed");

    const auto details = history::ParseDetails(e.content);
    ASSERT_TRUE(details);
    const session::OperationRecord& back = details->record;
    EXPECT_EQ(back.operation, r.operation);
    EXPECT_EQ(back.outcome, r.outcome);
    EXPECT_EQ(back.port, r.port);
    EXPECT_EQ(back.identity, r.identity);
    EXPECT_TRUE(back.serial == r.serial);
    EXPECT_EQ(back.configuration, r.configuration);
    EXPECT_EQ(history::MemoryText(back.memoryBefore), history::MemoryText(r.memoryBefore));
    EXPECT_EQ(history::MemoryText(back.memoryAfter), history::MemoryText(r.memoryAfter));
    EXPECT_EQ(back.summary, r.summary);
    EXPECT_EQ(back.writes, r.writes);
    ASSERT_TRUE(back.verify);
    EXPECT_EQ(back.verify->mismatches, r.verify->mismatches);
    EXPECT_FALSE(details->serialUnset);
}
#endif

}  // namespace
