// The R9555 plug-in as the host sees it: loaded from its library, its metadata, the routing of
// its connection points, its language announcement and the crash guard it holds while loaded.
#include <QtTest>

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QWidget>

#include <csignal>
#include <memory>

#include "connectionpoints.h"
#include "consoleinterface.h"
#include "kavtypes.h"

namespace {

// The library path comes from the build through KAV_R9555_PLUGIN.
const QString kPlugin = QStringLiteral(KAV_R9555_PLUGIN);

// What a signal is handled by, comparable before and after.
QPair<quintptr, int> segvHandler()
{
    // A null new action only reads the current SIGSEGV handler and leaves it in place.
    struct sigaction current {};
    sigaction(SIGSEGV, nullptr, &current);
    // With SA_SIGINFO the handler lives in sa_sigaction, otherwise in sa_handler; returning the
    // flag too keeps handlers installed either way comparable.
    const bool info = current.sa_flags & SA_SIGINFO;
    return {info ? quintptr(current.sa_sigaction) : quintptr(current.sa_handler), info};
}

} // namespace

// Receives the language by a string-based connection, so its slot must take LANGUAGE_TYPE exactly
// as the plug-in's signal text names it.
class LanguageRecorder : public QObject
{
    Q_OBJECT
public:
    QVector<int> announced;
public slots:
    void onLanguage(LANGUAGE_TYPE language) { announced << int(language); }
};

class TestR9555Plugin : public QObject
{
    Q_OBJECT
private slots:
    void metadata();
    void nothingBeforeCreateMachine();
    void pointsRouteToViewModelAndModel();
    void languageIsAnnouncedOnPoint14();
    void crashGuardLivesWithThePlugin();
};

// QPluginLoader reads the metadata without loading the library's code, so this checks what the
// host sees before it loads anything.
void TestR9555Plugin::metadata()
{
    QPluginLoader loader(kPlugin);
    const QJsonObject meta = loader.metaData();
    QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("io.qt.dynamicconsoleplugin"));
    QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("KAV_R9555Plugin"));
    const QJsonObject own = meta.value(QStringLiteral("MetaData")).toObject();
    QCOMPARE(own.value(QStringLiteral("name")).toString(), QStringLiteral("R9555Plugin"));
    QCOMPARE(own.value(QStringLiteral("version")).toString(), QStringLiteral("1.00"));
    // No dependencies, so the host loads it without any other plug-in.
    QCOMPARE(own.value(QStringLiteral("dependencies")).toArray(), QJsonArray());
}

// Before CreateMachine the plug-in has no page, no objects and no texts, and setting a language
// builds none.
void TestR9555Plugin::nothingBeforeCreateMachine()
{
    QPluginLoader loader(kPlugin);
    auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    QVERIFY(!plugin->GetWidget());
    QVERIFY(!plugin->GetObject(ConnectionPoint::SendCmd));
    QVERIFY(!plugin->GetSignature(ConnectionPoint::SendCmd));
    plugin->SetLanguage(LANGUAGE_CHINESE);
    QVERIFY(!plugin->GetWidget());
    QVERIFY(loader.unload());
}

void TestR9555Plugin::pointsRouteToViewModelAndModel()
{
    // Declared before the loader, so the loader goes first; the page is deleted by hand before
    // unloading.
    QWidget parent;
    QPluginLoader loader(kPlugin);
    auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
    QVERIFY(plugin);
    plugin->CreateMachine(&parent);
    QWidget *page = plugin->GetWidget();
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), &parent);

    // Point 2 is the view model's without a text; points in neither list must give neither an
    // owner nor a text.
    const QList<unsigned int> viewModelPoints{0, 1, 2, 4, 7, 12, 14, 29, 37};
    const QList<unsigned int> modelPoints{5, 6, 15, 16, 27};
    for (unsigned int point = 0; point <= ConnectionPoint::MaxPoint; ++point) {
        QObject *owner = plugin->GetObject(point);
        const char *text = plugin->GetSignature(point);
        const QByteArray where = QByteArray("point ") + QByteArray::number(point);
        if (viewModelPoints.contains(point)) {
            QVERIFY2(owner && owner->inherits("KAV_R9555_ViewModel"), where);
            // Point 2 has an owner but no member.
            QVERIFY2((text == nullptr) == (point == ConnectionPoint::SendCmdWithLen), where);
        } else if (modelPoints.contains(point)) {
            QVERIFY2(owner && owner->inherits("KAV_R9555_Model") && text, where);
        } else {
            QVERIFY2(!owner && !text, where);
        }
    }
    // The page goes with its parent here, as the host deletes it before the library goes.
    delete page;
    QVERIFY(loader.unload());
}

void TestR9555Plugin::languageIsAnnouncedOnPoint14()
{
    QWidget parent;
    QPluginLoader loader(kPlugin);
    auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
    QVERIFY(plugin);
    plugin->CreateMachine(&parent);
    LanguageRecorder recorder;
    // Connected by the plug-in's own object and text, as the host connects, so a wrong text fails
    // the connect.
    QVERIFY(QObject::connect(plugin->GetObject(ConnectionPoint::LanguageChange),
                             plugin->GetSignature(ConnectionPoint::LanguageChange), &recorder,
                             SLOT(onLanguage(LANGUAGE_TYPE))));

    // At least one announcement, the last with the language set.
    plugin->SetLanguage(LANGUAGE_CHINESE_TRAD);
    QVERIFY(!recorder.announced.isEmpty());
    QCOMPARE(recorder.announced.last(), int(LANGUAGE_CHINESE_TRAD));

    // 3 announces the language shown again.
    recorder.announced.clear();
    // 3 announces again the language shown, exactly once, and chooses none.
    plugin->SetLanguage(3);
    QCOMPARE(recorder.announced, QVector<int>{LANGUAGE_CHINESE_TRAD});

    // The page goes before the library its code lives in.
    delete plugin->GetWidget();
    QVERIFY(loader.unload());
}

// Loading installs a SIGSEGV handler and unloading puts the earlier one back.
void TestR9555Plugin::crashGuardLivesWithThePlugin()
{
    const auto before = segvHandler();
    {
        QPluginLoader loader(kPlugin);
        QVERIFY(loader.instance());
        QVERIFY(segvHandler() != before);
        QVERIFY(loader.unload());
    }
    QCOMPARE(segvHandler(), before);
}

// Widgets are built here, so QTEST_MAIN's QApplication is needed.
QTEST_MAIN(TestR9555Plugin)
#include "tst_r9555plugin.moc"
