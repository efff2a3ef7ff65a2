// Mouse editing on the paint box and the train and station commands of the
// tool tabs. The handlers turn events into canvas points, call the editing
// functions of the core and show what those report.
#include "app/MainWindow.h"

#include "app/DataModule.h"
#include "app/PlanImage.h"
#include "diagram/ColorTable.h"
#include "diagram/DiagramRenderer.h"
#include "editing/Pointer.h"
#include "editing/StationCommands.h"
#include "editing/TFBhfPlus.h"
#include "editing/TFZugName.h"
#include "editing/TrainCommands.h"
#include "editing/TrainInsert.h"
#include "editing/UndoSteps.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/DialogRunner.h"
#include "platform/Messages.h"
#include "store/StoreQuestionsDialogs.h"
#include "store/Tdm.h"
#include "tablestore/StoreError.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

void TFMain::ConnectEditing() {
    // Positions come in paint box coordinates, which are canvas coordinates; toPoint rounds the
    // fractional position to whole pixels.
    PlanImage->OnMouseMove = [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        BhfImageMouseMove(p.x(), p.y());
    };
    PlanImage->OnMouseDown = [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        BhfImageMouseDown(e->button(), e->buttons(), p.x(), p.y());
    };
    PlanImage->OnMouseUp = [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        BhfImageMouseUp(e->button(), e->buttons(), p.x(), p.y());
    };
    connect(NewTrainBtn, &QToolButton::clicked, this, [this] { NewTrainBtnClick(); });
    connect(ZugDelBtn, &QToolButton::clicked, this, [this] { ZugDelBtnClick(); });
    connect(NewNameBtn, &QToolButton::clicked, this, [this] { NewNameBtnClick(); });
    connect(ZugTaktBtn, &QToolButton::clicked, this, [this] { ZugTaktBtnClick(); });
    connect(FahrzeitenBtn, &QToolButton::clicked, this, [this] { FahrzeitenBtnClick(); });
    connect(ColBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { ColBoxChange(); });
    connect(sbBhfPlus, &QToolButton::clicked, this, [this] { sbBhfPlusClick(); });
    connect(sbBhfMinus, &QToolButton::clicked, this, [this] { sbBhfMinusClick(); });
}

void TFMain::ReadPointerAt(int x, int y) {
    // The readout is worked out from the plan, the view and the editing state at this point; only
    // its three texts are shown here.
    const PointerReadout out = ReadPointer(Plan, View, *this, x, y);
    TimeLabel->setText(out.Time);
    BhfLabel->setText(out.Station);
    GlsLabel->setText(out.Track);
}

void TFMain::ReadPointerUnderCursor() {
    if (!PlanOpen)
        return;
    // Only a pointer still over the paint box counts. It is then handled as a full move, so the
    // cursor shape, the status labels and any running gesture catch up.
    const QPoint p = PlanImage->mapFromGlobal(QCursor::pos());
    if (PlanImage->rect().contains(p))
        BhfImageMouseMove(p.x(), p.y());
}

void TFMain::BhfImageMouseMove(int x, int y) {
    if (!PlanOpen)
        return;
    // Shape 0 stands for the paint box's default cursor; any other id names a cursor from
    // CursorById.
    const int shape = PointerShapeId(*this);
    if (shape == 0)
        PlanImage->unsetCursor();
    else
        PlanImage->setCursor(CursorById(shape));
    ReadPointerAt(x, y);
    FollowGesture(x, y);
    // Copied only after the gesture has followed, so FollowGesture still sees the hover time of
    // the previous move beside the new one.
    PrevHoverTime = HoverTime;
}

// A press or release is read where it happens, before anything is checked or
// shifted: the canvas may have scrolled under a pointer that did not move.
void TFMain::BhfImageMouseDown(Qt::MouseButton button, Qt::MouseButtons held, int x, int y) {
    if (!PlanOpen)
        return;
    ReadPointerAt(x, y);
    // A move starts measuring its shift at the press.
    PrevHoverTime = HoverTime;
    // PointerPress decides from the editing state and the buttons whether a gesture starts, a
    // running one is cut off, or nothing happens.
    switch (PointerPress(*this, button, held)) {
    case PressAction::StartGesture:
        StartGesture(x, y);
        break;
    case PressAction::CutGesture:
        EndGesture();
        break;
    case PressAction::None:
        break;
    }
}

// Forwards to the core function, which calls back to draw the train marked or unmarked.
void TFMain::SelectTrainAt(int x, int y) {
    ::SelectTrainAt(Plan, *this, x, y, [this](bool marked) { HighlightTrain(marked); });
}

void TFMain::BhfImageMouseUp(Qt::MouseButton button, Qt::MouseButtons held, int x, int y) {
    if (!PlanOpen)
        return;
    // Where the canvas moved under the pointer, the gesture follows it to
    // where the button comes up, as a move there would.
    if (PointerMovedTo(*this, x, y))
        BhfImageMouseMove(x, y);
    // The release yields two separate answers: whether the gesture ends, which is handled first,
    // and at most one follow-up action.
    const ReleaseResult release = PointerRelease(Plan, *this, button, held, x, y);
    if (release.EndsGesture)
        EndGesture();
    switch (release.Action) {
    case ReleaseAction::InsertionNotFinished:
        ShowMessageBox(u"Fehler"_s, u"Zug einfügen ist noch nicht beendet"_s);
        // After the box closes, the pointer may stand elsewhere, so it is read again.
        ReadPointerUnderCursor();
        break;
    case ReleaseAction::ToggleStation:
        ToggleStationMark(x, y);
        break;
    case ReleaseAction::InsertPoint:
        InsertClick(x, y);
        break;
    case ReleaseAction::UnmarkTrain:
        if (TrainMarked)
            HighlightTrain(false);
        break;
    case ReleaseAction::FinishInsertion:
        EndRunningInsertion();
        break;
    case ReleaseAction::None:
        break;
    }
}

void TFMain::InsertClick(int x, int y) {
    bool laid = false;
    // Laying the point is one undo step; when nothing is laid, InsertError holds the reason that
    // is shown.
    RecordStep(UndoSteps::LayPoint(), [&] { laid = ::InsertClick(Plan, *this, Modified, x, y); });
    if (!laid) {
        ShowMessageBox(u"Fehler"_s, InsertError);
        ReadPointerUnderCursor();
        return;
    }
    // Only the new point is drawn on the screen image, over the visible part, after the image has
    // been checked against the plan and the view. The canvas is released before the paint box is
    // asked to repaint.
    Screen.SetViewport(VisiblePlanRect());
    Screen.Validate(Plan, CurrentView(), PlanOpen);
    if (auto c = Screen.OpenCanvas()) {
        DrawInsertedPoint(Plan, InsertTrain, InsertPoints, *c);
        c.reset();
    }
    PlanImage->update();
}

void TFMain::EndRunningInsertion() {
    // Only a train being drawn can be ended.
    if (EditMode != EditInsertTrain)
        return;
    bool remains = false;
    // Ending the insertion, going back to train mode and enabling New Train again belong together,
    // whether or not they form an undo step.
    const auto end = [&] {
        remains = EndInsertion(Plan, *this);
        SetEditMode(EditTrains);
        NewTrainBtn->setEnabled(true);
    };
    // A drawing without a point leaves nothing to take back.
    if (PointOfTrain(Plan, InsertTrain, 1))
        RecordStep(UndoSteps::EndInsertion(), end);
    else
        end();
    // remains is what EndInsertion returned; the plan is repainted either way, and the train is
    // drawn marked only when one remains.
    ShowFinishedTrain(remains);
}

void TFMain::ShowFinishedTrain(bool trainRemains) {
    PaintPlan();
    if (trainRemains)
        HighlightTrain(true);
}

void TFMain::ToggleStationMark(int x, int y) {
    // The core returns the indices of the stations whose mark changed. Only their header
    // rectangles are invalidated, and the paint box repaints only when there is at least one.
    const std::vector<int> changed = ::ToggleStationMark(Plan, *this, x, y);
    // The current mode is applied again after the marks have changed.
    SetEditMode(EditMode);
    for (int station : changed)
        Screen.Invalidate(Plan.Stations[station].HeaderRect);
    if (!changed.empty())
        PlanImage->update();
}

void TFMain::NewTrainBtnClick() {
    if (!PlanOpen)
        return;
    // The first point is the drawing's first step; nothing else joins it.
    EndStep();
    // The marked train is drawn unmarked before the new one starts.
    if (TrainMarked)
        HighlightTrain(false);
    QString error;
    if (!NewTrain(Plan, *this, ColorOfItem(ColBox->currentIndex(), TrainColorItems), error)) {
        ShowMessageBox(u"Fehler"_s, error);
        return;
    }
    // New Train stays disabled until EndRunningInsertion enables it again.
    NewTrainBtn->setEnabled(false);
    SetEditMode(EditInsertTrain);
}

void TFMain::ZugDelBtnClick() {
    QString error;
    bool deleted = false;
    // The delete runs as one undo step; on failure its error is shown and the plan is not
    // repainted.
    RecordStep(UndoSteps::DeleteTrain(),
               [&] { deleted = DeleteSelectedTrain(Plan, *this, Modified, error); });
    if (!deleted) {
        ShowMessageBox(u"Fehler"_s, error);
        return;
    }
    PaintPlan();
}

void TFMain::NewNameBtnClick() {
    DropEmptySelection(Plan, *this);
    const QString refusal = RenameRefusal(Plan, *this);
    if (!refusal.isEmpty()) {
        ShowMessageBox(u"Fehler"_s, refusal);
        return;
    }
    // The dialog opens with the selected train's current name; cancelling it leaves the command
    // before any step is recorded.
    TFZugName dialog(Plan.Trains[SelTrain].Name, this);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    bool renamed = false;
    RecordStep(UndoSteps::RenameTrain(),
               [&] { renamed = RenameTrain(Plan, *this, Modified, dialog.Edit1->text()); });
    if (renamed)
        HighlightTrain(true);
}

void TFMain::ColBoxChange() {
    bool redraw = false;
    const TColor colour = ColorOfItem(ColBox->currentIndex(), TrainColorItems);
    bool recoloured = false;
    RecordStep(UndoSteps::RecolourTrain(),
               [&] { recoloured = RecolourTrain(Plan, *this, Modified, colour, redraw); });
    // HighlightTrain runs only when the recolour succeeded and RecolourTrain set redraw.
    if (recoloured && redraw)
        HighlightTrain(true);
}

void TFMain::ResetTrainColour() {
    // Blocking the box's signals keeps this reset from running ColBoxChange and recolouring the
    // marked train as an undo step.
    const QSignalBlocker quiet(ColBox);
    ColBox->setCurrentIndex(SelectColorItem(ColBox->currentIndex(), clBlue, TrainColorItems));
}

void TFMain::sbBhfPlusClick() {
    if (!PlanOpen)
        return;
    // The checks run in order: the plan's own refusal, then open tables, then whether any station
    // is left to add. MarkPlanStations returning 0 means none is left.
    const EditMessage refusal = StationInsertRefusal(Plan);
    if (!refusal.IsEmpty()) {
        ShowMessageBox(refusal.Title, refusal.Text);
        return;
    }
    if (!dm) {
        ShowMessageBox(u"Fehler"_s, u"Die Bahnhofstabelle ist nicht geöffnet."_s);
        return;
    }
    try {
        if (MarkPlanStations(*dm, Plan) == 0) {
            ShowMessageBox(u"Achtung"_s, u"Es steht kein Bahnhof mehr zur Verfügung"_s);
            return;
        }
        // The dialog lists stations from dm->tBhfU and is fitted to the screen before it opens.
        TFBhfPlus dialog(dm->tBhfU, this);
        FitFormToScreen(dialog, true);
        if (ExecDialog(dialog) != QDialog::Accepted)
            return;
        // The plan is stored with the new station: a train being drawn ends
        // first, as the right release ends it.
        EndRunningInsertion();
        DialogStoreQuestions user(this);
        const StationChoice choice = ChosenStation(*dm);
        EditMessage failed;
        RecordStep(UndoSteps::InsertStation(),
                   [&] { failed = InsertStation(*dm, Plan, choice, DocState, Modified, user); });
        // Cancelled means a store question was declined, and nothing is shown.
        if (failed.Cancelled)
            return;
        if (!failed.IsEmpty()) {
            ShowMessageBox(failed.Title, failed.Text);
            return;
        }
        ShowStoredPlanTexts();
    } catch (const StoreError& e) {
        ShowMessageBox(u"Fehler"_s, e.Text());
        return;
    }
    DropEmptySelection(Plan, *this);
    // The plan gained a station, so the canvas is sized anew and repainted.
    ResizePlan();
    SetEditMode(EditTrains);
    // The plan was stored with the station: this is the stored state now.
    SyncCleanPoint();
}

void TFMain::sbBhfMinusClick() {
    if (!PlanOpen)
        return;
    const EditMessage refusal = StationRemovalRefusal(Plan);
    if (!refusal.IsEmpty()) {
        ShowMessageBox(refusal.Title, refusal.Text);
        return;
    }
    // The removal reads the plan back from the tables: a train being drawn
    // ends first, as the right release ends it.
    EndRunningInsertion();
    // Because the insertion has already ended, it stays ended even when the missing tables stop
    // the removal here.
    if (!dm) {
        ShowMessageBox(u"Fehler"_s, u"Der Fahrplan kann nicht gespeichert werden: "
                                    u"die Tabellen sind nicht geöffnet."_s);
        return;
    }
    DialogStoreQuestions user(this);
    EditMessage failed;
    RecordStep(UndoSteps::RemoveStation(),
               [&] { failed = RemoveMarkedStation(*dm, Plan, DocState, Modified, user); });
    if (failed.Cancelled)
        return;
    if (!failed.IsEmpty()) {
        ShowMessageBox(failed.Title, failed.Text);
        return;
    }
    ShowStoredPlanTexts();
    DropEmptySelection(Plan, *this);
    // With one station fewer, the canvas is sized anew and repainted.
    ResizePlan();
    SetEditMode(EditTrains);
    // The plan was stored with the station: this is the stored state now.
    SyncCleanPoint();
}
