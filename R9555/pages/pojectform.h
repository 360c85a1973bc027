#ifndef POJECTFORM_H
#define POJECTFORM_H

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "timedprogress.h"

class QLabel;
class QListView;
class QModelIndex;
class QProgressDialog;
class QStringListModel;
class QTimer;

namespace Ui {
class pojectform;
}

// The PROJECT page: the project files of the PC, one per whole configuration of the
// processor. The page keeps the list and asks the operator; every read, write and removal of
// a project file and every push to the processor is the device side's, on a request 0x20E
// carried out inside the emission. The list and the current project change only when the
// device side has confirmed the file operation (13/0x112 inside the emission), so a refused
// name or a failed write leaves the page as it was.
class pojectform : public QWidget
{
    Q_OBJECT
public:
    // The action "确定" carries out, chosen by New, Open or Save and kept afterwards.
    enum button_name { NoAction = 0, NewAction = 1, OpenAction = 2, SaveAction = 3 };
    Q_ENUM(button_name)

    static constexpr int kProgressSteps = TimedProgress::kSteps;
    static constexpr int kPushTickMs = 20;
    static constexpr int kListWidth = 300;
    static constexpr int kListTitleHeight = 50;

    explicit pojectform(QWidget *parent);
    ~pojectform() override;

    // Refresh entry for Types 8 and 13: 13/9 picks the first current project, 13/0x113 asks
    // for the current project's name, 8/0x10C shows the progress of a state push.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // The projects of the project folder, newest first, equal times by name. Names a project
    // file could not have been written under are left out.
    static QStringList GetProjectList();

    QString CurrentProjectName() const { return m_currentProject; }
    button_name PendingAction() const { return m_pending; }
    // The names the list shows, top to bottom.
    QStringList ListedProjects() const;
    QProgressDialog *ProgressDialog() const { return m_progress->Dialog(); }
    QTimer *ProgressTimer() const { return m_progress->Timer(); }

signals:
    // Requests of Type 0x20E.
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void ButtonPressed(pojectform::button_name filePath);

public slots:
    void new_handleButtonPress();
    void open_handleButtonPress();
    void save_handleButtonPress();
    void OK_handleButtonPress();
    void DeleteButtonPress();
    void DeleteAllButtonPress();
    void SendCmdButtonPress();
    void onButtonPressed(pojectform::button_name filePath);
    void updateProgressDialog();
    void _CaneledDlg();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUI();
    void ShowProgress(const QString &text, bool start, int intervalMs);
    void RefreshProjectList();
    void AddListedProject(const QString &name);
    void RemoveListedProject(const QString &name);
    void SetCurrentProject(const QString &name);
    void ChooseFirstProject();
    void OnListClicked(const QModelIndex &index);
    bool IsMachineLinked();
    // Emits request (0x20E, subType) and tells whether the device side confirmed it.
    bool Request(unsigned int subType, void *Data, const QString &name);
    void NewProject(const QString &name, const QStringList &projects);
    void OpenProject(const QString &name, const QStringList &projects);
    void SaveProject(const QString &name, const QStringList &projects);

    Ui::pojectform *ui = nullptr;
    QLabel *m_currentLabel = nullptr;
    QLabel *m_listTitle = nullptr;
    QListView *m_listView = nullptr;
    QStringListModel *m_listModel = nullptr;
    QSet<QString> m_listedNames;
    button_name m_pending = NoAction;
    QString m_currentProject;

    TimedProgress *m_progress = nullptr;

    // The request running now (0: none), the name it is about and whether the device side
    // has confirmed it; a push it started shows as a progress refresh.
    unsigned int m_inFlight = 0;
    QString m_inFlightName;
    bool m_confirmed = false;
    bool m_pushStarted = false;
};

#endif // POJECTFORM_H
