#ifndef KAV_R9555_VIEW_H
#define KAV_R9555_VIEW_H

#include <QString>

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
class KAV_R9555_View : public CustomView
{
    Q_OBJECT
public:
    static constexpr unsigned int kMachineType = 2;
    static constexpr unsigned int kMachineId = 15;
    static constexpr int kInputListWidth = 220;

    KAV_R9555_View(unsigned int machineType, unsigned int machineId, QWidget *parent);

    void BuildUI() override;
    bool IsMatch(unsigned int machineType, unsigned int machineId) override;
    void Bind(ViewModel *viewModel) override;
    // 0 English, 1 simplified, 2 traditional Chinese; 3 announces the current language again
    // without reloading. Any other number is taken as English.
    void SetLanguage(int lanType) override;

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

private:
    // The pages are children of the root widget: valid while it exists.
    bool HasPages() const { return m_pRootWidget && m_project; }

    QSplitter *m_splitter = nullptr;
    pojectform *m_project = nullptr;
    KAV_OutputForm *m_output = nullptr;
    KAV_InputSrcDlg *m_inputList = nullptr;
    KAV_LayerDlg *m_layer = nullptr;
    KAV_InputSrcDlg *m_spareInputList = nullptr;
    KAV_PresetDlg *m_preset = nullptr;
    KAV_SubtitleForm *m_subtitle = nullptr;
    kav_miscDlg *m_misc = nullptr;
    KAV_R9555TitleBar *m_menuBar = nullptr;
    // The current project outlives the project page: the device side asks for it whether or
    // not the page was built.
    R9555ProjectSession m_projectSession;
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
