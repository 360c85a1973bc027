#include <QtTest>

#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QStackedWidget>

#include "deferredstyles.h"

namespace {

// The application's style: counts the polishes of one widget (a style sheet's style polishes
// through it).
class CountingStyle : public QProxyStyle
{
public:
    QPointer<QWidget> watched;
    int polishes = 0;
    void polish(QWidget *widget) override
    {
        if (widget == watched)
            ++polishes;
        QProxyStyle::polish(widget);
    }
    using QProxyStyle::polish;
};

const QString kRed = QStringLiteral("color:#ff0000;");
const QString kBlue = QStringLiteral("color:#0000ff;");

} // namespace

class TestDeferredStyles : public QObject
{
    Q_OBJECT
    CountingStyle *m_style = nullptr;

private slots:
    void initTestCase()
    {
        m_style = new CountingStyle;
        QApplication::setStyle(m_style);
    }

    void heldUntilTheAnchorIsPolished()
    {
        QWidget anchor;
        auto *label = new QLabel(&anchor);
        auto *styles = new DeferredStyles(&anchor);
        styles->Set(label, kBlue);
        styles->Set(label, kRed); // replaces the one held
        QVERIFY(label->styleSheet().isEmpty());
        QVERIFY(!styles->Applied());

        anchor.ensurePolished();
        QVERIFY(styles->Applied());
        QCOMPARE(label->styleSheet(), kRed);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));

        // Once polished, a sheet is given at once.
        styles->Set(label, kBlue);
        QCOMPARE(label->styleSheet(), kBlue);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    // The reason for holding them: a part with a sheet is restyled when its panel is moved
    // into a styled part of the window, polished or not.
    void aMoveRestylesOnlyPartsGivenTheirSheet_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("held") << true;
        QTest::newRow("given at once") << false;
    }

    void aMoveRestylesOnlyPartsGivenTheirSheet()
    {
        QFETCH(bool, held);
        QWidget window;
        auto *styled = new QStackedWidget(&window);
        styled->setStyleSheet(QStringLiteral("QLabel{border:none}"));

        auto *panel = new QWidget(&window);
        auto *label = new QLabel(panel);
        if (held)
            (new DeferredStyles(panel))->Set(label, kRed);
        else
            label->setStyleSheet(kRed);
        m_style->watched = label;
        m_style->polishes = 0;
        panel->setParent(styled);
        QCOMPARE(m_style->polishes > 0, !held);

        styled->addWidget(panel);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(label->styleSheet(), kRed);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
        if (held)
            QCOMPARE(m_style->polishes, 1); // once, in its place
    }

    // A part polished before the sheets (a scroll area's content) takes the rules of the
    // sheets above it once they are given.
    void aPartPolishedEarlyTakesTheSheetsAbove()
    {
        QWidget window;
        auto *styled = new QStackedWidget(&window);
        styled->setStyleSheet(QStringLiteral("QLabel{border:none}"));
        auto *panel = new QWidget(&window);
        auto *holder = new QWidget(panel);
        auto *early = new QLabel(holder);
        early->ensurePolished();
        auto *styles = new DeferredStyles(panel);
        styles->Set(holder, QStringLiteral("QLabel{color:#ff0000;}"));
        styles->Repolish(early);
        styled->addWidget(panel);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(early->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    void aPartGoneBeforeThePolishIsSkipped()
    {
        QWidget anchor;
        QPointer<QLabel> gone = new QLabel(&anchor);
        auto *kept = new QLabel(&anchor);
        auto *styles = new DeferredStyles(&anchor);
        styles->Set(gone, kRed);
        styles->Set(kept, kBlue);
        delete gone.data();
        anchor.ensurePolished();
        QCOMPARE(kept->styleSheet(), kBlue);
    }
};

QTEST_MAIN(TestDeferredStyles)
#include "tst_deferredstyles.moc"
