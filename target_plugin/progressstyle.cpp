/*
 * Builds the dark style sheet shared by the search and inquiry progress dialogs, and applies it,
 * with a label and cancel text, to a dialog whose size the caller gives.
 */
#include "progressstyle.h"

#include <QProgressDialog>
#include <QSize>

#include "kavpalette.h"
#include "panelstyle.h"
#include "timedprogress.h"

namespace DiscoveryUi {

QString progressStyleSheet()
{
    // One text rule serves both the dialog's labels and the progress bar, so their type stays
    // alike.
    const QString text = QStringLiteral(
        "color:#ffffff;font-family:\"Microsoft YaHei UI\";font-size:14px;font-weight:bold;");
    // %1 takes that text rule and %2 the console accent, which both hover rules use.
    return QStringLiteral(
               "QProgressDialog{background-color:#16181b;border:1px solid #292a2c;}"
               "QLabel{%1background:transparent;}"
               "QPushButton{color:#ffffff;background:transparent;border:1px solid #ffffff;border-radius:4px;"
               "min-width:80px;min-height:26px;font-family:\"Microsoft YaHei UI\";font-size:14px;"
               "font-weight:bold;}"
               "QPushButton:hover{border:1px solid %2;color:%2;}")
               .arg(text, KavPalette::kConsoleAccent.Css())
           + PanelStyle::ProgressBar(text);
}

void setUpProgress(QProgressDialog *dialog, const QString &label, const QString &cancelText, int width,
                   int height)
{
    dialog->setLabelText(label);
    dialog->setCancelButtonText(cancelText);
    // The style sheet is built anew on each call.
    TimedProgress::SetUpDialog(dialog, QSize(width, height), progressStyleSheet());
}

} // namespace DiscoveryUi
