#ifndef KAVTEST_TEMPPROGRAMFOLDER_H
#define KAVTEST_TEMPPROGRAMFOLDER_H

#include <QString>
#include <QTemporaryDir>

// A throw-away program folder: while it lives, ProgramFolder::path() points at it, so a test
// reads and writes config.ini, projects and presets there instead of in the build tree.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder &) = delete;
    TempProgramFolder &operator=(const TempProgramFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // Absolute path of a file inside the folder.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Writes `bytes` to a file inside the folder (parent folders are created).
    bool write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    // Copies the three translations <base>_English/Chinese/ChineseTrad.qm of `qmFolder` into
    // Language/, where the plug-ins load them from.
    bool installTranslations(const QString &base, const QString &qmFolder) const;

private:
    QTemporaryDir m_dir;
};

#endif // KAVTEST_TEMPPROGRAMFOLDER_H
