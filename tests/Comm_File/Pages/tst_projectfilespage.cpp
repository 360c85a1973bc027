// The PROJECT page every device family derives from, on a device side that only records: the
// names the page refuses or does not find are answered by the page itself and never reach the
// device side, and nothing reaches it while no device is linked. What each family's device
// side makes of the requests that do leave is tested with that family's page.

#include <QtTest>

#include <QDialogButtonBox>
#include <QPushButton>

#include "custommsgbox.h"
#include "projectfilespage.h"
#include "projectpagedriver.h"
#include "tempprogramfolder.h"

using namespace kavtest::projectpage;

namespace {

enum Sub : unsigned int { DeleteAll = 1, Delete, New, Save, Open, Send, Linked };

ProjectFilesPage::Setup MakeSetup()
{
    ProjectFilesPage::Setup s;
    s.requestType = 3;
    s.deleteAllSub = DeleteAll;
    s.deleteSub = Delete;
    s.newSub = New;
    s.saveSub = Save;
    s.openSub = Open;
    s.sendSub = Send;
    s.linkedSub = Linked;
    s.listFromFolderAfterRequest = true;
    return s;
}

// The page with its projects under "Dev" and its current project kept here.
class Page : public ProjectFilesPage
{
public:
    // A family wires Delete to the shared flow itself.
    Page() : ProjectFilesPage(nullptr, MakeSetup())
    {
        connect(DeleteButton(), &QPushButton::clicked, this, [this] { DeleteProject(); });
    }
    using ProjectFilesPage::RefreshProjectList;
    using ProjectFilesPage::SetCurrentProject;

protected:
    QString ProjectFolder() const override { return QStringLiteral("Dev"); }
    QString StoredCurrentProject() const override { return m_current; }
    void StoreCurrentProject(const QString &name) override { m_current = name; }

private:
    QString m_current;
};

struct Rig : Driver {
    Rig() : Driver(&page)
    {
        QObject::connect(&page, &ProjectFilesPage::SigFreshUI, &page,
                         [this](unsigned int, unsigned int sub, void *d) {
                             if (sub == Linked)
                                 *static_cast<bool *>(d) = linked;
                             else
                                 requests << sub;
                         });
        CustomMsgBox::SetResponder([this](const CustomMsgBox &box) {
            asked << box.Title() + QLatin1Char('|') + box.Text();
            return QDialogButtonBox::Ok;
        });
        for (const char *project : {"Show", "Hall"})
            folder.write(QStringLiteral("Dev/project/%1.dat").arg(QLatin1String(project)), QByteArray(8, '\0'));
        page.SetCurrentProject(QStringLiteral("Hall"));
        page.RefreshProjectList();
        page.resize(900, 600);
        page.show();
    }
    ~Rig() { CustomMsgBox::SetResponder({}); }

    TempProgramFolder folder;
    Page page;
    bool linked = true;
    QVector<unsigned int> requests;
    QStringList asked;
};

} // namespace

class TestProjectFilesPage : public QObject
{
    Q_OBJECT

private slots:
    void refusedBeforeTheDeviceSide_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("told");
        // Show and Hall are listed.
        QTest::newRow("New: differs only in case") << QByteArray("NewProjectBtn") << "show" << QStringList{kExists};
        QTest::newRow("New: leaves the folder") << QByteArray("NewProjectBtn") << "../Stage" << QStringList{kInvalid};
        QTest::newRow("New: leaves the folder, backslash") << QByteArray("NewProjectBtn") << "..\\x" << QStringList{kInvalid};
        QTest::newRow("New: reserved device name") << QByteArray("NewProjectBtn") << "con" << QStringList{kInvalid};
        QTest::newRow("New: reserved device name, nul") << QByteArray("NewProjectBtn") << "nul" << QStringList{kInvalid};
        QTest::newRow("New: trailing dot") << QByteArray("NewProjectBtn") << "Stage." << QStringList{kInvalid};
        QTest::newRow("Open: unknown") << QByteArray("OpenProjectBtn") << "Nowhere" << QStringList{kNotExists};
        QTest::newRow("Open: other letter case") << QByteArray("OpenProjectBtn") << "show" << QStringList{kNotExists};
        QTest::newRow("Save: unknown") << QByteArray("SaveProjectBtn") << "Nowhere" << QStringList{kNotExists};
        QTest::newRow("Delete: unknown") << QByteArray("DeleteProjectBtn") << "Nowhere" << QStringList{kNotExists};
        QTest::newRow("Delete: empty name") << QByteArray("DeleteProjectBtn") << "" << QStringList{};
    }

    // The page tells the operator and sends nothing; its list and current project stay.
    void refusedBeforeTheDeviceSide()
    {
        QFETCH(QByteArray, action);
        QFETCH(QString, name);
        QFETCH(QStringList, told);
        Rig rig;
        QVERIFY(QTest::qWaitForWindowExposed(&rig.page));
        const QStringList listed = rig.page.ListedProjects();
        QCOMPARE(listed.size(), 2);
        if (action == "DeleteProjectBtn") {
            rig.type(name);
            rig.click(action.constData());
        } else {
            rig.run(action.constData(), name);
        }
        QCOMPARE(rig.asked, told);
        QVERIFY(rig.requests.isEmpty());
        QCOMPARE(rig.page.ListedProjects(), listed);
        QCOMPARE(rig.page.CurrentProjectName(), QStringLiteral("Hall"));
        QCOMPARE(rig.label(), QStringLiteral("Hall"));
    }

    void nothingWithoutALinkedDevice_data()
    {
        QTest::addColumn<QByteArray>("action");
        for (const char *action : {"NewProjectBtn", "OpenProjectBtn", "SaveProjectBtn"})
            QTest::newRow(action) << QByteArray(action);
    }

    void nothingWithoutALinkedDevice()
    {
        QFETCH(QByteArray, action);
        Rig rig;
        rig.linked = false;
        rig.run(action.constData(), QStringLiteral("Show"));
        QCOMPARE(rig.asked, QStringList{kLink});
        QVERIFY(rig.requests.isEmpty());
        QCOMPARE(rig.page.CurrentProjectName(), QStringLiteral("Hall"));
    }
};

QTEST_MAIN(TestProjectFilesPage)
#include "tst_projectfilespage.moc"
