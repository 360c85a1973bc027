#ifndef KAV_R9555_VIEW_H
#define KAV_R9555_VIEW_H

#include <QString>
#include <QVector>

#include "factories.h"
#include "pages/r9555projectsession.h"
#include "pageview.h"
#include "saveloadrecall.h"

class KAV_InputSrcDlg;
class KAV_LayerDlg;
class KAV_OutputForm;
class KAV_PresetDlg;
class KAV_SubtitleForm;
class kav_miscDlg;
class pojectform;
class QSplitter;
class QTranslator;

// The R9555 page: the title bar with its seven menu buttons above a stack of seven pages (see
// PageView), page 1 the output page. The device side's refreshes reach the pages that show
// that kind of data; a message or a progress report is no state the device side can give
// again, so the page that shows it is built for it. What the device side asks of the project
// page lives outside it (R9555ProjectSession), and a SAVE/LOAD page built late is told the
// current project and the preset flags the replay left out.
class KAV_R9555_View : public PageView
{
    Q_OBJECT
public:
    static constexpr unsigned int kMachineType = 2;
    static constexpr unsigned int kMachineId = 15;

    KAV_R9555_View(unsigned int machineType, unsigned int machineId, QWidget *parent);

    void BuildUI() override;
    bool IsMatch(unsigned int machineType, unsigned int machineId) override;

    R9555ProjectSession &ProjectSession() { return m_projectSession; }

    // The plug-in's translation file for a language (0 to 2) under the program folder.
    static QString LanguageFile(int language);
    // The plug-in's own translator while one is installed, else null.
    static const QTranslator *InstalledTranslator();
    // Removes and deletes the plug-in's translator; for the plug-in's end and for tests.
    static void ReleaseTranslator();

public slots:
    void On_SigSelectMachineUI(unsigned int machineId);
    void On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data) override;

protected:
    QWidget *BuildPage(int index) override;
    void WirePage(int index) override;
    void ArrangeStartPage(bool forLayer) override;
    bool ShowLanguage(int lanType) override;
    void TellAfterReplay(int index) override;

private:
    // The receivers of the device's refreshes.
    enum class Target { Project, Output, InputList, Layer, Preset, Subtitle, Misc };

    void BuildSplitter();
    void Deliver(Target target, unsigned int Type, unsigned int subType, void *Data);
    // A refresh handed to the SAVE/LOAD page, for one built later (SaveLoadRecall).
    void NoteForSaveLoad(unsigned int Type, unsigned int subType, const void *Data);
    static QVector<Target> TargetsOf(unsigned int Type);
    // The stack index of the page a receiver is part of.
    static int PageOf(Target target);

    QSplitter *m_splitter = nullptr;
    pojectform *m_project = nullptr;
    KAV_OutputForm *m_output = nullptr;
    KAV_InputSrcDlg *m_inputList = nullptr;
    KAV_LayerDlg *m_layer = nullptr;
    KAV_PresetDlg *m_preset = nullptr;
    KAV_SubtitleForm *m_subtitle = nullptr;
    kav_miscDlg *m_misc = nullptr;
    // The current project outlives the project page: the device side asks for it whether or
    // not the page was built.
    R9555ProjectSession m_projectSession;
    SaveLoadRecall m_saveLoad;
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
