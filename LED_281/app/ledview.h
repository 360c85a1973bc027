#ifndef LEDVIEW_H
#define LEDVIEW_H

#include <QPointer>
#include <QString>

#include <functional>

#include "factories.h"
#include "ledplugininfo.h"
#include "ledprojectsession.h"
#include "pageview.h"
#include "saveloadrecall.h"

class KAV_InputSrcDlg;
class KAV_LayerDlg;
class KAV_PicSetDlg;
class KAV_PresetDlg;
class KAV_SubtitleForm;
class LedTitleBar;
class QSplitter;
class kav_miscDlg;
class pojectform;

// An LED plug-in's page: the title bar with its seven menu buttons above a stack of seven
// pages (see PageView), page 1 the picture page. Every refresh of the selected device goes to
// the pages the descriptor's table names, and the pages are told which device was selected.
//
// The title bar too is built when the view is first shown: until then the view keeps what it
// would show (the selected device's title, menus and 3D badge) and gives it the bar when it is
// built. A page built late is told the last selection (8, 0) before it catches up. What the
// device side asks of the project page lives outside it (LedProjectSession), and a SAVE/LOAD
// page built late is told the current project and the preset flags the replay left out.
class LedView : public PageView
{
    Q_OBJECT
public:
    LedView(const LedPluginInfo &info, unsigned int machineType, unsigned int machineId,
            QWidget *parent);
    ~LedView() override;

    void BuildUI() override;
    bool IsMatch(unsigned int machineType, unsigned int machineId) override;

    const LedPluginInfo &Info() const { return m_info; }
    LedProjectSession &ProjectSession() { return m_session; }
    // The title bar once it is built (when the view is first shown), else null.
    LedTitleBar *MenuBar() const;

    // Test seam: told of every refresh the view hands a page (the title bar's are not pages),
    // after the page has it. Unset (the default), nothing is told.
    using DeliveryObserver = std::function<void(const QWidget *page, unsigned int Type,
                                                unsigned int subType, void *Data)>;
    static void SetDeliveryObserver(DeliveryObserver observer);

public slots:
    void On_SigSelectMachineUI(unsigned int machineId);
    void On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data) override;
    void On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The plug-in's named title bar.
    virtual LedTitleBar *NewTitleBar(QWidget *parent);

    QWidget *BuildPage(int index) override;
    void WirePage(int index) override;
    void ArrangeStartPage(bool forLayer) override;
    bool ShowLanguage(int lanType) override;
    bool TellBeforeReplay(int index) override;
    void TellAfterReplay(int index) override;
    void BindMore(ViewModel *viewModel) override;

private:
    // Builds the title bar unless it exists, caught up with the selected device.
    void EnsureTitleBar();
    void BuildSplitter();
    // The input list selects the input the layer last showed again (LAYER), and asks for it.
    void ReselectLayerInput();
    // The layer page's requests, those the descriptor leaves unwired dropped.
    void On_LayerPageRequest(unsigned int Type, unsigned int subType, void *Data);
    void WirePageToViewModel(QObject *page);
    void Deliver(LedTarget target, unsigned int Type, unsigned int subType, void *Data);
    // A refresh handed to the SAVE/LOAD page, for one built later (SaveLoadRecall).
    void NoteForSaveLoad(unsigned int Type, unsigned int subType, const void *Data);
    // The stack index of the page a target is part of; -1 for the title bar.
    static int PageOf(LedTarget target);

    const LedPluginInfo &m_info;
    LedProjectSession m_session;
    SaveLoadRecall m_saveLoad;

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
    bool m_badge3DShown = false;

    bool m_selected = false;
    unsigned int m_selectedId = 0;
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
