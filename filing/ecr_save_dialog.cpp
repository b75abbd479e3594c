/*
 * Asks for the ECR path in a loop that ends only with an accepted pair of paths or a cancel. Each
 * round shows the save dialog, completes the chosen path, questions a name that is not a
 * government one, then tests the ECR and PI paths against the open report file.
 */
#include "filing/ecr_save_dialog.h"

#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"

#include <QFileInfo>

namespace {
const QString kDialogTitle = QStringLiteral("Save ECR File As ...");

QString ShowSaveDialog(const EcrNameParts& parts, const QString& startFolder) {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = kDialogTitle;
    request.fileName = parts.defaultName();
    request.filter = parts.filter();
    request.filterIndex = 1;
    request.flags = cdl::OverwritePrompt | cdl::HideReadOnly | cdl::PathMustExist;
    request.startFolder = startFolder;
    return ShowFileDialog(request);
}

enum class NameAnswer { ReEnter, Keep, Cancel };

// No is the default button, so pressing Enter keeps the name. An answer that is neither Yes nor No
// counts as a cancel.
NameAnswer AskAboutName(const QString& ecrPath, const EcrNameParts& parts) {
    if (IsGovernmentName(QFileInfo(ecrPath).fileName(), parts))
        return NameAnswer::Keep;
    const int answer =
        MsgBox(QStringLiteral("This is not a goverment file name, do you wish to re-enter it?"),
               vb::YesNoCancel | vb::Question | vb::DefaultButton2, QStringLiteral("Valid File?"));
    if (answer == vb::Yes)
        return NameAnswer::ReEnter;
    return answer == vb::No ? NameAnswer::Keep : NameAnswer::Cancel;
}
} // namespace

std::optional<EcrFilePaths> AskEcrFilePaths(const EcrNameParts& parts) {
    QString startFolder = gCRFFolder;
    for (;;) {
        const QString chosen = ShowSaveDialog(parts, startFolder);
        if (chosen.isEmpty())
            return std::nullopt;
        // The next round opens in the folder just chosen, though with the default file name again.
        startFolder = QFileInfo(chosen).path();
        // Completed before the name is judged, so that the test and the PI path both see the final
        // name.
        const QString ecrPath = CompleteEcrPath(chosen, parts);
        const NameAnswer answer = AskAboutName(ecrPath, parts);
        if (answer == NameAnswer::Cancel)
            return std::nullopt;
        if (answer == NameAnswer::ReEnter)
            continue;
        EcrFilePaths paths{ecrPath, PiPathFor(ecrPath)};
        const QString refused = RefusedPathsReason(paths.ecr, paths.pi, gCRFPath);
        if (refused.isEmpty())
            return paths;
        MsgBox(refused, vb::OKOnly | vb::Exclamation, kDialogTitle);
    }
}
