#include "progressstyle.h"

#include <QProgressDialog>

#include "kavpalette.h"

namespace DiscoveryUi {

// The groove and the chunk stretch a 12 x 12 disc into a pill 12 pixels high: the disc's six
// left columns make the left cap, its last five the right cap, and the column between them is
// stretched along the bar. Qt draws the caps only as wide as the border widths and draws no
// slice of zero width, so a cut 6 6 6 6 of a 12-pixel disc leaves nothing to stretch (and with
// no border width nothing at all is drawn). The chunk runs between the groove's caps.
QString progressStyleSheet()
{
    return QStringLiteral(
        "QProgressDialog{background-color:#16181b;border:1px solid #292a2c;}"
        "QLabel{color:#ffffff;font-family:\"Microsoft YaHei UI\";font-size:14px;font-weight:bold;"
        "background:transparent;}"
        "QProgressBar{border:none;color:#ffffff;text-align:center;font-family:\"Microsoft YaHei UI\";"
        "font-size:14px;font-weight:bold;min-height:12px;max-height:12px;"
        "border-width:0px 5px 0px 6px;"
        "border-image:url(:/res/Image/greyCircle_icon.png) 0 5 0 6 stretch stretch;}"
        "QProgressBar::chunk{border:none;border-width:0px 5px 0px 6px;"
        "border-image:url(:/res/Image/blueCircle_icon.png) 0 5 0 6 stretch stretch;}"
        "QPushButton{color:#ffffff;background:transparent;border:1px solid #ffffff;border-radius:4px;"
        "min-width:80px;min-height:26px;font-family:\"Microsoft YaHei UI\";font-size:14px;"
        "font-weight:bold;}"
        "QPushButton:hover{border:1px solid %1;color:%1;}")
        .arg(KavPalette::kConsoleAccent.Css());
}

void setUpProgress(QProgressDialog *dialog, const QString &label, const QString &cancelText, int width,
                   int height)
{
    dialog->setLabelText(label);
    dialog->setCancelButtonText(cancelText);
    dialog->setRange(0, 100);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setFixedSize(width, height);
    dialog->setStyleSheet(progressStyleSheet());
    dialog->setValue(100);
    // Qt arms a four-second "show anyway" timer at construction that a first value equal to
    // the maximum does not disarm; reset() does.
    dialog->reset();
}

} // namespace DiscoveryUi
