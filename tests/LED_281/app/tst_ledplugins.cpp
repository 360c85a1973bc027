// The LED plug-ins as the host sees them: loaded from their libraries, their metadata, nothing
// before CreateMachine, the page and title bar built, the routing of their connection points
// and their language announcement.
#include <QtTest>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPluginLoader>
#include <QWidget>

#include "connectionpoints.h"
#include "consoleinterface.h"
#include "kavtypes.h"

// Receiver for a plug-in's language signal. It stores each language as an int so a test can
// compare the whole sequence against a QVector<int>.
class LanguageRecorder : public QObject
{
    Q_OBJECT
public:
    // One entry per announcement received, in the order the signals arrived.
    QVector<int> announced;
public slots:
    void onLanguage(LANGUAGE_TYPE language) { announced << int(language); }
};

class TestLedPlugins : public QObject
{
    Q_OBJECT
private slots:
    // Global data: every test function runs once per row and reads its values with QFETCH_GLOBAL.
    // Only the LED_281 row expects dependencies to be an empty string rather than an empty array,
    // and only that row expects a 3D badge.
    void initTestCase_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QJsonValue>("dependencies");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("viewModel");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("titleBar");
        QTest::addColumn<bool>("badge3D");
        // Rows without a comment each describe a separate library; only LED_335plus_B reports
        // another row's class names.
        QTest::newRow("LED_256") << QStringLiteral(KAV_LED256_PLUGIN) << "Led256Plugin" << "256Plugin"
                                 << "1.00" << QJsonValue(QJsonArray()) << "LED_256View" << "LED_256_ViewModel"
                                 << "LED_256_Model" << "Led_256TitleBar" << false;
        QTest::newRow("LED_281") << QStringLiteral(KAV_LED281_PLUGIN) << "Led281Plugin" << "281Plugin"
                                 << "1.00" << QJsonValue(QString()) << "LED_281View" << "LED_281_ViewModel"
                                 << "LED_281_Model" << "Led_281TitleBar" << true;
        QTest::newRow("LED_152S") << QStringLiteral(KAV_LED152S_PLUGIN) << "Led152sPlugin" << "152sPlugin"
                                  << "1.12" << QJsonValue(QJsonArray()) << "LED_152sView"
                                  << "LED_152s_ViewModel" << "LED_152_Model" << "Led_152TitleBar" << false;
        QTest::newRow("LED_285") << QStringLiteral(KAV_LED285_PLUGIN) << "Led285Plugin" << "285Plugin"
                                 << "1.01" << QJsonValue(QJsonArray()) << "LED_285View" << "LED_285_ViewModel"
                                 << "LED_285_Model" << "Led_285TitleBar" << false;
        // The LED_285 sources built again: the same classes under another name.
        QTest::newRow("LED_335plus_B") << QStringLiteral(KAV_LED335PLUSB_PLUGIN) << "Led285Plugin"
                                       << "335plus_B_Plugin" << "1.01" << QJsonValue(QJsonArray())
                                       << "LED_285View" << "LED_285_ViewModel" << "LED_285_Model"
                                       << "Led_285TitleBar" << false;
    }

    // metaData() reads the JSON embedded in the library without loading it, which the isLoaded()
    // check confirms. IID and className are top-level keys; name, version and dependencies sit
    // under "MetaData".
    void metadataWithoutAnInstance()
    {
        QFETCH_GLOBAL(QString, library);
        QFETCH_GLOBAL(QString, className);
        QFETCH_GLOBAL(QString, name);
        QFETCH_GLOBAL(QString, version);
        QFETCH_GLOBAL(QJsonValue, dependencies);
        QPluginLoader loader(library);
        const QJsonObject meta = loader.metaData();
        QVERIFY(!loader.isLoaded());
        QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("io.qt.dynamicconsoleplugin"));
        QCOMPARE(meta.value(QStringLiteral("className")).toString(), className);
        const QJsonObject own = meta.value(QStringLiteral("MetaData")).toObject();
        QCOMPARE(own.value(QStringLiteral("name")).toString(), name);
        QCOMPARE(own.value(QStringLiteral("version")).toString(), version);
        // QJsonValue comparison also checks the type, so an empty array and an empty string are
        // not equal here.
        QCOMPARE(own.value(QStringLiteral("dependencies")), dependencies);
    }

    // instance() loads the library and returns the same root object on every call. Before
    // CreateMachine there is no widget, even after a language is set, and no owner or signature
    // for any point.
    void nothingBeforeCreateMachine()
    {
        QFETCH_GLOBAL(QString, library);
        QPluginLoader loader(library);
        auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
        QVERIFY2(plugin, qPrintable(loader.errorString()));
        QCOMPARE(loader.instance(), loader.instance());
        QVERIFY(!plugin->GetWidget());
        plugin->SetLanguage(LANGUAGE_CHINESE);
        QVERIFY(!plugin->GetWidget());
        // Points 0 and 14 belong to the view model once a machine exists; points 5 and 16 belong
        // to the model. This covers both groups.
        for (unsigned int point : {0u, 5u, 14u, 16u}) {
            QVERIFY(!plugin->GetObject(point));
            QVERIFY(!plugin->GetSignature(point));
        }
        QVERIFY(loader.unload());
    }

    // After CreateMachine, the page must be a child of the parent that was passed in, and its
    // object name must match the row's view class.
    void pointsRouteToViewModelAndModel()
    {
        QFETCH_GLOBAL(QString, library);
        QFETCH_GLOBAL(QString, view);
        QFETCH_GLOBAL(QString, viewModel);
        QFETCH_GLOBAL(QString, model);
        QFETCH_GLOBAL(QString, titleBar);
        QFETCH_GLOBAL(bool, badge3D);
        QWidget parent;
        QPluginLoader loader(library);
        auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
        QVERIFY(plugin);
        plugin->CreateMachine(&parent);
        QWidget *page = plugin->GetWidget();
        QVERIFY(page);
        QCOMPARE(page->parentWidget(), &parent);
        QCOMPARE(page->objectName(), view);
        // The title bar is built when the page is first shown.
        parent.show();
        QWidget *bar = nullptr;
        // inherits() compares class names through the meta-object. The loop keeps the last child
        // that matches.
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (w->inherits(qPrintable(titleBar)))
                bar = w;
        }
        QVERIFY(bar);
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("Badge3D")) != nullptr, badge3D);

        // Point 37 lies beyond 29, which means MaxPoint is assumed to be at least 37.
        const QList<unsigned int> viewModelPoints{0, 1, 2, 4, 7, 12, 14, 29, 37};
        const QList<unsigned int> modelPoints{5, 6, 15, 16, 27};
        // The loop runs two points past MaxPoint, so out-of-range points must return null for both
        // owner and signature. A view-model point always has an owner and a signature, except
        // SendCmdWithLen, which has an owner but a null signature.
        for (unsigned int point = 0; point <= ConnectionPoint::MaxPoint + 2; ++point) {
            QObject *owner = plugin->GetObject(point);
            const char *text = plugin->GetSignature(point);
            const QByteArray where = QByteArray("point ") + QByteArray::number(point);
            if (viewModelPoints.contains(point)) {
                QVERIFY2(owner && owner->inherits(qPrintable(viewModel)), where);
                QVERIFY2((text == nullptr) == (point == ConnectionPoint::SendCmdWithLen), where);
            } else if (modelPoints.contains(point)) {
                QVERIFY2(owner && owner->inherits(qPrintable(model)) && text, where);
            } else {
                QVERIFY2(!owner && !text, where);
            }
        }
        // parent is declared before loader, so it is destroyed after the library is unloaded.
        // Deleting the page here runs its destructor while the library's code is still loaded.
        delete page;
        QVERIFY(loader.unload());
    }

    // The connection is made by signature string: GetSignature supplies the signal, SLOT names the
    // receiver. The parameter types must match for connect to succeed.
    void languageIsAnnouncedOnPoint14()
    {
        QFETCH_GLOBAL(QString, library);
        QWidget parent;
        QPluginLoader loader(library);
        auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
        QVERIFY(plugin);
        plugin->CreateMachine(&parent);
        LanguageRecorder recorder;
        QVERIFY(QObject::connect(plugin->GetObject(ConnectionPoint::LanguageChange),
                                 plugin->GetSignature(ConnectionPoint::LanguageChange), &recorder,
                                 SLOT(onLanguage(LANGUAGE_TYPE))));
        plugin->SetLanguage(LANGUAGE_CHINESE_TRAD);
        // Each SetLanguage call produces exactly one announcement, carrying the language passed
        // in.
        QCOMPARE(recorder.announced, QVector<int>{LANGUAGE_CHINESE_TRAD});
        // 3, when the host shows the page: the language shown, again.
        plugin->SetLanguage(3);
        // The second announcement repeats the language already shown, not 3.
        QCOMPARE(recorder.announced, (QVector<int>{LANGUAGE_CHINESE_TRAD, LANGUAGE_CHINESE_TRAD}));
        // Same reason as in the routing test: the page is removed before unload, so parent never
        // deletes it afterwards.
        delete plugin->GetWidget();
        QVERIFY(loader.unload());
    }
};

// The .moc include is needed because both Q_OBJECT classes are defined in this .cpp file.
QTEST_MAIN(TestLedPlugins)
#include "tst_ledplugins.moc"
