// The LED_281 plug-in as the host sees it: loaded from its library, its metadata, nothing
// before CreateMachine, the routing of its connection points and its language announcement.
#include <QtTest>

#include <QJsonObject>
#include <QPluginLoader>
#include <QWidget>

#include "connectionpoints.h"
#include "consoleinterface.h"
#include "kavtypes.h"

namespace {

// Every test loads the plug-in from the library path the build supplies in KAV_LED281_PLUGIN.
const QString kPlugin = QStringLiteral(KAV_LED281_PLUGIN);

} // namespace

// Collects each language announced, as an int and in order, so a test can check how many
// announcements came and that repeats came too.
class LanguageRecorder : public QObject
{
    Q_OBJECT
public:
    QVector<int> announced;
public slots:
    void onLanguage(LANGUAGE_TYPE language) { announced << int(language); }
};

class TestLed281Plugin : public QObject
{
    Q_OBJECT
private slots:
    // metaData() reads the JSON built into the library without loading it, which is why isLoaded()
    // must still be false afterwards.
    void metadataWithoutAnInstance()
    {
        QPluginLoader loader(kPlugin);
        const QJsonObject meta = loader.metaData();
        QVERIFY(!loader.isLoaded());
        QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("io.qt.dynamicconsoleplugin"));
        QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("Led281Plugin"));
        const QJsonObject own = meta.value(QStringLiteral("MetaData")).toObject();
        QCOMPARE(own.value(QStringLiteral("name")).toString(), QStringLiteral("281Plugin"));
        QCOMPARE(own.value(QStringLiteral("version")).toString(), QStringLiteral("1.00"));
        QCOMPARE(own.value(QStringLiteral("dependencies")).toString(), QString());
    }

    void nothingBeforeCreateMachine()
    {
        QPluginLoader loader(kPlugin);
        auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
        QVERIFY2(plugin, qPrintable(loader.errorString()));
        // Repeated instance() calls on one loader must return the same root object, so the plug-in
        // is a single instance per load.
        QCOMPARE(loader.instance(), loader.instance());
        QVERIFY(!plugin->GetWidget());
        // A language change before CreateMachine must not build the page as a side effect.
        plugin->SetLanguage(LANGUAGE_CHINESE);
        QVERIFY(!plugin->GetWidget());
        // These points all answer in the next test (view model and model); before CreateMachine
        // each gives no object and no signature.
        for (unsigned int point : {0u, 5u, 14u, 16u}) {
            QVERIFY(!plugin->GetObject(point));
            QVERIFY(!plugin->GetSignature(point));
        }
        // unload() must succeed, so nothing kept from the plug-in stops the library from being
        // released.
        QVERIFY(loader.unload());
    }

    void pointsRouteToViewModelAndModel()
    {
        QWidget parent;
        QPluginLoader loader(kPlugin);
        auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
        QVERIFY(plugin);
        plugin->CreateMachine(&parent);
        QWidget *page = plugin->GetWidget();
        QVERIFY(page);
        QCOMPARE(page->parentWidget(), &parent);
        QCOMPARE(page->objectName(), QStringLiteral("LED_281View"));

        // The view-model and model points are disjoint; any point in neither list must give no
        // owner and no signature.
        const QList<unsigned int> viewModelPoints{0, 1, 2, 4, 7, 14};
        const QList<unsigned int> modelPoints{5, 15, 16, 27};
        // The loop runs two past MaxPoint, so points beyond the last one are checked to answer
        // null as well.
        for (unsigned int point = 0; point <= ConnectionPoint::MaxPoint + 2; ++point) {
            QObject *owner = plugin->GetObject(point);
            const char *text = plugin->GetSignature(point);
            const QByteArray where = QByteArray("point ") + QByteArray::number(point);
            if (viewModelPoints.contains(point)) {
                QVERIFY2(owner && owner->inherits("LED_281_ViewModel"), where);
                // Every view-model point carries a signature except SendCmdWithLen, which has an
                // owner but null text.
                QVERIFY2((text == nullptr) == (point == ConnectionPoint::SendCmdWithLen), where);
            } else if (modelPoints.contains(point)) {
                QVERIFY2(owner && owner->inherits("LED_281_Model") && text, where);
            } else {
                QVERIFY2(!owner && !text, where);
            }
        }
        // The page is deleted while the library is still loaded, so its destructor's code is still
        // there when it runs.
        delete page;
        QVERIFY(loader.unload());
    }

    void languageIsAnnouncedOnPoint14()
    {
        QWidget parent;
        QPluginLoader loader(kPlugin);
        auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
        QVERIFY(plugin);
        plugin->CreateMachine(&parent);
        LanguageRecorder recorder;
        // connect() returns true only if the signature text matches a signal of the owner that can
        // feed onLanguage(LANGUAGE_TYPE).
        QVERIFY(QObject::connect(plugin->GetObject(ConnectionPoint::LanguageChange),
                                 plugin->GetSignature(ConnectionPoint::LanguageChange), &recorder,
                                 SLOT(onLanguage(LANGUAGE_TYPE))));
        plugin->SetLanguage(LANGUAGE_CHINESE_TRAD);
        // The recorder lives in the same thread, so the connection is direct and the announcement
        // is recorded before SetLanguage returns.
        QCOMPARE(recorder.announced, QVector<int>{LANGUAGE_CHINESE_TRAD});
        // 3, when the host shows the page: the language shown, again.
        plugin->SetLanguage(3);
        // The second entry repeats the language already shown rather than recording 3 itself.
        QCOMPARE(recorder.announced, (QVector<int>{LANGUAGE_CHINESE_TRAD, LANGUAGE_CHINESE_TRAD}));
        delete plugin->GetWidget();
        QVERIFY(loader.unload());
    }
};

QTEST_MAIN(TestLed281Plugin)
#include "tst_led281plugin.moc"
