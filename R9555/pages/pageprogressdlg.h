#ifndef PAGEPROGRESSDLG_H
#define PAGEPROGRESSDLG_H

#include <QString>

#include "neoprograssdlg.h"

// The round progress dialog the preset, project and caption pages show while the device
// works: frameless, window-modal, 397 x 207, with only the label's font size their own.
namespace PageProgress {

inline QString Style(int labelFontPx)
{
    return QStringLiteral(
               "QProgressDialog{background-color:#181a1d;border:1px solid #AFAFAF;}"
               "QLabel{color:#ffffff;font-weight:bold;font-size:%1px;}"
               "QProgressBar{border:none;border-image:url(:/res/Image/greyCircle_icon.png);"
               "color:#ffffff;text-align:center;}"
               "QProgressBar::chunk{border-image:url(:/res/Image/blueCircle_icon.png);}"
               "QPushButton{background-color:transparent;color:#ffffff;border:1px solid #ffffff;"
               "min-width:94px;max-width:94px;min-height:32px;max-height:32px;}"
               "QPushButton:hover{border:1px solid #D37C02;color:#D37C02;}")
        .arg(labelFontPx);
}

// A dialog counting 0..steps, already finished, so it does not show itself after its
// minimum duration before a page starts it.
inline neoPrograssDlg *Create(QWidget *parent, const QString &objectName,
                              const QString &cancelText, int steps, int labelFontPx)
{
    auto *dlg = new neoPrograssDlg(parent, QString(), QString());
    dlg->setObjectName(objectName);
    dlg->setLabelText(QString());
    dlg->setCancelButtonText(cancelText);
    dlg->setRange(0, steps);
    dlg->setWindowModality(Qt::WindowModal);
    dlg->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dlg->setFixedSize(397, 207);
    dlg->setStyleSheet(Style(labelFontPx));
    dlg->setValue(steps);
    return dlg;
}

} // namespace PageProgress

#endif // PAGEPROGRESSDLG_H
