#ifndef PAGEVIEW_H
#define PAGEVIEW_H

#include <QObject>
#include <QPointer>
#include <QString>

#include "customview.h"
#include "kavtypes.h"

class QEvent;
class QLoggingCategory;
class QWidget;
class TitleBar;
class TranslatorHolder;
class ViewModel;

// A device plug-in's view of seven pages in a stack under its title bar, the menu switching
// between them: 0 project, 1 output or picture, 2 the input list and the layer page side by
// side (LAYER and INPUT, the start page), 3 a spare input list that is never shown, 4 presets,
// 5 captions, 6 miscellaneous. It relays the pages' requests to the view model, hands the
// selected device's refreshes to the pages that show them and switches the plug-in's
// translation.
//
// A page is built when it is first shown, not with the view (the start page when the view
// itself is first shown): with several device plug-ins each building seven pages, the start
// would be spent on pages nobody opens. The spare list is never built; its place in the stack
// stays empty. A page built late catches up before it is shown: the view model replays to it
// alone what the selected device last told the pages, so it shows what a page built at start
// would. What the device side asks of the project page and the language live outside the
// pages, so neither needs its page built. When the selected device side has told the pages
// nothing of its presets, a SAVE/LOAD page is told after the replay the preset flags the pages
// were told last and the current project (SaveLoadRecall).
//
// A family's view builds, places, wires and feeds its own pages through the hooks below.
class PageView : public CustomView
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 7;
    static constexpr int kStartPage = 2;
    static constexpr int kSparePage = 3;
    static constexpr int kInputListWidth = 220;
    static constexpr int kWideInputList = 9999;

    ~PageView() override;

    void Bind(ViewModel *viewModel) override;
    // 0 English, 1 simplified, 2 traditional Chinese; 3 announces the language shown again
    // without reloading; any other number is taken as English.
    void SetLanguage(int lanType) override;

    // The page at a stack index once it is built, else null (the splitter for the start page).
    QWidget *Page(int index) const;
    // The language announced last (before any: the one the system settings start with).
    int Language() const { return m_language; }

signals:
    void sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    // LAYER and INPUT show the start page arranged for them; any other menu its page. A number
    // without a page shows nothing new.
    void On_SwitchMenu(int menuId);
    void On_sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void On_SigSelectMachineTitle(QString titleStr);
    virtual void On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data) = 0;
    // A device side's notice to the operator (ProcessorNotice) of the processor with that MAC
    // text, selected or not: its text naming the processor as the device list does when the box
    // opens, in a message box over whatever page is in front once the call that told it has
    // returned and the operator's hands are free, one box for a burst.
    void TellNotice(unsigned int notice, QString processor);

protected:
    // How a page built late joins the stack. Either way the stack holds a place at every index
    // from the start.
    enum class Placing {
        // The page takes its place's index and the place goes.
        ReplacesPlace,
        // The page is laid out inside its place, which stays.
        InsidePlace,
    };
    using LogCategory = const QLoggingCategory &(*)();

    // `languageLog`, when given, is written to the log with the number of every language
    // announced.
    PageView(unsigned int machineType, unsigned int machineId, QWidget *parent, Placing placing,
             TranslatorHolder &translation, int startLanguage, LogCategory log,
             const char *languageLog = nullptr);

    // The first step of BuildUI: the places of the pages, the start page in front, built when
    // it is first shown. False when there is no root widget or it was done before.
    bool BuildStack();
    // Makes `bar` the title bar (see PlaceTitleBar), connected to the view model when bound
    // and named as the selected device when one was named before.
    void PlaceMenuBar(TitleBar *bar, const QString &icon, const QString &title);
    // Built and not yet deleted with the root widget: the pages exist as far as they are built.
    bool Alive() const;
    // The place a page of the index is built into (InsidePlace), while it exists.
    QWidget *Place(int index) const;
    // Builds the page of a stack index unless it exists, places, wires and catches it up;
    // true when it exists afterwards.
    bool EnsurePage(int index);
    // Whether a refresh for the page at `index` is to reach it now: always, but only the page
    // that catches up while one does.
    bool Receives(int index) const { return m_catchingUp < 0 || m_catchingUp == index; }
    bool CatchingUp() const { return m_catchingUp >= 0; }
    // The input list at its width for LAYER (beside the layer page, shown) or INPUT (wide,
    // the layer page hidden).
    static void ArrangeSplit(QWidget *inputList, QWidget *layerPage, bool forLayer);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // A new page of an index that has one (never the spare), null when it cannot be made.
    virtual QWidget *BuildPage(int index) = 0;
    // Connections of the page of an index built now.
    virtual void WirePage(int index) = 0;
    // The start page arranged for LAYER or for INPUT, before it is shown.
    virtual void ArrangeStartPage(bool forLayer) = 0;
    // Shows `lanType` (0 to 3) in the system settings section; false when it is not built.
    virtual bool ShowLanguage(int lanType) = 0;
    // What a page built now is told before the replay; false when no replay is due yet.
    virtual bool TellBeforeReplay(int index);
    // What a page built now is told after the replay, of what outlives the device side that
    // told it (SaveLoadRecall); handed out as it comes, not as a replay.
    virtual void TellAfterReplay(int index);
    // Connections to a view model bound now, after the view's own.
    virtual void BindMore(ViewModel *viewModel);

    QPointer<ViewModel> m_viewModel;

private:
    // A processor as a notice names it: its row's name (empty while its record is not listed)
    // and where it is.
    struct Named {
        QString name;
        QString where;
    };
    static QString NoticeSentence(unsigned int notice);
    Named NameOf(const QString &processor) const;
    static QString NoticeText(unsigned int notice, const Named &named);
    void PutInPlace(int index, QWidget *page);
    void CatchUp(int index);

    const Placing m_placing;
    TranslatorHolder &m_translation;
    const LogCategory m_log;
    const char *const m_languageLog;
    bool m_built = false;
    int m_language;
    QWidget *m_pages[kPageCount] = {};
    QWidget *m_places[kPageCount] = {};
    // Told its first showing: the stack (the start page replaces its place) or the start
    // page's place.
    QObject *m_startWatch = nullptr;
    QString m_titleName;
    bool m_titleNamed = false;
    // While a page built late catches up, its index; else -1.
    int m_catchingUp = -1;
};

#endif // PAGEVIEW_H
