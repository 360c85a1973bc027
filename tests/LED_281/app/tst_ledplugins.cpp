// The LED plug-ins as the host sees them: loaded from their libraries, their metadata, nothing
// before CreateMachine, the routing of their connection points and their language
// announcement.
#include <QtTest>

#include <QJsonObject>
#include <QPluginLoader>
#include <QWidget>

#include <iterator>

#include "connectionpoints.h"
#include "consoleinterface.h"
#include "kavtypes.h"

namespace {

// The plug-ins of these tests: library, class, metadata name and version, page, view model
// and model classes.
struct Plugin {
    const char *library;
    const char *className;
    const char *name;
    const char *version;
    const char *page;
    const char *viewModel;
    const char *model;
};

const Plugin kPlugins[] = {
    {KAV_LED281_PLUGIN, "Led281Plugin", "281Plugin", "1.00", "LED_281View", "LED_281_ViewModel",
     "LED_281_Model"},
    {KAV_LED285_PLUGIN, "Led285Plugin", "285Plugin", "1.01", "LED_285View", "LED_285_ViewModel",
     "LED_285_Model"},
};

void addPluginRows()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kPlugins)); ++i)
        QTest::newRow(kPlugins[i].name) << i;
}

} // namespace

class LanguageRecorder : public QObject
{
    Q_OBJECT
public:
    QVector<int> announced;
public slots:
    void onLanguage(LANGUAGE_TYPE language) { announced << int(language); }
};

class TestLedPlugins : public QObject
{
    Q_OBJECT
private slots:
    void metadataWithoutAnInstance_data() { addPluginRows(); }
    void metadataWithoutAnInstance()
    {
        QFETCH(int, row);
        const Plugin &p = kPlugins[row];
        QPluginLoader loader(QString::fromLocal8Bit(p.library));
        const QJsonObject meta = loader.metaData();
        QVERIFY(!loader.isLoaded());
        QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("io.qt.dynamicconsoleplugin"));
        QCOMPARE(meta.value(QStringLiteral("className")).toString(), QString::fromLatin1(p.className));
        const QJsonObject own = meta.value(QStringLiteral("MetaData")).toObject();
        QCOMPARE(own.value(QStringLiteral("name")).toString(), QString::fromLatin1(p.name));
        QCOMPARE(own.value(QStringLiteral("version")).toString(), QString::fromLatin1(p.version));
        QCOMPARE(own.value(QStringLiteral("dependencies")).toString(), QString());
    }

    void nothingBeforeCreateMachine_data() { addPluginRows(); }
    void nothingBeforeCreateMachine()
    {
        QFETCH(int, row);
        QPluginLoader loader(QString::fromLocal8Bit(kPlugins[row].library));
        auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
        QVERIFY2(plugin, qPrintable(loader.errorString()));
        QCOMPARE(loader.instance(), loader.instance());
        QVERIFY(!plugin->GetWidget());
        plugin->SetLanguage(LANGUAGE_CHINESE);
        QVERIFY(!plugin->GetWidget());
        for (unsigned int point : {0u, 5u, 14u, 16u}) {
            QVERIFY(!plugin->GetObject(point));
            QVERIFY(!plugin->GetSignature(point));
        }
        QVERIFY(loader.unload());
    }

    void pointsRouteToViewModelAndModel_data() { addPluginRows(); }
    void pointsRouteToViewModelAndModel()
    {
        QFETCH(int, row);
        const Plugin &p = kPlugins[row];
        QWidget parent;
        QPluginLoader loader(QString::fromLocal8Bit(p.library));
        auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
        QVERIFY(plugin);
        plugin->CreateMachine(&parent);
        QWidget *page = plugin->GetWidget();
        QVERIFY(page);
        QCOMPARE(page->parentWidget(), &parent);
        QCOMPARE(page->objectName(), QString::fromLatin1(p.page));

        const QList<unsigned int> viewModelPoints{0, 1, 2, 4, 7, 14};
        const QList<unsigned int> modelPoints{5, 15, 16, 27};
        for (unsigned int point = 0; point <= ConnectionPoint::MaxPoint + 2; ++point) {
            QObject *owner = plugin->GetObject(point);
            const char *text = plugin->GetSignature(point);
            const QByteArray where = QByteArray("point ") + QByteArray::number(point);
            if (viewModelPoints.contains(point)) {
                QVERIFY2(owner && owner->inherits(p.viewModel), where);
                QVERIFY2((text == nullptr) == (point == ConnectionPoint::SendCmdWithLen), where);
            } else if (modelPoints.contains(point)) {
                QVERIFY2(owner && owner->inherits(p.model) && text, where);
            } else {
                QVERIFY2(!owner && !text, where);
            }
        }
        delete page;
        QVERIFY(loader.unload());
    }

    void languageIsAnnouncedOnPoint14_data() { addPluginRows(); }
    void languageIsAnnouncedOnPoint14()
    {
        QFETCH(int, row);
        QWidget parent;
        QPluginLoader loader(QString::fromLocal8Bit(kPlugins[row].library));
        auto *plugin = qobject_cast<ConsoleInterface *>(loader.instance());
        QVERIFY(plugin);
        plugin->CreateMachine(&parent);
        LanguageRecorder recorder;
        QVERIFY(QObject::connect(plugin->GetObject(ConnectionPoint::LanguageChange),
                                 plugin->GetSignature(ConnectionPoint::LanguageChange), &recorder,
                                 SLOT(onLanguage(LANGUAGE_TYPE))));
        plugin->SetLanguage(LANGUAGE_CHINESE_TRAD);
        QCOMPARE(recorder.announced, QVector<int>{LANGUAGE_CHINESE_TRAD});
        // 3, when the host shows the page: the language shown, again.
        plugin->SetLanguage(3);
        QCOMPARE(recorder.announced, (QVector<int>{LANGUAGE_CHINESE_TRAD, LANGUAGE_CHINESE_TRAD}));
        delete plugin->GetWidget();
        QVERIFY(loader.unload());
    }
};

QTEST_MAIN(TestLedPlugins)
#include "tst_ledplugins.moc"
