#pragma once

#include "exchange/GtfsFeed.h"
#include "exchange/GtfsImport.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QToolButton;
class Tdm;

// "GTFS-Fahrplan importieren": feed, route, day, direction, hours and
// stations of a plan to be made from a timetable feed. It shows what the
// choice gives before OK; OK stores the plan as the command line does.
class TFGtfsImport : public QDialog {
    Q_OBJECT
public:
    explicit TFGtfsImport(Tdm& tables, QWidget* parent = nullptr);
    ~TFGtfsImport() override;

    QLineEdit* EditFeed = nullptr;
    QPushButton* FeedBtn = nullptr;
    QComboBox* cbRoute = nullptr;
    QDateEdit* EditDate = nullptr;
    QComboBox* cbDirection = nullptr;
    QSpinBox* FromBox = nullptr;
    QSpinBox* ToBox = nullptr;
    QListWidget* lbStations = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* lInfo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* BtnCancel = nullptr;
    QStatusBar* sb1 = nullptr;

    // Opens the feed named in EditFeed and lists its routes.
    void LoadFeed();
    void FeedBtnClick();
    // What the import printed, after OK.
    const QString& Summary() const { return SummaryText; }

    void accept() override;

protected:
    bool event(QEvent* e) override;

private:
    // Reads the chosen route's trips on the chosen day.
    void LoadDay();
    void DateRested();
    // The plan of the current choice; `propose` lists the stations anew.
    void Recompute(bool propose);
    GtfsChoice CurrentChoice() const;
    void ShowInfo(const QString& text, bool refused);
    void ProposeName();

    Tdm& Dm;
    std::unique_ptr<GtfsFeed> Feed;
    QString FeedName;
    std::vector<GtfsRoute> Routes;
    std::optional<GtfsRouteDay> Day;
    bool NameTyped = false;
    QString SummaryText;
};
