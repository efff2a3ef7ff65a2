/*
 * Tests the pointer functions of the editor on DrawnPlan fixtures. It covers the time, station and
 * track read-out and the hover state it leaves; the pointer shape id; hit tests for markers and
 * name boxes when trains overlap; and selection with its highlight callback. It also checks which
 * gesture a press starts, what each release does, and how a gesture belongs to its button. Finally
 * it checks that the read-out remembers its last position.
 */
#include "EditingFixture.h"
#include "editing/Pointer.h"
#include "model/TimeOfDay.h"

#include <gtest/gtest.h>

namespace {

// Offset is in rows below TimeTop; Time is the expected panel text.
struct Row {
    int Offset;
    const char* Time;
};

} // namespace

// Zoom 3 from 6 to 22 o'clock gives three rows per minute. Offset 3 is minute 1 (06:01), 179 is
// minute 59, 180 is 07:00, and 2879 is minute 959, or 21:59. Row 2880 would be 22:00, the end hour
// itself.
TEST(PointerReadout, TimeRowsRoundDownAndTheEndHourIsEmpty) {
    DrawnPlan d({2, 3}, 6, 22, 3);
    const int x = d.TrackX(1, 1);
    const Row rows[] = {{0, "  06:00:00 Uhr"},   {1, "  06:00:00 Uhr"},   {2, "  06:00:00 Uhr"},
                        {3, "  06:01:00 Uhr"},   {179, "  06:59:00 Uhr"}, {180, "  07:00:00 Uhr"},
                        {2879, "  21:59:00 Uhr"}};
    for (const Row& r : rows) {
        const PointerReadout out =
            ReadPointer(d.Plan, d.View, d.State, x, d.View.TimeTop + r.Offset);
        EXPECT_EQ(out.Time, QString::fromUtf8(r.Time)) << r.Offset;
        EXPECT_TRUE(d.State.HoverTimeValid) << r.Offset;
    }
    // Past the end hour and above the axis the panel is empty and the last
    // valid time stays.
    for (int y : {d.View.TimeTop + 2880, d.View.TimeTop - 1, 0}) {
        const PointerReadout out = ReadPointer(d.Plan, d.View, d.State, x, y);
        EXPECT_TRUE(out.Time.isEmpty()) << y;
        EXPECT_FALSE(d.State.HoverTimeValid) << y;
        // 21:59 comes from row 2879, the last valid reading of the loop above.
        EXPECT_EQ(TimeToText(d.State.HoverTime), QStringLiteral("21:59:00")) << y;
    }
}

// Zoom 1: station 1 has one track, station 2 three. Columns reach further right than their track
// rectangles, so a station can be hit with no track (0, shown as a bare "Gleis"). Row 2 lies left
// of every column.
TEST(PointerReadout, StationAndTrackUnderThePointer) {
    DrawnPlan d({1, 3}, 6, 8, 1);
    const int y = d.Row(10);
    const int x1 = d.TrackX(1, 1);
    struct Case {
        int X;
        int Station, Track;
        const char* StationText;
        const char* TrackText;
    } cases[] = {
        {x1 - 5, 1, 1, "  Bahnhof: Station 1", "  Gleis: 1"},
        {x1 + 9, 1, 1, "  Bahnhof: Station 1", "  Gleis: 1"},
        // right of the one track, still inside the wider column
        {x1 + 10, 1, 0, "  Bahnhof: Station 1", "  Gleis"},
        // the shared edge of two track rectangles belongs to the higher track
        {d.TrackX(2, 1) + 9, 2, 2, "  Bahnhof: Station 2", "  Gleis: 2"},
        {d.TrackX(2, 3), 2, 3, "  Bahnhof: Station 2", "  Gleis: 3"},
        {2, 0, 0, "  Bahnhof:", "  Gleis"},
    };
    // Without this, the x1+10 case would miss the column and test nothing about the gap.
    ASSERT_TRUE(d.Plan.Stations[1].ColumnRect.Right >= x1 + 10);
    for (const Case& c : cases) {
        const PointerReadout out = ReadPointer(d.Plan, d.View, d.State, c.X, y);
        EXPECT_EQ(d.State.HoverStation, c.Station) << c.X;
        EXPECT_EQ(d.State.HoverTrack, c.Track) << c.X;
        EXPECT_EQ(out.Station, QString::fromUtf8(c.StationText)) << c.X;
        EXPECT_EQ(out.Track, QString::fromUtf8(c.TrackText)) << c.X;
    }
}

// Outside insertion the shape id is always 0. While inserting it is the step plus 1.
TEST(PointerShape, FollowsTheInsertionStepOnlyWhileInserting) {
    EditState s;
    for (std::uint8_t mode : {EditNone, EditTrains, EditStations}) {
        s.EditMode = mode;
        s.InsertStep = StepArrival;
        EXPECT_EQ(PointerShapeId(s), 0);
    }
    s.EditMode = EditInsertTrain;
    for (std::uint8_t step : {StepDeparture, StepArrival, StepStopDeparture}) {
        s.InsertStep = step;
        EXPECT_EQ(PointerShapeId(s), step + 1);
    }
}

namespace {

// Two one-run trains over the same points, so their markers overlap.
struct TwoTrains : DrawnPlan {
    // Both trains run the same stations and times, so every marker and name box of one lies on the
    // other's.
    TwoTrains() : DrawnPlan({2, 2}, 6, 8, 1) {
        AddRun(Plan, 0xFF0000, 1, 1, 6, 10, 2, 1, 6, 40, RichtungRight);
        AddRun(Plan, 0x0000FF, 1, 1, 6, 10, 2, 1, 6, 40, RichtungRight);
        Draw();
    }
    // Stands in for the window's highlight callback. It sets TrainMarked and records each call
    // with the selected train, so the test can check how often the callback ran.
    std::function<void(bool)> Highlight() {
        return [this](bool marked) {
            State.TrainMarked = marked;
            Highlights.push_back({State.SelTrain, marked});
        };
    }
    std::vector<std::pair<int, bool>> Highlights;
};

TPoint Centre(const TRect& r) {
    return {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
}

} // namespace

// Train 2's boxes are probed, yet the lower slot, train 1, is what is found.
TEST(Selection, OverlappingTrainsSelectTheLowerSlotOnMarkerAndNameBox) {
    TwoTrains d;
    const TRect marker = d.Plan.Trains[2].Points[2].MarkerRect;
    const TRect label = d.Plan.Trains[2].Points[2].LabelRect;
    ASSERT_EQ(marker, d.Plan.Trains[1].Points[2].MarkerRect);
    // inclusive edges: all four corners of both boxes hit
    for (TPoint p :
         {TPoint{marker.Left, marker.Top}, TPoint{marker.Right, marker.Bottom},
          TPoint{label.Left, label.Top}, TPoint{label.Right, label.Bottom}, Centre(label)}) {
        int train = 0, point = 0;
        ASSERT_TRUE(FindTrainAt(d.Plan, p.X, p.Y, train, point)) << p.X << "," << p.Y;
        EXPECT_EQ(train, 1);
        EXPECT_EQ(point, 2);
    }
    int train = 0, point = 0;
    // One column right of the marker, and one left of the name box, miss.
    EXPECT_FALSE(FindTrainAt(d.Plan, marker.Right + 1, marker.Top, train, point));
    EXPECT_FALSE(FindTrainAt(d.Plan, label.Left - 1, label.Top, train, point));
    // Departures have an all-zero name box and unused slots hold zero boxes:
    // the paint box's corner hits nothing.
    EXPECT_FALSE(FindTrainAt(d.Plan, 0, 0, train, point));
}

// A hit selects train and point and also sets the insertion train and point count. A miss at
// column 2 keeps the selection but calls the callback once more to unmark.
TEST(Selection, APressMarksAndAMissUnmarksButKeepsTheSelection) {
    TwoTrains d;
    const TRect dep = d.Plan.Trains[1].Points[1].MarkerRect;
    SelectTrainAt(d.Plan, d.State, dep.Left, dep.Top, d.Highlight());
    EXPECT_EQ(d.State.SelTrain, 1);
    EXPECT_EQ(d.State.SelPoint, 1);
    EXPECT_EQ(d.State.InsertTrain, 1);
    EXPECT_EQ(d.State.InsertPoints, 1);
    EXPECT_TRUE(d.State.TrainMarked);

    SelectTrainAt(d.Plan, d.State, 2, d.Row(100), d.Highlight());
    EXPECT_EQ(d.State.SelTrain, 1);
    EXPECT_EQ(d.State.SelPoint, 1);
    EXPECT_FALSE(d.State.TrainMarked);
    const std::vector<std::pair<int, bool>> expected{{1, true}, {1, false}};
    EXPECT_EQ(d.Highlights, expected);

    // An armed move keeps everything.
    d.State.MoveArmed = true;
    // With a move armed the callback is not called at all, so TrainMarked stays false and no third
    // entry appears.
    SelectTrainAt(d.Plan, d.State, dep.Left, dep.Top, d.Highlight());
    EXPECT_FALSE(d.State.TrainMarked);
    EXPECT_EQ(d.Highlights.size(), 2u);
}

TEST(PressAndRelease, GestureAndReleaseDispatch) {
    TwoTrains d;
    d.State.EditMode = EditTrains;
    const TRect marker = d.Plan.Trains[1].Points[2].MarkerRect;
    const TRect label = d.Plan.Trains[1].Points[2].LabelRect;
    SelectTrainAt(d.Plan, d.State, marker.Left, marker.Top, d.Highlight());
    // Point drag needs the selected point's marker. The name box starts a run move by default and
    // a train move once MoveKind asks for it.
    EXPECT_EQ(GestureOfPress(d.Plan, d.State, marker.Left, marker.Top), PressGesture::PointDrag);
    EXPECT_EQ(GestureOfPress(d.Plan, d.State, label.Left, label.Top), PressGesture::RunMove);
    d.State.MoveKind = MoveTrainKind;
    EXPECT_EQ(GestureOfPress(d.Plan, d.State, label.Left, label.Top), PressGesture::TrainMove);
    // nothing selected: no gesture reads slot 0
    d.State.SelTrain = 0;
    d.State.SelPoint = 0;
    EXPECT_EQ(GestureOfPress(d.Plan, d.State, 0, 0), PressGesture::None);

    const TRect header = d.Plan.Stations[1].HeaderRect;
    // With no button still held, each release here must end the gesture. Only its action differs.
    const auto release = [&](Qt::MouseButton b, int x, int y) {
        const ReleaseResult r = PointerRelease(d.Plan, d.State, b, Qt::NoButton, x, y);
        EXPECT_TRUE(r.EndsGesture);
        return r.Action;
    };
    EXPECT_EQ(release(Qt::LeftButton, header.Left, header.Top), ReleaseAction::ToggleStation);
    // the row TimeTop lies in both areas; the header strip wins
    d.State.EditMode = EditInsertTrain;
    // In insert mode a release on the header strip gives InsertionNotFinished rather than
    // InsertPoint, which shows the header took the row.
    EXPECT_EQ(release(Qt::LeftButton, header.Left, d.View.TimeTop),
              ReleaseAction::InsertionNotFinished);
    // Insertion: the left button inserts, the right finishes, the middle does nothing.
    EXPECT_EQ(release(Qt::LeftButton, marker.Left, marker.Top), ReleaseAction::InsertPoint);
    EXPECT_EQ(release(Qt::RightButton, marker.Left, marker.Top), ReleaseAction::FinishInsertion);
    EXPECT_EQ(release(Qt::MiddleButton, marker.Left, marker.Top), ReleaseAction::None);
    d.State.EditMode = EditTrains;
    // In train editing the left release on a marker does nothing, and the right one unmarks the
    // train.
    EXPECT_EQ(release(Qt::LeftButton, marker.Left, marker.Top), ReleaseAction::None);
    EXPECT_EQ(release(Qt::RightButton, marker.Left, marker.Top), ReleaseAction::UnmarkTrain);
    // A drag ending on the header strip or beyond the paint box is no click:
    // its preview goes and no station is marked.
    d.State.DragMoved = true;
    for (TPoint p :
         {TPoint{marker.Left, marker.Top}, TPoint{header.Left, header.Top}, TPoint{-40, -40}})
        EXPECT_EQ(release(Qt::LeftButton, p.X, p.Y), ReleaseAction::None) << p.X;
    d.State.DragMoved = false;
    // Without a drag, a release outside the paint box still does nothing.
    EXPECT_EQ(release(Qt::LeftButton, -40, -40), ReleaseAction::None);
}

// EndGesture clears the drag flags and the variant whatever they held. It returns true only when a
// drag moved in a mode with a preview.
TEST(PressAndRelease, EveryEndOfADragAsksForTheDiagramAnew) {
    EditState s;
    s.EditMode = EditTrains;
    s.PointDragActive = true;
    s.MoveArmed = true;
    s.DragVariant = 4;
    // Nothing dragged: nothing to take away.
    EXPECT_FALSE(EndGesture(s));
    EXPECT_FALSE(s.PointDragActive);
    EXPECT_FALSE(s.MoveArmed);
    EXPECT_EQ(s.DragVariant, 0);
    s.DragMoved = true;
    EXPECT_TRUE(EndGesture(s));
    // Insertion has no preview.
    s.EditMode = EditInsertTrain;
    EXPECT_FALSE(EndGesture(s));
}

// A gesture belongs to the button that started it. A second button pressed
// meanwhile cuts it short; the releases after that do nothing, until every
// button is up.
TEST(PressAndRelease, AGestureEndsWithItsButtonOrWhenAnotherComesDown) {
    // Every release lands on the header's corner, so a left release that ends its gesture toggles
    // the station and a right one unmarks the train.
    TwoTrains d;
    const TRect header = d.Plan.Stations[1].HeaderRect;
    struct Event {
        bool Press;
        Qt::MouseButton Button;
        Qt::MouseButtons Held; // after the event
        PressAction Pressed;
        bool Ends;
        ReleaseAction Released;
    };
    using P = PressAction;
    using R = ReleaseAction;
    const Qt::MouseButton L = Qt::LeftButton, Rt = Qt::RightButton, M = Qt::MiddleButton;
    struct Case {
        const char* Name;
        std::vector<Event> Events;
    } const cases[] = {
        {"left alone",
         {{true, L, L, P::StartGesture, false, R::None},
          {false, L, {}, P::None, true, R::ToggleStation}}},
        {"right alone",
         {{true, Rt, Rt, P::StartGesture, false, R::None},
          {false, Rt, {}, P::None, true, R::UnmarkTrain}}},
        {"right during left, right up first",
         {{true, L, L, P::StartGesture, false, R::None},
          {true, Rt, L | Rt, P::CutGesture, false, R::None},
          {false, Rt, L, P::None, false, R::None},
          {false, L, {}, P::None, false, R::None}}},
        {"middle during right, right up first",
         {{true, Rt, Rt, P::StartGesture, false, R::None},
          {true, M, Rt | M, P::CutGesture, false, R::None},
          {false, Rt, M, P::None, false, R::None},
          {false, M, {}, P::None, false, R::None}}},
        {"a third button after the cut",
         {{true, L, L, P::StartGesture, false, R::None},
          {true, Rt, L | Rt, P::CutGesture, false, R::None},
          {true, M, L | Rt | M, P::None, false, R::None},
          {false, L, Rt | M, P::None, false, R::None},
          {false, M, Rt, P::None, false, R::None},
          {false, Rt, {}, P::None, false, R::None},
          // all up: the next click is a click again
          {true, L, L, P::StartGesture, false, R::None},
          {false, L, {}, P::None, true, R::ToggleStation}}},
        // the left button's release went elsewhere: the next press starts anew
        {"lost release",
         {{true, L, L, P::StartGesture, false, R::None},
          {true, Rt, Rt, P::StartGesture, false, R::None},
          {false, Rt, {}, P::None, true, R::UnmarkTrain}}},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh state in train editing.
        d.State = EditState{};
        d.State.EditMode = EditTrains;
        int i = 0;
        for (const Event& e : c.Events) {
            ++i;
            if (e.Press) {
                EXPECT_EQ(PointerPress(d.State, e.Button, e.Held), e.Pressed) << c.Name << " " << i;
                continue;
            }
            const ReleaseResult r =
                PointerRelease(d.Plan, d.State, e.Button, e.Held, header.Left, header.Top);
            EXPECT_EQ(r.EndsGesture, e.Ends) << c.Name << " " << i;
            EXPECT_EQ(r.Action, e.Released) << c.Name << " " << i;
        }
    }
    // Outside mode 2 a press starts nothing, and a release does its own work.
    d.State = EditState{};
    d.State.EditMode = EditInsertTrain;
    EXPECT_EQ(PointerPress(d.State, Qt::LeftButton, Qt::LeftButton), PressAction::None);
    EXPECT_EQ(PointerPress(d.State, Qt::RightButton, Qt::LeftButton | Qt::RightButton),
              PressAction::None);
    // In insertion, a right release does its work even while the left is held.
    EXPECT_EQ(PointerRelease(d.Plan, d.State, Qt::RightButton, Qt::LeftButton, 0, 0).Action,
              ReleaseAction::FinishInsertion);
}

// PointerMovedTo is true before any reading. After ReadPointer at (130, 150), only that exact
// point counts as unmoved, and one step on either axis counts as moved.
TEST(PointerReadout, RemembersWhereItRead) {
    DrawnPlan d({2, 2}, 6, 8, 1);
    EXPECT_TRUE(PointerMovedTo(d.State, 0, 0)) << "nothing read yet";
    ReadPointer(d.Plan, d.View, d.State, 130, 150);
    EXPECT_FALSE(PointerMovedTo(d.State, 130, 150));
    EXPECT_TRUE(PointerMovedTo(d.State, 130, 151));
    EXPECT_TRUE(PointerMovedTo(d.State, 131, 150));
}
