#ifndef LEDVIEW_H
#define LEDVIEW_H

#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

#include "customview.h"
#include "factories.h"
#include "kavtypes.h"
#include "ledplugininfo.h"
#include "ledprojectsession.h"

class KAV_InputSrcDlg;
class KAV_LayerDlg;
class KAV_PicSetDlg;
class KAV_PresetDlg;
class KAV_SubtitleForm;
class KAV_SysSettingDlg;
class LedTitleBar;
class QSplitter;
class kav_miscDlg;
class pojectform;

// An LED plug-in's page: the title bar with its seven menu buttons above a stack of seven
// pages. It relays every page request to the view model, hands every refresh of the selected
// device to the pages the descriptor's table names, tells the pages which device was
// selected, and switches the plug-in's translation.
//
// Stack: 0 project, 1 picture, 2 the input list and the layer page side by side (LAYER and
// INPUT, the start page), 3 a spare input list that is never shown, 4 presets, 5 captions,
// 6 miscellaneous.
//
// A page is built when it is first shown, not with the view (the start page and the title
// bar when the view itself is first shown): with several device plug-ins each building seven
// pages, the start would be spent on pages nobody opens. Until the bar is built the view
// keeps what it would show (the selected device's title, menus and 3D badge) and gives it
// the bar when it is built. A page built
// late is told the last selection (8, 0) and given the selected device's state by the device
// side before it is shown, so it shows what a page built at start would. What the device
// side asks of the project page lives outside it (LedProjectSession), and the language
// outside the system settings section, so neither needs its page.
class LedView : public CustomView
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 7;
    static constexpr int kStartPage = 2;
    static constexpr int kSparePage = 3;
    static constexpr int kInputListWidth = 220;
    static constexpr int kWideInputList = 9999;

    LedView(const LedPluginInfo &info, unsigned int machineType, unsigned int machineId,
            QWidget *parent);
    ~LedView() override;

    void BuildUI() override;
    bool IsMatch(unsigned int machineType, unsigned int machineId) override;
    void Bind(ViewModel *viewModel) override;
    // 0 English, 1 simplified, 2 traditional Chinese; 3 announces the language shown again
    // without reloading; any other number is taken as English.
    void SetLanguage(int lanType) override;

    const LedPluginInfo &Info() const { return m_info; }
    LedProjectSession &ProjectSession() { return m_session; }
    // The page at a stack index once it is built, else null.
    QWidget *Page(int index) const;
    // The title bar once it is built (when the view is first shown), else null.
    LedTitleBar *MenuBar() const;
    // The language announced last (before any: the one the system settings start with).
    int Language() const { return m_language; }

    // Test seam: told of every refresh the view hands a page (the title bar's are not pages),
    // after the page has it. Unset (the default), nothing is told.
    using DeliveryObserver = std::function<void(const QWidget *page, unsigned int Type,
                                                unsigned int subType, void *Data)>;
    static void SetDeliveryObserver(DeliveryObserver observer);

signals:
    void sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SwitchMenu(int menuId);
    void On_sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void On_SigSelectMachineTitle(QString titleStr);
    void On_SigSelectMachineUI(unsigned int machineId);
    void On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);
    void On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The plug-in's named title bar.
    virtual LedTitleBar *NewTitleBar(QWidget *parent);

private:
    bool Alive() const { return m_pRootWidget && m_built; }
    // Builds the title bar unless it exists, caught up with the selected device.
    void EnsureTitleBar();
    // Builds the page of a stack index unless it exists; true when it exists afterwards.
    bool EnsurePage(int index);
    void BuildSplitter();
    // The input list selects the input the layer last showed again (LAYER), and asks for it.
    void ReselectLayerInput();
    // The layer page's requests, those the descriptor leaves unwired dropped.
    void On_LayerPageRequest(unsigned int Type, unsigned int subType, void *Data);
    // Connections of a page built now: within the view, then to the view model.
    void WirePage(int index);
    void WirePageToViewModel(QObject *page);
    // Brings a page built after the first selection up to date.
    void CatchUp(int index);
    void Deliver(LedTarget target, unsigned int Type, unsigned int subType, void *Data);
    static QVector<LedTarget> TargetsOfPage(int index);

    const LedPluginInfo &m_info;
    LedProjectSession m_session;
    QPointer<ViewModel> m_viewModel;

    QWidget *m_slots[kPageCount] = {};
    QSplitter *m_splitter = nullptr;
    pojectform *m_project = nullptr;
    KAV_PicSetDlg *m_picture = nullptr;
    KAV_InputSrcDlg *m_inputList = nullptr;
    KAV_LayerDlg *m_layer = nullptr;
    KAV_PresetDlg *m_preset = nullptr;
    KAV_SubtitleForm *m_caption = nullptr;
    kav_miscDlg *m_misc = nullptr;
    LedTitleBar *m_menuBar = nullptr;
    // Kept for the title bar until it is built.
    QPointer<QWidget> m_barWindow;
    QString m_titleName;
    bool m_titleNamed = false;
    bool m_badge3DShown = false;

    bool m_built = false;
    int m_language;
    bool m_selected = false;
    unsigned int m_selectedId = 0;
    // While a new page catches up, the refreshes go to its targets only.
    QVector<LedTarget> m_catchingUp;
};

// The view factory of an LED plug-in: a built view for the ids the descriptor lists, null for
// any other pair. A plug-in's named factory makes its named view.
class LedViewFactory : public CreateCustomViewFactory
{
public:
    explicit LedViewFactory(const LedPluginInfo &info) : m_info(info) {}
    CustomView *Create(unsigned int machineType, unsigned int machineId, QWidget *parent) override;

protected:
    virtual LedView *NewView(unsigned int machineType, unsigned int machineId, QWidget *parent) = 0;

private:
    const LedPluginInfo &m_info;
};

#endif // LEDVIEW_H
