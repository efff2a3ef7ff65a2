/*
 * Tests the handlers that turn choices in the plan-settings boxes into changes of a PlanRec, and
 * the functions that fill those boxes from a plan. Each handler takes the plan, a modified flag
 * and the chosen index or text. It changes the plan only when the choice is new and allowed, and
 * returns a SettingChange that says whether to resize or repaint, which box index to show, and any
 * refusal text. The time-axis cases check that no train point falls outside the new hours, and
 * that start stays before end.
 */
#include "PlanFixtures.h"

#include "diagram/ColorTable.h"
#include "diagram/DiagramRenderer.h"
#include "diagram/PlanSettings.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

namespace {

// A plan of 0 to 24 h with one train whose points lie at the given times.
PlanRec PlanWithPointsAt(int h1, int m1, int h2, int m2) {
    PlanRec plan = PlanWithStations({2, 2}, 0, 24, 1);
    // The run becomes Trains[1]: its Points[1] departs from station 1 at h1:m1, and its Points[2]
    // arrives at station 2 at h2:m2, which the lambdas below change.
    AddRun(plan, clRed, 1, 1, h1, m1, 2, 1, h2, m2, RichtungRight);
    return plan;
}

// One time-axis case. An empty Error means the choice is accepted, and Modified is what the flag
// must be afterwards, whether the choice was refused or not.
struct AxisCase {
    const char* Name;
    PlanRec Plan;
    bool Start; // start box, else end box
    int Hour;   // the hour chosen
    const char* Error;
    bool Modified; // after the choice
};

} // namespace

TEST(PlanSettingsCore, TimeAxisChoices) {
    PlanRec endTen = PlanWithStations({2, 2}, 0, 10, 1);
    PlanRec startTen = PlanWithStations({2, 2}, 10, 24, 1);
    // This refusal comes when a train point would fall outside the new axis.
    const char* trains = "Zeitachse kann nicht geändert werden -> Zugfahrten !";
    const AxisCase cases[] = {
        {"point at 06:00, start 6", PlanWithPointsAt(6, 0, 7, 0), true, 6, "", true},
        {"point at 06:00, start 7", PlanWithPointsAt(6, 0, 7, 30), true, 7, trains, false},
        {"point at 20:00, end 20", PlanWithPointsAt(19, 0, 20, 0), false, 20, "", true},
        {"point at 20:00, end 19", PlanWithPointsAt(19, 0, 20, 0), false, 19, trains, false},
        {"point at 23:59, end 24",
         [] {
             // EndHour 23 makes choosing 24 a real change. With the fixture's end of 24 it would
             // be the same choice and change nothing.
             PlanRec p = PlanWithPointsAt(22, 0, 23, 59);
             p.EndHour = 23;
             return p;
         }(),
         false, 24, "", true},
        {"point at 20:01, end 20", PlanWithPointsAt(19, 0, 20, 1), false, 20, trains, false},
        // Seconds from an imported table: the point is drawn on its whole minute.
        {"point at 20:00:40, end 20",
         [] {
             PlanRec p = PlanWithPointsAt(19, 0, 20, 0);
             // Points[2] is the arrival. 20:00:40 counts as 20:00, so end 20 keeps it inside,
             // while 05:59:40 below counts as 05:59 and refuses start 6.
             p.Trains[1].Points[2].Time = EncodeTime(20, 0, 40);
             return p;
         }(),
         false, 20, "", true},
        {"point at 05:59:40, start 6",
         [] {
             PlanRec p = PlanWithPointsAt(6, 0, 7, 0);
             p.Trains[1].Points[1].Time = EncodeTime(5, 59, 40);
             return p;
         }(),
         true, 6, trains, false},
        {"end 10, start 10", endTen, true, 10, "", true},
        {"end 10, start 11", endTen, true, 11, "Startzeit ist größer als Endzeit", true},
        {"start 10, end 10", startTen, false, 10, "", true},
        {"start 10, end 9", startTen, false, 9, "Endzeit ist kleiner als Startzeit", true},
    };
    // Train refusals leave modified false. Start after end, or end before start, still set it
    // while refusing, as the last cases expect.
    for (const AxisCase& ac : cases) {
        PlanRec plan = ac.Plan;
        bool modified = false;
        const int before = ac.Start ? plan.StartHour : plan.EndHour;
        // The end box starts at 1 Uhr, so its index is the hour minus one. The start box starts at
        // 0 Uhr, so its index is the hour.
        const SettingChange c = ac.Start ? UhrBegBoxChange(plan, modified, ac.Hour)
                                         : UhrEndBoxChange(plan, modified, ac.Hour - 1);
        const bool accepted = *ac.Error == '\0';
        EXPECT_EQ(c.Error, QString::fromUtf8(ac.Error)) << ac.Name;
        EXPECT_EQ(modified, ac.Modified) << ac.Name;
        EXPECT_EQ(c.Changed, accepted) << ac.Name;
        EXPECT_EQ(c.Resize, accepted) << ac.Name;
        const int now = ac.Start ? plan.StartHour : plan.EndHour;
        EXPECT_EQ(now, accepted ? ac.Hour : before) << ac.Name;
        // After a refusal, BoxIndex points back to the hour kept. For example, end 19 refused with
        // end 24 kept gives index 23.
        EXPECT_EQ(c.BoxIndex, ac.Start ? now : now - 1) << ac.Name;
    }
}

TEST(PlanSettingsCore, SameChoiceChangesNothing) {
    PlanRec plan = PlanWithPointsAt(6, 0, 7, 0);
    plan.StartHour = 6;
    plan.GridStyle = 3;
    plan.Zoom = 4;
    bool modified = false;
    // Each call gets an index equal to the current setting, no selection (-1), or one past the
    // last item. All of these must leave both plan and flag untouched.
    for (const SettingChange& c :
         {UhrBegBoxChange(plan, modified, 6), UhrEndBoxChange(plan, modified, 23),
          GridChoiceBoxChange(plan, modified, 3), PPMinBoxChange(plan, modified, 3),
          UhrBegBoxChange(plan, modified, -1), GridChoiceBoxChange(plan, modified, 5),
          GridChoiceBoxChange(plan, modified, -1), PPMinBoxChange(plan, modified, 9),
          PPMinBoxChange(plan, modified, -1)}) {
        EXPECT_FALSE(c.Changed);
        EXPECT_FALSE(c.Resize || c.Repaint);
        EXPECT_TRUE(c.Error.isEmpty());
    }
    EXPECT_FALSE(modified);
    EXPECT_EQ(plan.Zoom, 4);
    EXPECT_EQ(plan.GridStyle, 3);
    // A new grid style only repaints; the drawing keeps its size.
    const SettingChange grid = GridChoiceBoxChange(plan, modified, 0);
    EXPECT_TRUE(grid.Repaint && !grid.Resize && modified);
    EXPECT_EQ(plan.GridStyle, 0);
    modified = false;
    // Zoom is the index plus one: index 8 gives 9 and index 0 gives 1. A zoom change resizes.
    const SettingChange zoom = PPMinBoxChange(plan, modified, 8);
    EXPECT_TRUE(zoom.Resize && modified);
    EXPECT_EQ(plan.Zoom, 9);
    const SettingChange first = PPMinBoxChange(plan, modified, 0);
    EXPECT_TRUE(first.Changed);
    EXPECT_EQ(plan.Zoom, 1);
    EXPECT_EQ(GridChoiceBoxChange(plan, modified, 4).Changed, true);
    EXPECT_EQ(plan.GridStyle, 4);
}

TEST(PlanSettingsCore, BackgroundCyclicAndTexts) {
    PlanRec plan = WorkedExample(clRed);
    bool modified = false;
    // Index 6 of the colour list is navy. No selection (-1) sets blue.
    const SettingChange c = ColBoxBackChange(plan, modified, 6);
    EXPECT_EQ(plan.BackColor, clNavy);
    EXPECT_TRUE(modified && c.Repaint);
    ColBoxBackChange(plan, modified, -1);
    EXPECT_EQ(plan.BackColor, clBlue) << "no selection gives blue";

    modified = false;
    // cbTaktFPClick flips Cyclic and returns the new value, so a second click returns false.
    EXPECT_TRUE(cbTaktFPClick(plan, modified));
    EXPECT_TRUE(plan.Cyclic && modified);
    EXPECT_FALSE(cbTaktFPClick(plan, modified));

    modified = false;
    // The returned text is the window title. TitleText shows <unbenannt> for an empty name.
    EXPECT_EQ(EditBezChange(plan, modified, QStringLiteral("Nord")),
              QStringLiteral("  Fahrplan: Nord"));
    EXPECT_EQ(plan.PlanName, QStringLiteral("Nord"));
    EXPECT_TRUE(modified);
    EXPECT_EQ(TitleText(QString()), QStringLiteral("  Fahrplan: <unbenannt>"));
}

TEST(PlanSettingsCore, DescriptionEditDrawsBeforeItStores) {
    PlanRec plan = WorkedExample(clRed);
    DiagramView view;
    QImage img = RenderScreen(plan, view);
    Canvas c(img);
    bool modified = false;
    // For the same text it returns false and draws nothing, yet the flag is set all the same.
    EXPECT_FALSE(EditBemChange(plan, view, modified, QString(), c)) << "same text";
    EXPECT_TRUE(modified);
    EXPECT_TRUE(EditBemChange(plan, view, modified, QStringLiteral("Linie 7"), c));
    EXPECT_EQ(plan.PlanDescription, QStringLiteral("Linie 7"));
    // The painter must end before the image's pixels are read. The count then shows the new text
    // drawn in red where the description stands.
    c.Painter().end();
    int red = 0;
    for (int y = 10; y < 26; ++y)
        for (int x = 10; x < 80; ++x)
            red += PixelAt(img, x, y) == clRed;
    EXPECT_GT(red, 10);
}

TEST(PlanSettingsCore, ItemsAndShowPlanSettings) {
    const QStringList beg = UhrBegItems();
    ASSERT_EQ(beg.size(), 24);
    EXPECT_EQ(beg.front(), QStringLiteral(" 0 Uhr"));
    EXPECT_EQ(beg[9], QStringLiteral(" 9 Uhr"));
    EXPECT_EQ(beg.back(), QStringLiteral("23 Uhr"));
    const QStringList end = UhrEndItems();
    ASSERT_EQ(end.size(), 24);
    EXPECT_EQ(end.front(), QStringLiteral(" 1 Uhr"));
    EXPECT_EQ(end.back(), QStringLiteral("24 Uhr"));
    EXPECT_EQ(PPMinItems().size(), 9);
    EXPECT_EQ(PPMinItems().back(), QStringLiteral("Zeitachse x 9"));
    EXPECT_EQ(
        GridChoiceItems(),
        (QStringList{QStringLiteral("<Ohne>"), QStringLiteral("Linie"), QStringLiteral("Punkte"),
                     QStringLiteral("Strich/Punkt"), QStringLiteral("gestrichelt")}));
    EXPECT_EQ(UhrBegHint(), QStringLiteral("startzeit wählen"));
    EXPECT_EQ(PPMinHint(), QStringLiteral("Zeitachse (Pixel / Minute) einstellen"));

    PlanRec plan = PlanWithStations({2}, 5, 21, 3);
    plan.GridStyle = 4;
    plan.Cyclic = true;
    plan.BackColor = clTeal;
    // The indexes mirror the handlers: end 21 gives 20, zoom 3 gives 2, and teal sits at index 5
    // of the colour list.
    const PlanSettingIndexes i = ShowPlanSettings(plan, 15);
    EXPECT_EQ(i.UhrBeg, 5);
    EXPECT_EQ(i.UhrEnd, 20);
    EXPECT_EQ(i.GridChoice, 4);
    EXPECT_EQ(i.PPMin, 2);
    EXPECT_TRUE(i.TaktFP);
    EXPECT_EQ(i.ColBoxBack, 5) << "the plan's own background";
    EXPECT_TRUE(plan.Cyclic);
    plan.BackColor = 0x123456;
    // A colour not in the list yields the second argument as its index.
    EXPECT_EQ(ShowPlanSettings(plan, 7).ColBoxBack, 7);
}
