// A processor falls silent in the middle of a caption and comes back: the console program
// (KavConsole::Run) with TargetPlugin and the model's plug-in in one network namespace, the
// fake processor as that model in another (netns2.sh, with a control file), at the console's
// real periods. The model is the program's one argument.
//
// The processor answers slowly enough that "初始化字幕" takes seconds. Some blocks in, it falls
// silent at a block: the console sends that block again three times and gives it up, and the
// SUBTITLE page says "The processor did not confirm the caption." after the last time; the
// progress closes and nothing more of that caption is sent. The processor answers
// again, and the next "初始化字幕" reaches it whole, block by block in order, its progress closing
// without a message (the R9555 then takes the caption's settings).

#include <QAbstractButton>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "mainwindow.h"
#include "processorlog.h"
#include "shownmodels.h"

namespace {

constexpr int kSubtitleMenu = 5;
using namespace kavtest::words;
// "初始化字幕": 1920 x 128 pixels, 30 blocks of 1024 bytes.
constexpr int kInitBlocks = 30;
// The processor falls silent at the first block after it has taken this many.
constexpr int kBlocksBeforeSilence = 6;
// How long each of its answers takes until then.
constexpr int kAnswerDelayMs = 150;
// The console gives a frame up after its first send and three resends, 3 s apart; the message
// comes once it has, after the last resend.
constexpr int kGiveUpMs = 4 * 3000;
const QString kNotConfirmed = QStringLiteral("The processor did not confirm the caption.");

// What a caption is for one model.
struct CaptionRow : kavtest::ShownModel {
    const char *library;        // the library of the plug-in that serves it
    const char *firstLibrary;   // the plug-in whose page shows first
    int blockCommand;           // a caption block
    int settingsCommand;        // what follows the last block's answer; 0: nothing
};

const CaptionRow kModels[] = {
    {kavtest::shown("r9555"), KAV_R9555_PLUGIN, KAV_LED256_PLUGIN, 0x403, 0x813},
    {kavtest::shown("led281"), KAV_LED281_PLUGIN, KAV_LED256_PLUGIN, 0x1E, 0},
};

const CaptionRow *modelRow(const QByteArray &model)
{
    return kavtest::rowOfModel(kModels, model);
}

using kavtest::LoggedFrame;
using kavtest::monotonicUs;

// Where a block goes in the caption, the same for every copy of it: the R9555's bit position,
// the LED's block and chunk.
int placeOf(const LoggedFrame &f, int blockCommand)
{
    const QByteArray p = f.bytes.mid(14, 12);
    if (blockCommand == 0x403)
        return int((quint8(p[5]) | quint8(p[6]) << 8 | quint8(p[7]) << 16 | quint32(quint8(p[8])) << 24) / 8 / 1024);
    return quint8(p[2]) * 4 + quint8(p[3]);
}

class Driver : public kavtest::E2eChecks
{
public:
    explicit Driver(MainWindow &window)
        : kavtest::E2eChecks(true), m_window(window), m_row(*modelRow(qgetenv(kavtest::kModelVariable)))
    {
    }

    void run();

private:
    bool showSubtitle();
    QProgressDialog *progress() const
    {
        return m_page ? m_page->findChild<QProgressDialog *>(QStringLiteral("SubtitleProgressDlg")) : nullptr;
    }
    // The blocks the processor received from `sinceUs` on, each copy.
    QVector<LoggedFrame> blocksSince(qint64 sinceUs) const
    {
        QVector<LoggedFrame> out;
        for (const LoggedFrame &f : kavtest::processorFrames(true, m_row.blockCommand)) {
            if (f.us >= sinceUs)
                out << f;
        }
        return out;
    }
    // The places of those blocks, each block once (a copy sent again right after itself is
    // the same block).
    QVector<int> placesSince(qint64 sinceUs) const
    {
        QVector<int> out;
        for (const LoggedFrame &f : kavtest::withoutResends(blocksSince(sinceUs)))
            out << placeOf(f, m_row.blockCommand);
        return out;
    }
    bool initCaption();
    void silentMidCaption();
    void wholeCaptionAfterwards();

    MainWindow &m_window;
    const CaptionRow &m_row;
    ConsoleInterface *m_plugin = nullptr;
    QWidget *m_page = nullptr;
};

void Driver::run()
{
    std::fprintf(stderr, "model %s\n", m_row.model);
    if (!showSubtitle())
        return;
    silentMidCaption();
    wholeCaptionAfterwards();
}

// Refresh, the processor listed, selected and inquired, its plug-in's page in front, then the
// SUBTITLE page with an output to show the caption on.
bool Driver::showSubtitle()
{
    m_plugin = kavtest::pluginNamed(QLatin1String(m_row.plugin));
    QWidget *bar = showsDevicePage(m_window, m_plugin, kavtest::pluginNamed(QLatin1String(m_row.first)),
                                   QLatin1String(m_row.row), m_row.titleBar, QLatin1String(m_row.title),
                                   QLatin1String(m_row.plugin));
    if (!bar)
        return false;
    check(waitFor([] { return kavtest::logged(QStringLiteral("inquiry ended")); }), QStringLiteral("the inquiry ended"));
    auto *menu = bar->findChild<QAbstractButton *>(QString::number(kSubtitleMenu));
    check(menu && waitFor([menu] { return menu->isEnabled(); }), QStringLiteral("the SUBTITLE menu is there and usable"));
    if (!menu)
        return false;
    menu->click();
    m_page = kavtest::childInheriting(m_plugin->GetWidget(), "KAV_SubtitleForm");
    check(m_page && m_page->isVisibleTo(m_plugin->GetWidget()), QStringLiteral("the SUBTITLE page shows"));
    if (!m_page)
        return false;
    // The R9555 shows a caption only on the outputs chosen for it.
    if (QWidget *outputs = m_page->findChild<QWidget *>(QStringLiteral("outputButtons"))) {
        const auto buttons = outputs->findChildren<QAbstractButton *>();
        if (std::none_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton *b) { return b->isChecked(); }))
            outputs->findChild<QAbstractButton *>(QStringLiteral("0"))->click();
    }
    return true;
}

bool Driver::initCaption()
{
    auto *init = m_page->findChild<QPushButton *>(QStringLiteral("pushButton_3"));
    check(init != nullptr, QStringLiteral("the page has \"初始化字幕\""));
    if (!init)
        return false;
    init->click();
    return true;
}

void Driver::silentMidCaption()
{
    check(tellProcessor("delay " + QByteArray::number(kAnswerDelayMs)),
          QStringLiteral("the processor answers after %1 ms").arg(kAnswerDelayMs));
    const qint64 startUs = monotonicUs();
    if (!initCaption())
        return;
    const bool underWay = waitFor([this, startUs] { return placesSince(startUs).size() >= kBlocksBeforeSilence; });
    check(underWay, QStringLiteral("the caption is under way: %1 blocks reached the processor").arg(placesSince(startUs).size()));
    check(progress() && progress()->isVisible(), QStringLiteral("the progress shows"));
    const int shownBefore = progress() ? progress()->value() : -1;
    expectBox(kNotConfirmed);
    // Silent from a block on, so that a block is what it leaves unanswered, whatever else is in
    // flight when it is told: a heart-beat between two blocks would be the one resent instead.
    check(tellProcessor("silent-from " + QByteArray::number(m_row.blockCommand)),
          QStringLiteral("the processor falls silent at the next block"));
    const int placesBefore = placesSince(startUs).size();
    check(shownBefore > 0 && shownBefore < 100,
          QStringLiteral("the bar followed the blocks answered: %1 of 100").arg(shownBefore));

    const bool said = waitFor([this] { return expectedBoxesCame(); }, kGiveUpMs + kavtest::kEventuallyMs);
    const qint64 saidUs = monotonicUs();
    check(said, QStringLiteral("the page said \"%1\"").arg(kNotConfirmed));
    check(progress() && !progress()->isVisible(), QStringLiteral("the progress closed"));
    // The block the processor did not answer was the last one sent: nothing of the caption
    // followed it. The console sent it again three times before it gave it up, and the page
    // said so after the last time.
    const QVector<LoggedFrame> blocks = blocksSince(startUs);
    const QVector<int> places = placesSince(startUs);
    check(places.size() <= placesBefore + 1,
          QStringLiteral("no block followed the one the processor did not answer (%1 blocks sent, %2 before the silence)")
              .arg(places.size()).arg(placesBefore));
    if (blocks.isEmpty())
        return;
    const auto copies = std::count_if(blocks.cbegin(), blocks.cend(),
                                      [&blocks](const LoggedFrame &f) { return f.bytes == blocks.last().bytes; });
    const auto first = std::find_if(blocks.cbegin(), blocks.cend(),
                                    [&blocks](const LoggedFrame &f) { return f.bytes == blocks.last().bytes; });
    check(copies == 4, QStringLiteral("the console sent the unanswered block %1 times").arg(copies));
    check(saidUs > blocks.last().us,
          QStringLiteral("the message came after the block's last copy, %1 ms after its first (the console gives a "
                         "block up after %2 ms)")
              .arg((saidUs - first->us) / 1000).arg(kGiveUpMs));
}

void Driver::wholeCaptionAfterwards()
{
    check(tellProcessor("silent 0") && tellProcessor("delay 0"), QStringLiteral("the processor answers again, at once"));
    // The console may have said so before it gave the block up (its row went off line first);
    // giving it up drops what waits behind it for the processor. It is done with the block once
    // a heart-beat has gone since, as one leaves only after the frame in flight: the next
    // caption starts after that.
    const qint64 answersUs = monotonicUs();
    check(waitFor([answersUs] { return kavtest::acknowledged(kHeartBeat, answersUs); }),
          QStringLiteral("a heart-beat reached the processor and was answered"));
    const qint64 startUs = monotonicUs();
    if (!initCaption())
        return;
    check(waitFor([this] { return progress() && !progress()->isVisible(); }, 60000),
          QStringLiteral("the progress of the next caption closed"));
    QVector<int> expected;
    for (int k = 0; k < kInitBlocks; ++k)
        expected << k;
    const QVector<int> places = placesSince(startUs);
    check(places == expected, QStringLiteral("the processor took the next caption whole, in order: %1 blocks")
                                  .arg(places.size()));
    if (m_row.settingsCommand) {
        const QVector<LoggedFrame> blocks = blocksSince(startUs);
        const qint64 lastBlockUs = blocks.isEmpty() ? startUs : blocks.last().us;
        check(waitFor([this, lastBlockUs] {
                  for (const LoggedFrame &f : kavtest::processorFrames(true, m_row.settingsCommand)) {
                      if (f.us > lastBlockUs)
                          return true;
                  }
                  return false;
              }),
              QStringLiteral("the caption's settings followed its last block"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    const CaptionRow *row = kavtest::modelFromArguments(argc, argv, modelRow, "e2e_caption_silence");
    if (!row)
        return 2;
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_caption_silence"),
                                         {KAV_TARGET_PLUGIN, row->library, row->firstLibrary},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         QByteArray("lanType=0\nplugSet=") + row->first + '\n', "caption silence");
}
