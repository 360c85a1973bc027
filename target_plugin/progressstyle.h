#ifndef PROGRESSSTYLE_H
#define PROGRESSSTYLE_H

#include <QString>

class QProgressDialog;

namespace DiscoveryUi {

// The dark look of the search and inquiry progress dialogs: round grey groove, blue chunk,
// white bold text, buttons with a white border that turns orange on hover.
QString progressStyleSheet();

// A frameless, window-modal progress dialog (range 0 to 100) with that look, closed at once:
// it stays hidden until its owner sets a value below 100.
void setUpProgress(QProgressDialog *dialog, const QString &label, const QString &cancelText, int width,
                   int height);

} // namespace DiscoveryUi

#endif // PROGRESSSTYLE_H
