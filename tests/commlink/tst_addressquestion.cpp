/*
 * Drives AddressQuestion through one question per data row and checks what Resolve concludes. Each
 * row's known entries become AddressHearings. Its heard steps replay in order: claims made before
 * the broadcast, then Went, then answers, late claims, verifications and dropped words. After that
 * the test checks Due on either side of the deadline and compares a text rendering of the
 * Resolution with the row. A second test checks that EndSoon makes an open question due early
 * while WentMs keeps the broadcast time.
 */
#include <QtTest>

#include "addressquestion.h"

// One question about one address, resolved: who is there afterwards, given who was known there
// and what the question heard. Each row: who was known (MAC:questions missed in a row), what the
// question heard, and what it found.
//
// Known:   "1 2:1"   MAC 1 (missed none), MAC 2 (missed one)
// Heard:   "ans 1"   an answer of MAC 1 from the address
//          "claim 3" MAC 3's announcement before the broadcast went, "late 4" after it
//          "verify 2" MAC 2, known here, was heard elsewhere
//          "elsewhere 5" MAC 5 answered a question at another address meanwhile
// Found:   "there 1:0 2:2 | gone 3 | unanswered 4 | carried 5 | again"
namespace {

using Mac = AddressQuestion::Mac;

// All test MACs share their first five bytes, so only the last byte tells them apart. Rows name
// MACs by that byte, and found prints it back the same way.
Mac macOf(int n)
{
    return Mac{0x00, 0x11, 0x22, 0x33, 0x44, BYTE(n)};
}

// Renders a Resolution in the rows' notation. "there" always comes first, even when empty, which
// gives "there " followed by the separator, as in the all-gone row. Gone, unanswered and carried
// appear only when non-empty, in that order, and "again" comes last when askAgain is set.
QString found(const AddressQuestion::Resolution &r)
{
    QStringList parts;
    QStringList there;
    for (const AddressHearing &h : r.there)
        there << QStringLiteral("%1:%2").arg(h.mac[5]).arg(h.missed);
    parts << QStringLiteral("there ") + there.join(' ');
    const auto list = [&parts](const char *name, const AddressQuestion::Macs &macs) {
        if (macs.isEmpty())
            return;
        QStringList s;
        for (const Mac &m : macs)
            s << QString::number(m[5]);
        parts << QLatin1String(name) + QLatin1Char(' ') + s.join(' ');
    };
    list("gone", r.gone);
    list("unanswered", r.unanswered);
    list("carried", r.carried);
    if (r.askAgain)
        parts << QStringLiteral("again");
    return parts.join(QStringLiteral(" | "));
}

} // namespace

class TestAddressQuestion : public QObject
{
    Q_OBJECT
private slots:
    void resolve_data()
    {
        QTest::addColumn<QString>("known");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QString>("found");

        QTest::newRow("who answers is there, its misses forgotten")
            << "1:2" << QStringList{"ans 1"} << "there 1:0";
        QTest::newRow("a newcomer that answers is there too")
            << "1" << QStringList{"ans 1", "ans 2"} << "there 1:0 2:0";
        QTest::newRow("one known that misses a question stays, and is asked again")
            << "1 2" << QStringList{"ans 1"} << "there 1:0 2:1 | again";
        // MAC 2 already missed two. This miss is its third in a row, which with the 3 given to
        // Resolve removes it instead of keeping it at 3.
        QTest::newRow("three questions missed in a row: gone")
            << "1 2:2" << QStringList{"ans 1"} << "there 1:0 | gone 2";
        QTest::newRow("heard elsewhere and silent here: gone at once")
            << "1 2" << QStringList{"ans 1", "verify 2"} << "there 1:0 | gone 2";
        QTest::newRow("answering a question elsewhere and silent here: gone at once")
            << "1 2" << QStringList{"ans 1", "elsewhere 2"} << "there 1:0 | gone 2";
        QTest::newRow("heard elsewhere and answering here: there")
            << "1" << QStringList{"ans 1", "verify 1"} << "there 1:0";
        QTest::newRow("a claim nobody answered for ends: asked once")
            << "1" << QStringList{"claim 2", "ans 1"} << "there 1:0 | unanswered 2";
        QTest::newRow("a claim announced again after the broadcast is not asked again")
            << "1" << QStringList{"claim 2", "late 2", "ans 1"} << "there 1:0 | unanswered 2";
        QTest::newRow("a claim first made after the broadcast is asked by the next question")
            << "1" << QStringList{"late 3", "ans 1"} << "there 1:0 | carried 3";
        QTest::newRow("a claim that answers is there")
            << "1" << QStringList{"claim 2", "ans 1", "ans 2"} << "there 1:0 2:0";
        QTest::newRow("a word nobody contradicts stands")
            << "" << QStringList{"claim 2", "late 3"} << "there 2:0 3:0";
        QTest::newRow("nothing answers: the one known there missed one, the word does not stand")
            << "1" << QStringList{"claim 2"} << "there 1:1 | unanswered 2 | again";
        // The double space is the empty "there" list followed by the separator.
        QTest::newRow("nothing answers and the one known missed its third: nobody is there")
            << "1:2" << QStringList{"claim 2"} << "there  | gone 1 | unanswered 2";
        QTest::newRow("one gone from there for its silence keeps its late word: asked again")
            << "1 2" << QStringList{"ans 2", "verify 1", "late 1"}
            << "there 2:0 | gone 1 | carried 1";
        QTest::newRow("a newer word elsewhere drops what it answered here")
            << "1" << QStringList{"ans 1", "ans 2", "dropword 2"} << "there 1:0";
    }

    void resolve()
    {
        QFETCH(QString, known);
        QFETCH(QStringList, heard);
        QFETCH(QString, found);
        AddressHearings k;
        // An entry without ":missed" has an empty second section, whose toInt is 0. So "1" means
        // MAC 1 missed none.
        for (const QString &e : known.split(' ', Qt::SkipEmptyParts)) {
            AddressHearing h;
            h.mac = macOf(e.section(':', 0, 0).toInt());
            h.missed = e.section(':', 1, 1).toInt();
            k.append(h);
        }
        AddressQuestion q;
        q.Want();
        bool went = false;
        QVarLengthArray<Mac, 2> elsewhere;
        std::uint64_t seq = 0;
        // A "claim" before any other step is an announcement heard before the broadcast. The first
        // step of any other kind makes the broadcast go at 1000 ms, with 3000 ms to wait.
        for (const QString &step : heard) {
            const QString what = step.section(' ', 0, 0);
            const Mac mac = macOf(step.section(' ', 1, 1).toInt());
            if (what == QLatin1String("claim")) {
                q.Claim(mac, false);
                continue;
            }
            if (!went) {
                q.Went(1000, 3000);
                went = true;
            }
            // Each answer carries time 1500, inside the window, and a sequence number one higher
            // than the last. Resolve receives the same counter.
            if (what == QLatin1String("ans"))
                q.Answer(mac, 1500, ++seq);
            else if (what == QLatin1String("late"))
                q.Claim(mac, true);
            else if (what == QLatin1String("verify"))
                q.Verify(mac);
            else if (what == QLatin1String("elsewhere"))
                elsewhere.append(mac);
            else if (what == QLatin1String("dropword"))
                q.DropWord(mac);
        }
        // Rows of claims alone still need their broadcast to have gone before the question can be
        // due.
        if (!went)
            q.Went(1000, 3000);
        // Went(1000, 3000) puts the deadline at 1000 + 3000 = 4000, so the question is due from
        // 4000 ms and not a millisecond earlier.
        QVERIFY(!q.Due(3999));
        QVERIFY(q.Due(4000));
        // The lambda tells Resolve whether a MAC answered a question at another address. It is fed
        // by the row's "elsewhere" steps.
        const auto r = q.Resolve(
            k,
            [&elsewhere](const Mac &m) {
                return std::find(elsewhere.begin(), elsewhere.end(), m) != elsewhere.end();
            },
            3, 4000, &seq);
        QCOMPARE(::found(r), found);
        // Resolving ends the question, whatever it found.
        QVERIFY(!q.Asking());
    }

    // The dispute known before the question's time is up ends it at once, and the next round
    // still counts from when its broadcast went.
    void endsSoonKeepingItsRound()
    {
        AddressQuestion q;
        QVERIFY(!q.Asking());
        // Want(2000) holds the question back until 2000 ms: it is pending, but not ready at 1999.
        q.Want(2000);
        QVERIFY(q.Pending() && !q.Ready(1999) && q.Ready(2000));
        q.Went(2000, 3000);
        // Went at 2000 with 3000 to wait would make it due only at 5000, so at 2500 it is open and
        // not yet due.
        QVERIFY(q.Open() && !q.Due(2500));
        q.EndSoon(2500);
        QVERIFY(q.Due(2500));
        QCOMPARE(q.WentMs(), std::int64_t(2000));
    }
};

QTEST_GUILESS_MAIN(TestAddressQuestion)
#include "tst_addressquestion.moc"
