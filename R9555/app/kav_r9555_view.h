#ifndef KAV_R9555_VIEW_H
#define KAV_R9555_VIEW_H

#include <QPointer>
#include <QString>
#include <QVector>

#include "customview.h"
#include "factories.h"
#include "kavtypes.h"
#include "pages/r9555projectsession.h"

class KAV_InputSrcDlg;
class KAV_LayerDlg;
class KAV_OutputForm;
class KAV_PresetDlg;
class KAV_R9555TitleBar;
class KAV_SubtitleForm;
class kav_miscDlg;
class pojectform;
class QSplitter;
class QTranslator;

// The R9555 page: the title bar with its seven menu buttons above a stack of seven pages.
// It relays every page request to the view model, routes every device refresh to the pages
// that show that kind of data, and switches the plug-in's translation.
//
// Stack: 0 project, 1 output, 2 input list and layer canvas side by side (LAYER and INPUT,
// the start page), 3 a spare input list that is never shown, 4 presets, 5 captions,
// 6 miscellaneous.
//
// A page is built when it is first shown, not with the view (the start page when the view
// itself is first shown): the start would otherwise be spent on pages nobody opens (the spare list, never shown, is never built; its place in the
// stack stays empty). A page built late is given the selected processor's state by the device
// side before it is shown, so it shows what a page built at start would. What the device side
// asks of the project page lives outside it (R9555ProjectSession), and the language outside
// the system settings section, so neither needs its page. A message or a progress report is
// no state the device side can give again: the page that shows it is built for it.
class KAV_R9555_View : public CustomView
{
    Q_OBJECT
public:
    static constexpr unsigned int kMachineType = 2;
    static constexpr unsigned int kMachineId = 15;
    static constexpr int kInputListWidth = 220;
    static constexpr int kPageCount = 7;
    static constexpr int kStartPage = 2;
    static constexpr int kSparePage = 3;

    KAV_R9555_View(unsigned int machineType, unsigned int machineId, QWidget *parent);

    void BuildUI() override;
    bool IsMatch(unsigned int machineType, unsigned int machineId) override;
    void Bind(ViewModel *viewModel) override;
    // 0 English, 1 simplified, 2 traditional Chinese; 3 announces the current language again
    // without reloading. Any other number is taken as English.
    void SetLanguage(int lanType) override;

    // The page at a stack index once it is built, else null (the splitter for 2).
    QWidget *Page(int index) const;
    R9555ProjectSession &ProjectSession() { return m_projectSession; }
    // The language announced last (before any: the one the system settings start with).
    int Language() const { return m_language; }

    // The plug-in's translation file for a language (0 to 2) under the program folder.
    static QString LanguageFile(int language);
    // The plug-in's own translator while one is installed, else null.
    static const QTranslator *InstalledTranslator();
    // Removes and deletes the plug-in's translator; for the plug-in's end and for tests.
    static void ReleaseTranslator();

signals:
    void sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SwitchMenu(int menuId);
    void On_sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void On_SigSelectMachineTitle(QString titleStr);
    void On_SigSelectMachineUI(unsigned int machineId);
    void On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The receivers of the device's refreshes.
    enum class Target { Project, Output, InputList, Layer, Preset, Subtitle, Misc };

    // The pages are children of the root widget: valid while it exists.
    bool Alive() const { return m_pRootWidget && m_menuBar; }
    // Builds the page of a stack index unless it exists; true when it exists afterwards.
    bool EnsurePage(int index);
    void BuildSplitter();
    // Connections of a page built now.
    void WirePage(int index);
    // Brings a page built after the processor reported its state up to date.
    void CatchUp(int index);
    void Deliver(Target target, unsigned int Type, unsigned int subType, void *Data);
    static QVector<Target> TargetsOf(unsigned int Type);
    static QVector<Target> TargetsOfPage(int index);

    QSplitter *m_splitter = nullptr;
    pojectform *m_project = nullptr;
    KAV_OutputForm *m_output = nullptr;
    KAV_InputSrcDlg *m_inputList = nullptr;
    KAV_LayerDlg *m_layer = nullptr;
    KAV_PresetDlg *m_preset = nullptr;
    KAV_SubtitleForm *m_subtitle = nullptr;
    kav_miscDlg *m_misc = nullptr;
    KAV_R9555TitleBar *m_menuBar = nullptr;
    QPointer<ViewModel> m_viewModel;
    // The current project outlives the project page: the device side asks for it whether or
    // not the page was built.
    R9555ProjectSession m_projectSession;
    int m_language;
    // While a new page catches up, the refreshes go to its receivers only.
    QVector<Target> m_catchingUp;
};

class KAV_R9555ViewCreateFactor : public CreateCustomViewFactory
{
public:
    // A built KAV_R9555_View for (2, 15), its root widget a child of parent; else null.
    CustomView *Create(unsigned int machineType, unsigned int machineId,
                       QWidget *parent) override;
};

// Registers the font file at the application's folder followed by fontFileName (which
// starts with "/") and returns its first family; empty when the file cannot be read.
QString loadFontFamilyFromFiles(const QString &fontFileName);

#endif // KAV_R9555_VIEW_H
