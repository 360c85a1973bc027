#include "kavui.h"

#include <QFont>
#include <QStringList>

#include <atomic>

#include "kavimages.h"
#include "operatorhands.h"
#include "widgetslog.h"

Q_LOGGING_CATEGORY(lcWidgets, "kav.widgets")

namespace KavUi {

QStringList fontSubstitutes()
{
    return {QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
            QStringLiteral("Droid Sans Fallback"), QStringLiteral("AR PL UMing CN")};
}

void initFonts()
{
    static std::atomic<bool> done{false};
    if (done.exchange(true))
        return;
    const QStringList subs = fontSubstitutes();
    QFont::insertSubstitutions(QString::fromLatin1(kFontFamily), subs);
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"), subs.mid(1));
}

void init()
{
    initFonts();
    KavImages::init();
    // Every library that shows widgets starts here: its message boxes need to know which field
    // the operator types in.
    OperatorHands::WatchFields();
}

} // namespace KavUi
