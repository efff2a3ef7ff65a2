#pragma once

#include "exchange/GtfsFeed.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

// Small GTFS feeds for the tests, written as zip archives through libzip.
// Each table is a header line and rows of comma-separated fields, kept as
// text so a test can put in quotes, a byte-order mark or CRLF itself.
class GtfsFeedFiles {
public:
    // The line "RE 5" (route R1, red) of the service WD (Monday to Friday
    // in 2024) over the stations A "Adorf" (a parent station with the
    // platforms A1 and A2), B "Bhausen", C "Cstadt", D "Dorf", E "Eheim";
    // no trips yet.
    GtfsFeedFiles();

    struct Call {
        QString Stop;
        QString Arrival;
        QString Departure; // empty: the arrival
    };
    // A trip of route R1 and service WD; direction -1 leaves direction_id empty.
    void AddTrip(const QString& id, int direction, const QString& shortName,
                 const std::vector<Call>& calls, const QString& service = QStringLiteral("WD"),
                 const QString& route = QStringLiteral("R1"));
    // A stop row: id, name, parent station, code, location type.
    void AddStop(const QString& id, const QString& name, const QString& parent = QString(),
                 const QString& code = QString(), const QString& type = QString());
    void AddLine(const std::string& file, const QString& row);

    // The tables, each ending with a line break ("\n").
    std::map<std::string, QByteArray> Files;

    // Writes the tables into a zip archive; false when libzip fails.
    bool Write(const QString& fileName) const;

    // RE 1 over A1 – B – C – `last` (stopping at B from 08:10 to 08:12), the
    // trip `backName` from `last` to A2 without a stop (direction 1), RB 3
    // from A1 to B: RE 1 and RB 3 reach track 1 of Bhausen at 08:10.
    static GtfsFeedFiles ThreeTrains(const QString& last, const QString& backName);
    // `count` trips Z00, Z01, … from A1 to B, every other one in direction
    // 1: from 05:00 every quarter of an hour, a 51st at 20:00.
    static GtfsFeedFiles Shuttles(int count);
    // One trip T over the stops S1 … Sn ("Halt 1" …) from 08:01, a minute apart.
    static GtfsFeedFiles LongTrip(int stops);
};

// The trips of route R1 on `date` as the import reads them from the written feed.
GtfsRouteDay ReadLineDay(const GtfsFeedFiles& files, const QDate& date,
                         const QStringList& stopKeys = {});

// Writes named members into a zip archive (stored as given).
bool WriteZip(const QString& fileName, const std::map<std::string, QByteArray>& members);
