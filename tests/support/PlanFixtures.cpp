/*
 * Builds PlanRec values in code for the diagram, export and benchmark tests, and renders them.
 * PlanWithStations makes the stations and their tracks. AddRun and AddStopTrain append a train in
 * the slot after TrainCount, and WorkedExample and LargestPlan combine these builders.
 * GeneratedPlan lays out a shuttle timetable directly. RenderScreen and RenderOutput both size the
 * plan with ResizePlan, then draw it through the screen path or the output path onto an image
 * filled with magenta first.
 */
#include "PlanFixtures.h"

#include "diagram/ColorTable.h"
#include "diagram/DiagramRenderer.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"

PlanRec PlanWithStations(std::initializer_list<int> trackCounts, int startHour, int endHour,
                         int zoom) {
    PlanRec plan;
    plan.PlanName = QStringLiteral("Testplan");
    plan.StartHour = startHour;
    plan.EndHour = endHour;
    plan.Zoom = zoom;
    int k = 0;
    for (int tracks : trackCounts) {
        // Stations are filled from slot 1 upward; after the loop, k is the station count.
        PlanBhf& st = plan.Stations[++k];
        st.InUse = true;
        st.Name = QStringLiteral("Station %1").arg(k);
        // Abbreviations cycle through A to Z, so station 27 is "A" again.
        st.Abbrev = QString(QChar(u'A' + (k - 1) % 26));
        st.TrackCount = tracks;
        for (int j = 1; j <= tracks; ++j)
            st.Tracks[j].Designation = QString::number(j);
    }
    plan.StationCount = k;
    return plan;
}

int AddRun(PlanRec& plan, TColor color, int s1, int g1, int h1, int m1, int s2, int g2, int h2,
           int m2, int richtung) {
    // TrainCount is raised first and the new count is the slot. A plan with 3 trains gets its new
    // train in slot 4, whose Number is also 4.
    const int slot = ++plan.TrainCount;
    PlanZug& z = plan.Trains[slot];
    z.InUse = true;
    z.Number = slot;
    z.Name = QStringLiteral("Zug #%1").arg(slot);
    z.Color = color;
    z.PointCount = 2;
    // The departure carries direction 0, and only the arrival carries richtung. Times are encoded
    // from hour and minute, so 6, 10 gives 06:10.
    z.Points[1] = PlanCnt{ModusDeparture, 0, s1, g1, EncodeTime(h1, m1), {}, {}};
    z.Points[2] = PlanCnt{ModusArrival, richtung, s2, g2, EncodeTime(h2, m2), {}, {}};
    return slot;
}

int AddStopTrain(PlanRec& plan, int departure, const QString& name) {
    const int slot = ++plan.TrainCount;
    PlanZug& z = plan.Trains[slot];
    z.InUse = true;
    z.Number = slot;
    z.Name = name;
    z.Color = 0x008000;
    z.PointCount = 4;
    // Each point is an offset in minutes from departure. A departure of 480 gives 08:00, 08:20,
    // 08:25 and 08:40.
    const auto at = [departure](int minutes) { return MinutesToTime(departure + minutes); };
    z.Points[1] = PlanCnt{ModusDeparture, RichtungRight, 1, 1, at(0), {}, {}};
    z.Points[2] = PlanCnt{ModusArrival, RichtungRight, 2, 2, at(20), {}, {}};
    // Station 2 appears twice, as an arrival on track 2 and a stop departure from the same track,
    // so the train dwells there for 5 minutes.
    z.Points[3] = PlanCnt{ModusStopDeparture, RichtungRight, 2, 2, at(25), {}, {}};
    z.Points[4] = PlanCnt{ModusArrival, RichtungRight, 3, 1, at(40), {}, {}};
    return slot;
}

PlanRec WorkedExample(TColor trainColor) {
    PlanRec plan = PlanWithStations({2, 3}, 6, 8, 1);
    AddRun(plan, trainColor, 1, 1, 6, 10, 2, 2, 6, 40, RichtungRight);
    return plan;
}

PlanRec GeneratedPlan(int stations, int tracks, int trains, int points, int zoom) {
    // No track counts are passed, so no stations are made here. StationCount and the stations are
    // set from the parameters below.
    PlanRec plan = PlanWithStations({}, 0, 24, zoom);
    plan.StationCount = stations;
    for (int k = 1; k <= stations; ++k) {
        PlanBhf& st = plan.Stations[k];
        st.InUse = true;
        st.Name = QStringLiteral("Station %1").arg(k);
        st.Abbrev = QStringLiteral("S%1").arg(k);
        st.TrackCount = tracks;
        for (int j = 1; j <= tracks; ++j)
            st.Tracks[j].Designation = QString::number(j);
    }
    plan.PlanDescription = QStringLiteral("Erzeugter Fahrplan");
    for (int slot = 1; slot <= trains; ++slot) {
        PlanZug& z = plan.Trains[slot];
        z.InUse = true;
        z.Number = slot;
        z.Name = QStringLiteral("Zug #%1").arg(slot);
        // Colours cycle through the colour table by slot modulo TrainColorItems.
        z.Color = ColorTableEntry(slot % TrainColorItems);
        z.PointCount = points;
        // Trains start at stations 1, 2, … in turn, and a train starting at the last station heads
        // left first. With 4 stations, slot 6 starts at station 2 heading right.
        int station = (slot - 1) % stations + 1;
        int step = station == stations ? -1 : 1;
        const int track = (slot - 1) % tracks + 1;
        // The start minute is slot × 3 mod 150, so start times repeat every 50 slots: slot 60
        // starts at minute 30.
        int minute = (slot * 3) % 150;
        z.Points[1] = PlanCnt{ModusDeparture, 0, station, track, MinutesToTime(minute), {}, {}};
        // Even points are arrivals and odd points from 3 on are stop departures. An even point
        // count ends the train on an arrival, an odd one on a stop departure.
        for (int p = 2; p <= points; p += 2) {
            // A 20-minute run to the next station, then a 5-minute stop.
            if (station + step < 1 || station + step > stations)
                step = -step;
            station += step;
            minute += 20;
            z.Points[p] = PlanCnt{ModusArrival,
                                  step > 0 ? RichtungRight : RichtungLeft,
                                  station,
                                  track,
                                  MinutesToTime(minute),
                                  {},
                                  {}};
            if (p + 1 <= points) {
                minute += 5;
                z.Points[p + 1] = PlanCnt{ModusStopDeparture,
                                          z.Points[p].Richtung,
                                          station,
                                          track,
                                          MinutesToTime(minute),
                                          {},
                                          {}};
            }
        }
    }
    // TrainCount is set last; slots above it keep their default values.
    plan.TrainCount = trains;
    return plan;
}

PlanRec LargestPlan() {
    return GeneratedPlan(MaxStations, MaxTracks, MaxTrains, MaxPoints, 9);
}

namespace {
// ResizePlan must run first, because the image size comes from PlanRect. Any pixel the drawing
// does not touch stays magenta.
QImage Render(PlanRec& plan, DiagramView& view, bool output) {
    ResizePlan(plan);
    QImage img(plan.PlanRect.Width(), plan.PlanRect.Height(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    Canvas c(img);
    if (output)
        DrawOutputPicture(plan, view, c);
    else
        PaintPlan(plan, view, c);
    return img;
}
} // namespace

QImage RenderScreen(PlanRec& plan, DiagramView& view) {
    return Render(plan, view, false);
}

QImage RenderOutput(PlanRec& plan, DiagramView& view) {
    return Render(plan, view, true);
}
