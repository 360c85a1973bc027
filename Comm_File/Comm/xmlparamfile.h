#ifndef XMLPARAMFILE_H
#define XMLPARAMFILE_H

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

class QFile;
class QSaveFile;

// Reads and writes small XML parameter files. One file is open at a time, for reading or for
// writing; opening another closes it. Writing goes through a temporary file that replaces the
// target only when the document ends without error, so a failed write never leaves a half
// file behind.
class XmlParamFile
{
public:
    XmlParamFile();
    ~XmlParamFile();
    XmlParamFile(const XmlParamFile &) = delete;
    XmlParamFile &operator=(const XmlParamFile &) = delete;

    // Opens path for reading from its start; false (and a line on standard error) when it
    // cannot be opened.
    bool OpenRead(QString path);
    // Advances to the next start element `name`; a reader already on it stays there.
    bool FindElement(QString name);
    bool ReadElementText(QString name, QString *text);
    // Finds the next `parent`, then from there the next `child` (even past the parent's end).
    bool ReadChildElementText(QString parent, QString child, QString *text);

    // Starts writing path; false when it cannot be opened.
    bool OpenWrite(QString path);
    void BeginDocument(QString root);
    void WriteStartElement(QString name);
    void WriteTextElement(QString name, QString text);
    void WriteEndElement();
    // Ends the document and closes the file; true when everything reached the disk.
    bool EndDocument();
    // Closes the current file; a write not yet ended is discarded.
    void CloseFile();

    // Writes <root><name>text</name><Parameters><para1>1</para1>...</Parameters></root>.
    bool WriteParameterFile(QString path, QString root, QString name, QString text);

private:
    QXmlStreamReader m_reader;
    QXmlStreamWriter m_writer;
    std::unique_ptr<QFile> m_readFile;
    std::unique_ptr<QSaveFile> m_writeFile;
};

#endif // XMLPARAMFILE_H
