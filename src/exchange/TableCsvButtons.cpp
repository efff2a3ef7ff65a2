// The buttons "Als CSV speichern..." of the three table windows and the
// error list: the rows the window shows, with its column titles.
#include "exchange/CsvFile.h"
#include "exchange/CsvSave.h"

#include "store/Tdm.h"
#include "views/TFFahrdienst.h"
#include "views/TFPlanError.h"
#include "views/TFTabAnAb.h"
#include "views/TFTabPlan.h"
#include "views/TimetableRows.h"

using namespace Qt::StringLiterals;

void TFTabPlan::CsvBtnClick() {
    SaveCsvWithDialog(this, TrainRunTable(Dm.tTabSort), u"Zuglauf"_s);
}

void TFFahrdienst::CsvBtnClick() {
    SaveCsvWithDialog(this, DispatcherTable(Dm.tTabSort), u"Fahrdienstleiter"_s);
}

void TFTabAnAb::CsvBtnClick() {
    SaveCsvWithDialog(this, StationTimetableTable(Dm.tTabPlan), u"Fahrplan"_s);
}

void TFPlanError::CsvBtnClick() {
    SaveCsvWithDialog(this, Source ? ErrorListTable(*Source) : CsvTable{ErrorListHeaders, {}},
                      u"Fehlerliste"_s);
}
