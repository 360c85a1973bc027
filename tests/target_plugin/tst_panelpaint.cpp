#include <QtTest>

#include <QHBoxLayout>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>

#include "destinationform.h"
#include "machinepagedlg.h"
#include "shadowwindow.h"
#include "eventually.h"

// What the operator sees of the panel, read back from the window's own backing store (what
// the screen shows), not from a fresh render of one widget.
namespace {

const QColor kPanelColour(22, 24, 27);
const QColor kGrooveGrey(60, 63, 68);
const QColor kChunkBlue(1, 153, 231);

bool looksLike(const QColor &a, const QColor &b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QImage shownImage(QWidget *window)
{
    return window->screen()->grabWindow(window->winId()).toImage();
}

// The console's left panel in the console's framed window, as the host shows it.
struct Console {
    ShadowWindow window;
    DestinationForm *panel = nullptr;

    Console()
    {
        panel = new DestinationForm;
        panel->setFixedWidth(220);
        panel->SetAddressSource(
            [] { return QList<QHostAddress>{QHostAddress(QStringLiteral("10.77.0.1"))}; });
        auto *layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel);
        layout->addStretch(1);
        window.SetContentLayout(layout);
        window.resize(800, 600);
    }
};

} // namespace

class TestPanelPaint : public QObject
{
    Q_OBJECT
private slots:
    // The list header lies between the refresh button and the device list. A search repaints
    // both in one pass (the list is emptied, the button loses its hover to the progress dialog);
    // the header between them must keep the panel's colour and its title.
    void listHeaderKeepsItsLookWhileSearching()
    {
        Console console;
        console.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&console.window));
        QPushButton *refresh = console.panel->RefreshButton();
        QWidget *header = refresh->parentWidget();
        auto *title = header->findChild<QWidget *>(QStringLiteral("EQUIPMENTLIST"));
        QVERIFY(title);

        const QPoint gap =
            header->mapTo(&console.window, QPoint(refresh->x() - 20, refresh->geometry().center().y()));
        const QRect titleRect(title->mapTo(&console.window, QPoint(0, 0)), title->size());
        auto titleInk = [&](const QImage &img) {
            int ink = 0; // pixels of the white title text
            for (int y = titleRect.top(); y <= titleRect.bottom(); ++y) {
                for (int x = titleRect.left(); x <= titleRect.right(); ++x)
                    ink += QColor(img.pixel(x, y)).lightness() > 200;
            }
            return ink;
        };
        QTRY_COMPARE_WITH_TIMEOUT(QColor(shownImage(&console.window).pixel(gap)), kPanelColour, kavtest::kEventuallyMs);
        const int inkBefore = titleInk(shownImage(&console.window));
        QVERIFY(inkBefore > 20);

        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(console.panel->Searching());
        refresh->update();
        console.panel->MachineList()->update();
        QTest::qWait(50);

        const QImage during = shownImage(&console.window);
        QCOMPARE(QColor(during.pixel(gap)), kPanelColour);
        QCOMPARE(QColor(during.pixel(header->mapTo(&console.window, QPoint(4, header->height() - 4)))),
                 kPanelColour);
        QCOMPARE(titleInk(during), inkBefore);
    }

    void progressBarShowsGrooveAndChunk_data()
    {
        QTest::addColumn<bool>("inquiry");
        QTest::newRow("search progress") << false;
        QTest::newRow("inquiry progress") << true;
    }

    void progressBarShowsGrooveAndChunk()
    {
        QFETCH(bool, inquiry);
        DestinationForm panel;
        QProgressDialog *dialog = inquiry ? panel.MachineList()->InquiryProgress() : panel.SearchProgress();
        dialog->setValue(0);
        dialog->show();
        dialog->setValue(40);
        auto *bar = dialog->findChild<QProgressBar *>();
        QVERIFY(bar);
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), kavtest::kEventuallyMs);
        QCOMPARE(bar->height(), 12);

        const QImage img = bar->grab().toImage();
        const int mid = img.height() / 2;
        // Left of the percentage text the blue chunk, right of it the grey groove.
        QVERIFY2(looksLike(QColor(img.pixel(img.width() / 5, mid)), kChunkBlue),
                 qPrintable(QColor(img.pixel(img.width() / 5, mid)).name()));
        QVERIFY2(looksLike(QColor(img.pixel(img.width() * 4 / 5, mid)), kGrooveGrey),
                 qPrintable(QColor(img.pixel(img.width() * 4 / 5, mid)).name()));
        dialog->reset();
    }
};

QTEST_MAIN(TestPanelPaint)
#include "tst_panelpaint.moc"
