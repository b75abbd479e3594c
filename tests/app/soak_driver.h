#pragma once
// A seeded random walk through the program as a user takes it: the Report File commands
// (New, Open, Save As, Close, Calculate, Print, ReBuild), the identity change, the filing
// windows, worksheet windows opened and closed from the menus, and entries typed into the
// cells of every edit window (soak_targets.h), some left in the editor just before a
// command. Its menu choices, cell clicks, typing and the keys that end an entry go through
// the X server as a user's do, one at a time (tests/support/x_steps.h). The driver keeps a
// model of what each report file must hold (every entry committed, per file: after Save As
// the copy holds what the original held then, and the original keeps it) and checks after
// every step that the program is in the state the model says and every file holds its
// values. The same seed plays the same steps.

#include <QString>
#include <QStringList>
#include <cstdint>

class frmMain;

namespace soak {

struct RunResult {
    bool passed = true;
    QStringList steps; // the steps played, in order, as "17 SaveAs COPY3.CRF"
    QString failure;   // what the first failed check found
};

// Plays `steps` steps chosen by `seed` on the main window (shown, with the report at
// `firstReport` open); new files go into `folder`.
RunResult PlaySoak(frmMain& main, const QString& folder, const QString& firstReport, int steps,
                   std::uint32_t seed);

} // namespace soak
