#ifndef PROJECTFILESPAGE_H
#define PROJECTFILESPAGE_H

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "kavpalette.h"
#include "timedprogress.h"

class QLabel;
class QModelIndex;
class QListView;
class QProgressDialog;
class QPushButton;
class QStringListModel;
class QTimer;

namespace Ui {
class pojectform;
}

// The PROJECT page of every device family: the project files of the PC, one per whole
// configuration of a processor, listed newest first. The page keeps the list, asks the
// operator and sends requests; every read, write and removal of a project file and every push
// to the processor is the device side's, carried out inside the emission. A family's page
// derives from it and gives it its request codes, its project folder, the place its current
// project is kept, and the device side's answers as they arrive.
//
// An action changes the list and the current project only once the device side has acted on
// it: a refused name or a failed write leaves the page as it was. The names New, Open and Save
// act on are checked with ProjectName, and Delete's against the list, before anything is sent;
// Send passes its name on as typed, and the device side, which checks it, reports a file it
// cannot open.
class ProjectFilesPage : public QWidget
{
    Q_OBJECT
public:
    // The action "确定" carries out, chosen by New, Open or Save and kept afterwards.
    enum button_name { NoAction = 0, NewAction = 1, OpenAction = 2, SaveAction = 3 };
    Q_ENUM(button_name)

    // How a family's page talks to its device side and looks.
    struct Setup {
        KavPalette::Family family = KavPalette::Family::R9555;
        // Every request is SigFreshUI(requestType, one of these, record).
        unsigned int requestType = 0;
        unsigned int deleteAllSub = 0;  // QString: the name field's text (not read)
        unsigned int deleteSub = 0;     // QString: the project
        unsigned int newSub = 0;        // QStringList: flag, name, [the only project], answer
        unsigned int saveSub = 0;       // QString: the project
        unsigned int openSub = 0;       // QStringList: flag, name, answer, [the only project]
        unsigned int sendSub = 0;       // QStringList: the name [, "F"]
        unsigned int linkedSub = 0;     // bool, set by the receiver: a device to talk to
        // The send record ends with the answer "F".
        bool sendCarriesAnswer = false;
        // Send shows the page's own progress; otherwise the device side reports the push's.
        bool sendShowsProgress = false;
        // The list is read again from the folder after every request; otherwise the page keeps
        // it itself (a confirmed New or Save adds the name, a confirmed Delete removes it).
        bool listFromFolderAfterRequest = false;
        int actionSpacing = 20;          // between the five action buttons
        bool fixedDeleteAllSize = true;  // "Delete AllProject" 150 x 40
    };

    static constexpr int kProgressSteps = TimedProgress::kSteps;
    static constexpr int kPushTickMs = 20;
    static constexpr int kListWidth = 300;
    static constexpr int kListTitleHeight = 50;

    ~ProjectFilesPage() override;

    // The projects of the page's folder, newest first, equal times by name. Names a project
    // file could not have been written under are left out.
    QStringList GetProjectList() const;
    // The names the list shows, top to bottom.
    QStringList ListedProjects() const;
    QString CurrentProjectName() const { return StoredCurrentProject(); }
    button_name PendingAction() const { return m_pending; }
    QProgressDialog *ProgressDialog() const { return m_progress->Dialog(); }
    QTimer *ProgressTimer() const { return m_progress->Timer(); }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void ButtonPressed(ProjectFilesPage::button_name filePath);

public slots:
    void new_handleButtonPress();
    void open_handleButtonPress();
    void save_handleButtonPress();
    void OK_handleButtonPress();
    void SendCmdButtonPress();
    void onButtonPressed(ProjectFilesPage::button_name filePath);
    void updateProgressDialog();
    void _CaneledDlg();

protected:
    ProjectFilesPage(QWidget *parent, const Setup &setup);

    // The folder of the projects under the program folder: a device or model name.
    virtual QString ProjectFolder() const = 0;
    // Where the current project is kept.
    virtual QString StoredCurrentProject() const = 0;
    virtual void StoreCurrentProject(const QString &name) = 0;

    // Keeps `name` as the current project and shows it.
    void SetCurrentProject(const QString &name);
    // Shows the current project as it is kept.
    void ShowCurrentProject();
    // The list as the folder holds it, the current project's row chosen.
    void RefreshProjectList();
    // The Delete and Delete all flows, run by each family's own slots.
    void DeleteProject();
    void DeleteAllProjects();
    // The device side's word that the running request was carried out; for New and Open it
    // names the project that became current. Outside a request it means nothing.
    void NoteDeviceAnswer(const QString &name);
    // A push's progress as the device side reports it.
    void ShowDeviceProgress(const QString &text, int intervalMs, bool finished);
    void ShowProgress(const QString &text, bool start, int intervalMs);
    bool RequestRunning() const { return m_inFlight != 0; }
    QPushButton *DeleteButton() const;
    QPushButton *DeleteAllButton() const;

    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUI();
    void AddListedProject(const QString &name);
    void RemoveListedProject(const QString &name);
    void OnListClicked(const QModelIndex &index);
    bool IsMachineLinked();
    // Emits a request and tells whether the device side confirmed it.
    bool Request(unsigned int subType, void *Data, const QString &name);
    // What the list does after a request about `name`; `removed` for a deletion.
    void AfterRequest(bool confirmed, const QString &name, bool removed);
    void NewProject(const QString &name, const QStringList &projects);
    void OpenProject(const QString &name, const QStringList &projects);
    void SaveProject(const QString &name, const QStringList &projects);

    const Setup m_setup;
    Ui::pojectform *ui = nullptr;
    QLabel *m_currentLabel = nullptr;
    QLabel *m_listTitle = nullptr;
    QListView *m_listView = nullptr;
    QStringListModel *m_listModel = nullptr;
    QSet<QString> m_listedNames;
    button_name m_pending = NoAction;

    TimedProgress *m_progress = nullptr;

    // The request running now (its subType; 0: none), the name it is about and whether the
    // device side has confirmed it; a push it started shows as a progress report.
    unsigned int m_inFlight = 0;
    QString m_inFlightName;
    bool m_confirmed = false;
    bool m_pushStarted = false;
};

#endif // PROJECTFILESPAGE_H
