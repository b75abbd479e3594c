/*
 * Holds two program-wide callbacks, both empty at first; each setter hands back the callback it
 * replaces, so a caller can put it back, and an empty calculation reports false just as a refused
 * one does.
 */
#include "shell/worksheet_refresh.h"

#include <utility>

namespace {
WorksheetRefreshHandler gHandler;
}

WorksheetRefreshHandler SetWorksheetRefreshHandler(WorksheetRefreshHandler handler) {
    return std::exchange(gHandler, std::move(handler));
}

void RefreshWorksheetForms(const QString& exceptCode) {
    if (gHandler)
        gHandler(exceptCode);
}

namespace {
WholeReportCalculation gCalculation;
}

WholeReportCalculation SetWholeReportCalculation(WholeReportCalculation calculation) {
    return std::exchange(gCalculation, std::move(calculation));
}

bool CalcWholeReport() {
    return gCalculation && gCalculation();
}
