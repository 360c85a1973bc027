/*
 * Reads and writes XML parameter files through one Qt XML stream reader and writer, with at most
 * one file open: a QFile for reading or a QSaveFile for writing. Each open first calls CloseFile,
 * which detaches both streams and cancels any unfinished write. Reading only moves forward, so
 * elements must be asked for in document order. Writing runs OpenWrite, BeginDocument, the element
 * calls, then EndDocument, which commits only when the writer reports no error.
 */
#include "xmlparamfile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "filestore.h"

XmlParamFile::XmlParamFile() = default;

XmlParamFile::~XmlParamFile()
{
    // Closing here cancels a write that EndDocument never finished, so the target file stays as it
    // was.
    CloseFile();
}

void XmlParamFile::CloseFile()
{
    // Detach first: neither stream may keep a pointer to a file that is going away.
    m_reader.setDevice(nullptr);
    m_writer.setDevice(nullptr);
    if (m_readFile)
        m_readFile->close();
    m_readFile.reset();
    if (m_writeFile)
        m_writeFile->cancelWriting();
    m_writeFile.reset();
}

bool XmlParamFile::OpenRead(QString path)
{
    CloseFile();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream(stderr) << "Error: Cannot read file " << path << ": " << file->errorString()
                            << Qt::endl;
        return false;
    }
    // The file is kept only after a successful open; on failure the reader has no device, and
    // FindElement returns false.
    m_readFile = std::move(file);
    m_reader.setDevice(m_readFile.get());
    return true;
}

bool XmlParamFile::FindElement(QString name)
{
    if (!m_reader.device())
        return false;
    while (!m_reader.atEnd()) {
        // Checked before readNext, so a reader already on a matching start element returns true
        // without moving.
        if (m_reader.isStartElement() && m_reader.name() == name)
            return true;
        m_reader.readNext();
    }
    return false;
}

bool XmlParamFile::ReadElementText(QString name, QString *text)
{
    if (!FindElement(name))
        return false;
    // This leaves the reader on the element's end, so a later FindElement with the same name finds
    // the next one.
    const QString value = m_reader.readElementText();
    if (text)
        *text = value;
    return true;
}

bool XmlParamFile::ReadChildElementText(QString parent, QString child, QString *text)
{
    if (!FindElement(parent))
        return false;
    return ReadElementText(child, text);
}

bool XmlParamFile::OpenWrite(QString path)
{
    CloseFile();
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        return false;
    m_writeFile = std::move(file);
    m_writer.setDevice(m_writeFile.get());
    return true;
}

void XmlParamFile::BeginDocument(QString root)
{
    m_writer.setAutoFormatting(true);
    m_writer.writeStartDocument();
    m_writer.writeStartElement(root);
}

void XmlParamFile::WriteStartElement(QString name)
{
    m_writer.writeStartElement(name);
}

void XmlParamFile::WriteTextElement(QString name, QString text)
{
    m_writer.writeTextElement(name, text);
}

void XmlParamFile::WriteEndElement()
{
    m_writer.writeEndElement();
}

bool XmlParamFile::EndDocument()
{
    m_writer.writeEndDocument();
    // With no open write file, EndDocument detaches the writer and reports failure.
    if (!m_writeFile) {
        m_writer.setDevice(nullptr);
        return false;
    }
    // On a writer error the write is cancelled and Commit is not called.
    if (m_writer.hasError())
        m_writeFile->cancelWriting();
    // The file's position gives the number of bytes written, which is passed to Commit.
    const bool ok = !m_writer.hasError() && FileStore::Commit(*m_writeFile, m_writeFile->pos());
    m_writer.setDevice(nullptr);
    m_writeFile.reset();
    return ok;
}

bool XmlParamFile::WriteParameterFile(QString path, QString root, QString name, QString text)
{
    if (!OpenWrite(path))
        return false;
    BeginDocument(root);
    WriteTextElement(name, text);
    WriteStartElement(QStringLiteral("Parameters"));
    WriteTextElement(QStringLiteral("para1"), QStringLiteral("1"));
    WriteTextElement(QStringLiteral("para2"), QStringLiteral("2"));
    WriteTextElement(QStringLiteral("para3"), QStringLiteral("3"));
    WriteEndElement();
    return EndDocument();
}
