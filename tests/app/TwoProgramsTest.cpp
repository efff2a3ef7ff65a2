#include "../store/StationRows.h"
#include "ScriptedRunner.h"
#include "StoreFixture.h"
#include "app/DataModule.h"
#include "app/MainWindow.h"
#include "editing/TFBhfPlus.h"
#include "store/PlanCommands.h"
#include "store/PlanConflict.h"
#include "store/PlanStore.h"
#include "store/TFNewPlan.h"
#include "store/TFPlanSaveAs.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two running programs on one folder: each window with its own data module.
// The program's data module is a global, so each step names its program.
struct TwoWindows : StoreFixture {
    TwoWindows() {
        auto plan = MakePlan(2, 2, 1, 2);
        plan->PlanName = u"Linie"_s;
        StoreNew(*Dm, *plan);
        AddStation(*Dm, u"Zell"_s, u"ZL"_s, 2);
        QString error;
        DmB = Tdm::Open(Dir.Path(), error);
        EXPECT_TRUE(DmB) << error.toStdString();
        A.show();
        B.show();
        Open(A);
        Open(B);
    }
    ~TwoWindows() {
        A.Modified = false;
        B.Modified = false;
        dm = nullptr;
    }
    // Runs `step` as the program of window `w`.
    template <typename F> void In(TFMain& w, F step) {
        dm = &w == &A ? Dm.get() : DmB.get();
        step();
        dm = nullptr;
    }
    void Open(TFMain& w) {
        Runner.Queue([](QDialog& d) {
            auto* c = qobject_cast<TFNewPlan*>(&d);
            if (!c)
                return int(QDialog::Rejected);
            c->accept(); // "Linie" is the only stored plan
            return c->result();
        });
        In(w, [&] { w.Open1->trigger(); });
        ASSERT_EQ(w.DocState, DocStored);
    }
    // What a third program finds stored.
    std::unique_ptr<PlanRec> Stored(const QString& name) {
        return StoredPlanNamed(Dir.Path(), name);
    }
    // The questions shown since the last call.
    QStringList Questions() {
        QStringList texts;
        for (size_t i = Seen; i < Runner.Shown.size(); ++i)
            if (Runner.Shown[i].Kind == u"QMessageBox"_s)
                texts << Runner.Shown[i].Title + u": "_s + Runner.Shown[i].Text;
            else if (Runner.Shown[i].Kind == u"TFMsgOK"_s)
                ADD_FAILURE() << Runner.Shown[i].Text.toStdString();
        Seen = Runner.Shown.size();
        return texts;
    }

    ScriptedRunner Runner;
    std::unique_ptr<Tdm> DmB;
    TFMain A;
    TFMain B;
    size_t Seen = 0;
};

TEST(TwoPrograms, TheLaterSaveAsksAndOverwritesOnlyWhenTheUserSaysSo) {
    TwoWindows t;
    t.Questions();
    t.In(t.A, [&] {
        t.A.EditBem->setText(u"Von A"_s);
        t.A.Save1->trigger();
    });
    EXPECT_TRUE(t.Questions().isEmpty());
    EXPECT_FALSE(t.A.Modified);

    // B renames the plan and saves: asked, and "Abbruch" stores nothing.
    t.Runner.QueueButton(u"Abbruch"_s);
    t.In(t.B, [&] {
        t.B.EditBez->setText(u"Umbenannt"_s);
        t.B.Save1->trigger();
    });
    EXPECT_EQ(t.Questions(), QStringList{u"Frage: "_s + ConflictQuestion(u"Umbenannt"_s)});
    EXPECT_TRUE(t.B.Modified);
    EXPECT_EQ(t.Stored(u"Linie"_s)->PlanDescription, u"Von A"_s);

    // Stored under another name: both changes are kept, each in its plan.
    t.Runner.QueueButton(u"Speichern unter.."_s);
    t.Runner.Queue([](QDialog& d) {
        auto* s = qobject_cast<TFPlanSaveAs*>(&d);
        if (!s)
            return int(QDialog::Rejected);
        EXPECT_EQ(s->ENewNam->text(), u"Umbenannt"_s);
        s->ENewNam->setText(u"Linie B"_s);
        s->BtnOK->click();
        return s->result();
    });
    t.In(t.B, [&] { t.B.Save1->trigger(); });
    ASSERT_TRUE(t.Runner.AllAnswersUsed());
    EXPECT_EQ(t.Questions().size(), 1);
    EXPECT_FALSE(t.B.Modified);
    EXPECT_EQ(t.B.EditBez->text(), u"Linie B"_s);
    EXPECT_EQ(t.B.Plan.PlanName, u"Linie B"_s);
    EXPECT_EQ(t.Stored(u"Linie"_s)->PlanDescription, u"Von A"_s);
    EXPECT_EQ(t.Stored(u"Linie B"_s)->PlanDescription, t.B.Plan.PlanDescription);
    EXPECT_EQ(t.Rows(SavePlanFile), 2);
}

TEST(TwoPrograms, ClosingWithUnsavedChangesAsksBeforeOverwritingAndCanStayOpen) {
    TwoWindows t;
    t.In(t.B, [&] {
        t.B.EditBem->setText(u"Von B"_s);
        t.B.Save1->trigger();
    });
    t.Questions();
    t.A.EditBem->setText(u"Von A"_s);
    ASSERT_TRUE(t.A.Modified);
    // "Ja" to storing, then "Abbruch" at the conflict: the window stays open.
    t.Runner.QueueYes();
    t.Runner.QueueButton(u"Abbruch"_s);
    t.In(t.A, [&] { EXPECT_FALSE(t.A.close()); });
    EXPECT_EQ(t.Questions(), (QStringList{u"Frage: "_s + UnsavedQuestionText(),
                                          u"Frage: "_s + ConflictQuestion(u"Linie"_s)}));
    EXPECT_TRUE(t.A.isVisible());
    EXPECT_TRUE(t.A.Modified);
    EXPECT_EQ(t.Stored(u"Linie"_s)->PlanDescription, u"Von B"_s);
    // The second time the user overwrites, and the window closes.
    t.Runner.QueueYes();
    t.Runner.QueueButton(u"Überschreiben"_s);
    t.In(t.A, [&] { EXPECT_TRUE(t.A.close()); });
    EXPECT_EQ(t.Stored(u"Linie"_s)->PlanDescription, u"Von A"_s);
}

TEST(TwoPrograms, AStationInsertedByOneIsNotLostUnaskedByTheOthersSave) {
    TwoWindows t;
    t.Questions();
    // B inserts "Zell", which is stored at once.
    t.Runner.Queue([](QDialog& d) {
        auto* p = qobject_cast<TFBhfPlus*>(&d);
        if (!p)
            return int(QDialog::Rejected);
        p->OKBtn->click();
        return p->result();
    });
    t.In(t.B, [&] { t.B.sbBhfPlus->click(); });
    ASSERT_EQ(t.B.Plan.StationCount, 3);
    EXPECT_TRUE(t.Questions().isEmpty());
    ASSERT_EQ(t.Stored(u"Linie"_s)->StationCount, 3);

    // A saves with nothing changed: asked; "Überschreiben" is the user's word.
    EXPECT_FALSE(t.A.Modified);
    t.Runner.QueueButton(u"Überschreiben"_s);
    t.In(t.A, [&] { t.A.Save1->trigger(); });
    EXPECT_EQ(t.Questions(), QStringList{u"Frage: "_s + ConflictQuestion(u"Linie"_s)});
    EXPECT_EQ(t.Stored(u"Linie"_s)->StationCount, 2);

    // Now B is behind: removing its marked station asks before writing.
    t.B.Plan.Stations[3].Marked = true;
    t.Runner.QueueButton(u"Abbruch"_s);
    t.In(t.B, [&] { t.B.sbBhfMinus->click(); });
    EXPECT_EQ(t.Questions(), QStringList{u"Frage: "_s + ConflictQuestion(u"Linie"_s)});
    EXPECT_EQ(t.B.Plan.StationCount, 3);
    EXPECT_EQ(t.Stored(u"Linie"_s)->StationCount, 2);
}

} // namespace
