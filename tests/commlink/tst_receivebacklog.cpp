#include <QtTest>

#include "commlinkfakes.h"
#include "eventually.h"
#include "receivebacklog.h"

namespace {

// (source, size) of one datagram offered.
using Offers = QList<QPair<int, int>>;

} // namespace

// The receive backlog on its own: what each source may hold, and how its drops are told.
class TestReceiveBacklog : public QObject
{
    Q_OBJECT
private slots:
    // Offers of (source, size) in order, with small limits: a source's share by datagrams and
    // by bytes, the whole backlog's by datagrams and by bytes; what is taken is kept in order.
    void sharesAreBounded_data()
    {
        QTest::addColumn<Offers>("offers");
        QTest::addColumn<QString>("kept"); // one letter an offer: y kept, n dropped
        QTest::newRow("a source's datagrams") << Offers{{1, 1}, {1, 1}, {1, 1}, {2, 1}} << "yyny";
        QTest::newRow("a source's bytes") << Offers{{1, 6}, {1, 5}, {1, 4}, {2, 5}} << "ynyy";
        QTest::newRow("all datagrams") << Offers{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}} << "yyyyn";
        QTest::newRow("all bytes") << Offers{{1, 10}, {2, 10}, {3, 2}, {4, 1}} << "yyny";
    }

    void sharesAreBounded()
    {
        QFETCH(Offers, offers);
        QFETCH(QString, kept);
        ReceiveBacklog::Limits limits;
        limits.perSource = 2;
        limits.perSourceBytes = 10;
        limits.total = 4;
        limits.totalBytes = 21;
        QStringList got;
        ReceiveBacklog backlog(QStringLiteral("UDP"), [&got](const QByteArray &d, std::uint32_t source) {
            got << QStringLiteral("%1:%2").arg(source).arg(d.size());
        }, limits, [] { return qint64(0); });
        QString taken;
        for (const auto &o : offers) {
            const bool ok = backlog.Offer(QByteArray(o.second, 'x'), std::uint32_t(o.first));
            taken += ok ? QLatin1Char('y') : QLatin1Char('n');
        }
        QCOMPARE(taken, kept);
        QCOMPARE(backlog.Dropped(), std::uint64_t(kept.count(QLatin1Char('n'))));
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), int(kept.count(QLatin1Char('y'))), kavtest::kEventuallyMs);
        QCOMPARE(backlog.Waiting(), 0);
    }

    // Drops are logged with their count, at most one line a second: what is dropped within the
    // second after a line is told by the next, once the second is over, without waiting for
    // another drop.
    void dropsAreLoggedOnceASecond()
    {
        qint64 now = 0;
        ReceiveBacklog::Limits limits;
        limits.perSource = 1;
        int delivered = 0;
        ReceiveBacklog backlog(QStringLiteral("UDP"), [&delivered](const QByteArray &, std::uint32_t) { ++delivered; },
                               limits, [&now] { return now; });
        kavtest::CommLinkLog log;
        const QString line = QStringLiteral("UDP receive backlog full: %1 datagrams dropped, the last from %2");
        auto offer = [&backlog](int n, std::uint32_t source) {
            for (int i = 0; i < n; ++i)
                backlog.Offer(QByteArray("x"), source);
        };

        offer(3, 0x0A4D0033); // 10.77.0.51: one kept, two dropped
        QTRY_COMPARE_WITH_TIMEOUT(delivered, 1, kavtest::kEventuallyMs);
        QCOMPARE(log.messages(), QStringList{line.arg(2).arg(QStringLiteral("10.77.0.51"))});

        now = 400;
        offer(3, 0x0A4D0033);
        QTRY_COMPARE_WITH_TIMEOUT(delivered, 2, kavtest::kEventuallyMs);
        now = 700;
        offer(2, 0x0A4D0034); // 10.77.0.52
        QTRY_COMPARE_WITH_TIMEOUT(delivered, 3, kavtest::kEventuallyMs);
        QCOMPARE(log.messages().size(), 1);

        now = 1000;
        QTRY_COMPARE_WITH_TIMEOUT(log.messages().size(), 2, kavtest::kEventuallyMs);
        QCOMPARE(log.messages().last(), line.arg(3).arg(QStringLiteral("10.77.0.52")));
        QTest::qWait(100);
        QCOMPARE(log.messages().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestReceiveBacklog)
#include "tst_receivebacklog.moc"
