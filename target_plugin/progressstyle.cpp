#include "progressstyle.h"

#include <QProgressDialog>

namespace DiscoveryUi {

QString progressStyleSheet()
{
    return QStringLiteral(
        "QProgressDialog{background-color:#16181b;border:1px solid #292a2c;}"
        "QLabel{color:#ffffff;font-family:\"Microsoft YaHei UI\";font-size:14px;font-weight:bold;"
        "background:transparent;}"
        "QProgressBar{border:none;color:#ffffff;text-align:center;font-family:\"Microsoft YaHei UI\";"
        "font-size:14px;font-weight:bold;min-height:12px;max-height:12px;"
        "border-image:url(:/res/Image/greyCircle_icon.png) 6 6 6 6 stretch stretch;}"
        "QProgressBar::chunk{border-image:url(:/res/Image/blueCircle_icon.png) 6 6 6 6 stretch stretch;}"
        "QPushButton{color:#ffffff;background:transparent;border:1px solid #ffffff;border-radius:4px;"
        "min-width:80px;min-height:26px;font-family:\"Microsoft YaHei UI\";font-size:14px;"
        "font-weight:bold;}"
        "QPushButton:hover{border:1px solid #D37C02;color:#D37C02;}");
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
