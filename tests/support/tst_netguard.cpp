#include <QtTest>

#include "netguard.h"

// The harness runs every test inside a namespace of its own; this proves it did.
class TestNetGuard : public QObject
{
    Q_OBJECT
private slots:
    void harnessNamespaceIsIsolated()
    {
        const QStringList names = kavtest::networkInterfaces();
        QVERIFY2(names.contains(QStringLiteral("lo")), qPrintable(names.join(',')));
        QVERIFY2(kavtest::networkIsolationProblem().isEmpty(),
                 qPrintable(kavtest::networkIsolationProblem()));
    }

    void unknownLinkIsRefused()
    {
        // Pretend the harness made no links: any interface but lo must now be refused.
        const QByteArray saved = qgetenv("KAV_NETNS_LINKS");
        qunsetenv("KAV_NETNS_LINKS");
        const QStringList names = kavtest::networkInterfaces();
        const bool onlyLoopback = names == QStringList{QStringLiteral("lo")};
        QCOMPARE(kavtest::networkIsolationProblem().isEmpty(), onlyLoopback);
        if (!saved.isNull())
            qputenv("KAV_NETNS_LINKS", saved);
    }
};

QTEST_GUILESS_MAIN(TestNetGuard)
#include "tst_netguard.moc"
