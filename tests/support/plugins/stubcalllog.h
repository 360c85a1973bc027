#ifndef KAVTEST_STUBCALLLOG_H
#define KAVTEST_STUBCALLLOG_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

// One log of the calls that stub plug-ins receive, shared by the test program and every stub
// library it loads: it lives in a property of the application object, the one object they
// all see. Entries read "<plug-in name>:<call>", e.g. "R9555Plugin:SetLanguage(3)".
namespace kavtest {

inline constexpr const char kStubCallsProperty[] = "kavStubCalls";

inline void logStubCall(const QString &entry)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QStringList calls = app->property(kStubCallsProperty).toStringList();
    calls << entry;
    app->setProperty(kStubCallsProperty, calls);
}

inline QStringList stubCalls()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app ? app->property(kStubCallsProperty).toStringList() : QStringList();
}

inline void clearStubCalls()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kStubCallsProperty, QStringList());
}

} // namespace kavtest

#endif // KAVTEST_STUBCALLLOG_H
