#pragma once

// What the tests of every family's PROJECT page share: the page driven as an operator drives
// it (an action button, the name typed, Enter), the texts of its questions and messages as
// the page rigs record them ("<title>|<text>"), project files of a given age, and a file the
// file store refuses to remove. Header-only; for tests that link Qt5::Widgets.

#include <QtTest>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "filestore.h"
#include "widgetevents.h"

namespace kavtest {
namespace projectpage {

const QString kUpdate = QStringLiteral("Tips|Do you want to update data to the machine?");
const QString kExists = QStringLiteral("Tips|Project exists!");
const QString kNotExists = QStringLiteral("Tips|Project not exists!");
const QString kInvalid = QStringLiteral("Tips|Invalid project name!");
const QString kOverwrite = QStringLiteral("Tips|Project already exists, do you want to overwrite it?");
const QString kDelete = QStringLiteral("Tips|Clear the preset ?");
const QString kDeleteAll = QStringLiteral("Tips|Do you want to clear all Project?");
const QString kLink = QStringLiteral("Tips|Please link the machine!");

// Gives the file at `path` the modification time `ageSeconds` before now.
inline bool setAge(const QString &path, int ageSeconds)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

// While it lives, the file store cannot remove `path` (nothing is refused for an empty one).
struct RemovalRefusal {
    explicit RemovalRefusal(const QString &path)
    {
        if (!path.isEmpty())
            FileStore::SetRemovalRefusal([path](const QString &p) { return QDir::cleanPath(p) == QDir::cleanPath(path); });
    }
    ~RemovalRefusal() { FileStore::SetRemovalRefusal(nullptr); }
};

// The page's widgets by their object names, used as an operator uses them.
class Driver
{
public:
    explicit Driver(QWidget *page) : m_page(page) {}

    QString label() const { return m_page->findChild<QLabel *>(QStringLiteral("CurrentProjectLabel"))->text(); }
    void click(const char *button) const
    {
        QPushButton *b = m_page->findChild<QPushButton *>(QLatin1String(button));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QLineEdit *nameEdit() const { return m_page->findChild<QLineEdit *>(QStringLiteral("ProjectNameEdit")); }
    // Types the name without Enter.
    void type(const QString &name) const { typeInto(nameEdit(), name, false); }
    // Chooses an action, types the name and confirms with Enter.
    void run(const char *action, const QString &name) const
    {
        click(action);
        typeInto(nameEdit(), name);
    }

private:
    QWidget *m_page;
};

} // namespace projectpage
} // namespace kavtest
