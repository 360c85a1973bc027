#include <QtTest>

#include <algorithm>
#include <vector>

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
    // by bytes, the whole backlog's by datagrams and by bytes. A full backlog makes room for a
    // source that holds less than the busiest, by dropping the busiest's newest datagrams, and
    // refuses one that holds as much. What comes out is what was kept, one source after another.
    void sharesAreBounded_data()
    {
        QTest::addColumn<Offers>("offers");
        QTest::addColumn<QString>("kept"); // one letter an offer: y kept, n dropped
        QTest::addColumn<QString>("out");  // source:size delivered, in order
        QTest::newRow("a source's datagrams") << Offers{{1, 1}, {1, 1}, {1, 1}, {2, 1}} << "yyny" << "1:1 2:1 1:1";
        QTest::newRow("a source's bytes") << Offers{{1, 6}, {1, 5}, {1, 4}, {2, 5}} << "ynyy" << "1:6 2:5 1:4";
        QTest::newRow("all datagrams, the busiest gives way")
            << Offers{{1, 1}, {1, 2}, {2, 1}, {3, 1}, {4, 1}} << "yyyyy" << "1:1 2:1 3:1 4:1";
        QTest::newRow("all datagrams, held evenly")
            << Offers{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}} << "yyyyn" << "1:1 2:1 3:1 4:1";
        QTest::newRow("all bytes, the busiest gives way")
            << Offers{{1, 10}, {2, 6}, {2, 3}, {3, 3}} << "yyyy" << "2:6 3:3 2:3";
        QTest::newRow("all bytes, none holds more than the newcomer's source")
            << Offers{{1, 7}, {2, 6}, {3, 7}, {3, 2}} << "yyyn" << "1:7 2:6 3:7";
        QTest::newRow("a large datagram takes the room of several")
            << Offers{{1, 5}, {1, 4}, {2, 5}, {3, 6}, {4, 10}} << "yyyyy" << "1:5 2:5 4:10";
    }

    void sharesAreBounded()
    {
        QFETCH(Offers, offers);
        QFETCH(QString, kept);
        QFETCH(QString, out);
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
        const QStringList expected = out.split(QLatin1Char(' '));
        QCOMPARE(backlog.Dropped(), std::uint64_t(offers.size() - expected.size()));
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), expected.size(), kavtest::kEventuallyMs);
        QCOMPARE(got, expected);
        QCOMPARE(backlog.Waiting(), 0);
    }

    // Many peers flood past the whole backlog, by datagrams or by bytes, in a hostile order,
    // while a processor answers now and then between them, before the main thread takes
    // anything in: every answer comes out, in order; every peer keeps a share; the backlog
    // holds no more than its limits.
    void aQuietSourceFindsRoomInAFloodOfMany_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("byBytes"); // the bytes fill before the count
        QTest::newRow("small datagrams fill the count") << 40 << false;
        QTest::newRow("large datagrams fill the bytes") << 1400 << true;
    }

    void aQuietSourceFindsRoomInAFloodOfMany()
    {
        QFETCH(int, size);
        QFETCH(bool, byBytes);
        constexpr int kPeers = 100;
        constexpr int kEach = 300;
        constexpr int kAnswers = 12;
        constexpr std::uint32_t kQuiet = 0x0A4D0032;  // 10.77.0.50
        constexpr std::uint32_t kFirstPeer = 0x0A4D0064; // 10.77.0.100 and on
        const ReceiveBacklog::Limits limits;

        QList<QByteArray> answers;
        QHash<std::uint32_t, int> perPeer;
        qint64 bytesOut = 0;
        ReceiveBacklog backlog(QStringLiteral("UDP"), [&](const QByteArray &d, std::uint32_t source) {
            bytesOut += d.size();
            if (source == kQuiet)
                answers << d;
            else
                ++perPeer[source];
        });
        // Each peer's datagrams in a shuffled order of peers; an answer, as large as theirs,
        // after every 2,500.
        std::vector<std::uint32_t> order;
        for (int p = 0; p < kPeers; ++p)
            order.insert(order.end(), kEach, kFirstPeer + std::uint32_t(p));
        QRandomGenerator random(7);
        std::shuffle(order.begin(), order.end(), random);
        QList<QByteArray> sent;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i % 2500 == 1000 && sent.size() < kAnswers) {
                sent << QByteArray::number(sent.size()).prepend("answer ").leftJustified(size, ' ');
                QVERIFY(backlog.Offer(sent.last(), kQuiet));
            }
            backlog.Offer(QByteArray(size, 'f'), order[i]);
            QVERIFY(backlog.Waiting() <= limits.total);
        }
        QCOMPARE(sent.size(), kAnswers);
        QVERIFY(backlog.Dropped() > 0);

        const int waiting = backlog.Waiting();
        QVERIFY2(byBytes ? waiting < limits.total : waiting == limits.total, qPrintable(QString::number(waiting)));
        QTRY_COMPARE_WITH_TIMEOUT(backlog.Waiting(), 0, kavtest::kEventuallyMs);
        QCOMPARE(answers, sent);
        QCOMPARE(perPeer.size(), kPeers);
        QCOMPARE(std::uint64_t(waiting) + backlog.Dropped(), std::uint64_t(order.size()) + kAnswers);
        QVERIFY2(bytesOut <= limits.totalBytes, qPrintable(QString::number(bytesOut)));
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
