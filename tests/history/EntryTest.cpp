// SPDX-FileCopyrightText: 2026 Vantrel maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// What people type (connections, serial numbers, dates) and what an entry keeps.
#include <gtest/gtest.h>

#include "history/Connection.h"
#include "history/Entry.h"

namespace {

using namespace vantrel;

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

}  // namespace
