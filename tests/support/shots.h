#ifndef KAVTEST_SHOTS_H
#define KAVTEST_SHOTS_H

#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <QtGlobal>

// Pictures of the pages for a person to look at. They are taken only when KAV_SHOT_DIR names a
// folder, and written there; a run without it writes nothing and skips the picture tests.
namespace kavtest {

inline QString shotDir()
{
    return qEnvironmentVariable("KAV_SHOT_DIR");
}

// The page as it looks with a message box over its middle: a box a test's responder answers
// is never shown, so both are drawn here.
inline QImage withBoxOver(QWidget *page, QWidget *box)
{
    QImage shot = page->grab().toImage();
    const QImage boxShot = box->grab().toImage();
    QPainter painter(&shot);
    painter.drawImage((shot.width() - boxShot.width()) / 2, (shot.height() - boxShot.height()) / 2,
                      boxShot);
    return shot;
}

} // namespace kavtest

// Declares `var` as the picture folder, or skips the test function when none is set.
#define KAV_SHOT_DIR_OR_SKIP(var)                                                                  \
    const QString var = kavtest::shotDir();                                                        \
    if (var.isEmpty())                                                                             \
        QSKIP("KAV_SHOT_DIR is not set: no pictures taken")

#endif // KAVTEST_SHOTS_H
