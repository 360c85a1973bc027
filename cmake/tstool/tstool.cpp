// Build helper for the console's Qt translation files (.ts).
//
//   kav_tstool check <sources.ts> <translation.ts>...
//       Every message found in the deliverable's sources (sources.ts, as lupdate wrote it)
//       must have a finished, non-empty translation in every translation file. Lists what is
//       missing and fails otherwise.
//
//   kav_tstool fill <to.ts> <from.ts> [--opencc <config>]
//       Gives every unfinished message of <to.ts> the finished translation of the same
//       message in <from.ts>: shared widgets translated once serve every deliverable, and
//       the traditional-Chinese file starts from the simplified one through OpenCC
//       (e.g. --opencc s2tw.json). Prints each text it fills, for checking.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>

namespace {

// Reads Qt .ts translation XML into per-message records keyed by context, source and comment. It
// then either checks that every message of a sources file has a finished translation in each
// translation file, or fills the unfinished messages of one file from the finished ones of
// another. readTs builds a TsFile whose byKey maps each key to the message's index.
// readTranslation serves both parsing and fill, which uses it to consume the translation element
// it replaces. fill works out every new text first, optionally through the opencc command, and
// only then rewrites the target through a QSaveFile, so it is left unchanged on any earlier
// failure.
struct Message {
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    QString type;             // "", "unfinished", "obsolete", "vanished"
    QStringList translations; // one, or one per numerus form

    // The U+001F separator keeps keys apart: context "ab" with source "c" differs from context "a"
    // with source "bc".
    QString key() const { return context + QChar(0x1f) + source + QChar(0x1f) + comment; }
    // Any type attribute at all, such as "unfinished", disqualifies a message even when its text
    // is filled in; a numerus message needs every form non-empty.
    bool finished() const
    {
        if (!type.isEmpty() || translations.isEmpty())
            return false;
        for (const QString &t : translations) {
            if (t.isEmpty())
                return false;
        }
        return true;
    }
};

// A non-empty error means reading failed and messages may be partial. For duplicate keys, byKey
// keeps the index of the last occurrence because insert overwrites.
struct TsFile {
    QString path;
    QString error;
    QVector<Message> messages;
    QHash<QString, int> byKey;
};

void err(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Reads until the matching translation end tag or the end of input. readElementText consumes each
// numerusform's own end tag, so only the translation end stops the loop.
QString readTranslation(QXmlStreamReader &xml, Message &message)
{
    message.type = xml.attributes().value(QLatin1String("type")).toString();
    QString text;
    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("translation")) {
        if (xml.atEnd())
            break;
        if (xml.isCharacters() && !message.numerus)
            text += xml.text();
        if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
            message.translations << xml.readElementText();
    }
    // A plain message always gets exactly one text, possibly empty, which finished() then rejects.
    if (!message.numerus)
        message.translations << text;
    return text;
}

// A message's key fields are gathered while inside it and the record is stored at its end tag. The
// !inMessage guard keeps a name element inside a message from replacing the context name.
TsFile readTs(const QString &path)
{
    TsFile ts;
    ts.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = QStringLiteral("cannot read %1 (%2)").arg(path, file.errorString());
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name") && !inMessage) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                inMessage = true;
                message = Message();
                message.context = context;
                message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (inMessage && name == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (inMessage && name == QLatin1String("comment")) {
                message.comment = xml.readElementText();
            } else if (inMessage && name == QLatin1String("translation")) {
                readTranslation(xml, message);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            inMessage = false;
            // The index is taken before appending, so it equals the new message's position.
            ts.byKey.insert(message.key(), ts.messages.size());
            ts.messages << message;
        }
    }
    // Messages read before an XML error are kept, but callers stop as soon as error is set.
    if (xml.hasError())
        ts.error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return ts;
}

// Exit codes are 2 for usage, 1 for any problem and 0 otherwise. An unreadable translation file
// counts as one missing text. Example: three source messages and two files, one lacking a single
// message, gives missing = 1 and exit 1.
int check(const QStringList &args)
{
    if (args.size() < 2) {
        err(QStringLiteral("usage: kav_tstool check <sources.ts> <translation.ts>..."));
        return 2;
    }
    const TsFile sources = readTs(args.first());
    if (!sources.error.isEmpty()) {
        err(sources.error);
        return 1;
    }
    int missing = 0;
    for (const QString &path : args.mid(1)) {
        const TsFile ts = readTs(path);
        if (!ts.error.isEmpty()) {
            err(ts.error);
            ++missing;
            continue;
        }
        for (const Message &wanted : sources.messages) {
            // Messages present only in the translation file are never looked at.
            const int at = ts.byKey.value(wanted.key(), -1);
            if (at >= 0 && ts.messages.at(at).finished())
                continue;
            err(QStringLiteral("%1: no finished translation for %2 \"%3\"%4")
                    .arg(QFileInfo(path).fileName(), wanted.context, wanted.source,
                         wanted.comment.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(wanted.comment)));
            ++missing;
        }
    }
    if (missing) {
        err(QStringLiteral("%1 text(s) lack a translation. Refresh the .ts files with the "
                           "build target kav_lupdate, translate the unfinished messages (kav_tstool "
                           "fill helps) and build again.").arg(missing));
        return 1;
    }
    return 0;
}

// Closing the write channel lets opencc see end of input and finish. If opencc cannot start, ok is
// false and the input comes back unchanged.
QString convert(const QString &text, const QString &config, bool *ok)
{
    QProcess opencc;
    opencc.start(QStringLiteral("opencc"), {QStringLiteral("-c"), config});
    if (!opencc.waitForStarted()) {
        *ok = false;
        return text;
    }
    opencc.write(text.toUtf8());
    opencc.closeWriteChannel();
    *ok = opencc.waitForFinished() && opencc.exitStatus() == QProcess::NormalExit && opencc.exitCode() == 0;
    return QString::fromUtf8(opencc.readAllStandardOutput());
}

// Example: "to.ts from.ts --opencc s2tw.json" gives files [to.ts, from.ts] and that config. A
// trailing --opencc with nothing after it is taken as a third file, which triggers the usage
// error.
int fill(const QStringList &args)
{
    QString config;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--opencc") && i + 1 < args.size())
            config = args.at(++i);
        else
            files << args.at(i);
    }
    if (files.size() != 2) {
        err(QStringLiteral("usage: kav_tstool fill <to.ts> <from.ts> [--opencc <config>]"));
        return 2;
    }
    const TsFile to = readTs(files.at(0));
    const TsFile from = readTs(files.at(1));
    for (const TsFile *ts : {&to, &from}) {
        if (!ts->error.isEmpty()) {
            err(ts->error);
            return 1;
        }
    }

    // The new translations, by message key.
    QHash<QString, QStringList> filled;
    // Obsolete and vanished messages are left alone even though they count as unfinished.
    for (const Message &message : to.messages) {
        if (message.finished() || message.type == QLatin1String("obsolete")
            || message.type == QLatin1String("vanished"))
            continue;
        const int at = from.byKey.value(message.key(), -1);
        if (at < 0 || !from.messages.at(at).finished())
            continue;
        QStringList texts = from.messages.at(at).translations;
        // Each text, one per numerus form, gets its own opencc run. One failure stops everything
        // before the file is opened for writing.
        if (!config.isEmpty()) {
            for (QString &text : texts) {
                bool ok = false;
                text = convert(text, config, &ok);
                if (!ok) {
                    err(QStringLiteral("opencc -c %1 failed").arg(config));
                    return 1;
                }
            }
        }
        filled.insert(message.key(), texts);
        std::printf("%s \"%s\" -> \"%s\"\n", qPrintable(message.context), qPrintable(message.source),
                    qPrintable(texts.join(QStringLiteral(" | "))));
    }
    // With nothing to fill, the file is not rewritten at all.
    if (filled.isEmpty()) {
        std::printf("nothing to fill\n");
        return 0;
    }

    // Copy the file token by token, replacing only the translations filled.
    QFile in(to.path);
    if (!in.open(QIODevice::ReadOnly)) {
        err(QStringLiteral("cannot read %1").arg(to.path));
        return 1;
    }
    QSaveFile out(to.path);
    if (!out.open(QIODevice::WriteOnly)) {
        err(QStringLiteral("cannot write %1").arg(to.path));
        return 1;
    }
    QXmlStreamReader xml(&in);
    QXmlStreamWriter writer(&out);
    QString context;
    Message message;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            // readElementText consumes the text and the end tag, so the start tag, text and end
            // are written by hand. Context is tracked again to rebuild each key.
            if (name == QLatin1String("name") && !inMessage) {
                writer.writeCurrentToken(xml);
                context = xml.readElementText();
                writer.writeCharacters(context);
                writer.writeEndElement();
                continue;
            }
            // The message start tag itself falls through to the generic copy at the bottom.
            if (name == QLatin1String("message")) {
                inMessage = true;
                message = Message();
                message.context = context;
                message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (inMessage && (name == QLatin1String("source") || name == QLatin1String("comment"))) {
                writer.writeCurrentToken(xml);
                const QString text = xml.readElementText();
                (name == QLatin1String("source") ? message.source : message.comment) = text;
                writer.writeCharacters(text);
                writer.writeEndElement();
                continue;
            } else if (inMessage && name == QLatin1String("translation") && filled.contains(message.key())) {
                // A copy absorbs the old translation so message keeps its key fields. The old
                // attributes, such as type="unfinished", are dropped, so the new translation
                // counts as finished.
                Message skipped = message;
                readTranslation(xml, skipped);
                const QStringList texts = filled.value(message.key());
                writer.writeStartElement(QStringLiteral("translation"));
                if (message.numerus) {
                    for (const QString &text : texts)
                        writer.writeTextElement(QStringLiteral("numerusform"), text);
                } else {
                    writer.writeCharacters(texts.value(0));
                }
                writer.writeEndElement();
                continue;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            inMessage = false;
        }
        writer.writeCurrentToken(xml);
    }
    // On a parse error commit is never called, so QSaveFile discards the partial output and the
    // original stays in place.
    if (xml.hasError() || !out.commit()) {
        err(QStringLiteral("could not rewrite %1").arg(to.path));
        return 1;
    }
    std::printf("filled %d message(s) in %s: check them\n", int(filled.size()), qPrintable(to.path));
    return 0;
}

} // namespace

// The first argument selects the command and the rest go to it. A missing or unknown command
// prints both usages and exits with 2.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("check"))
        return check(args);
    if (command == QLatin1String("fill"))
        return fill(args);
    err(QStringLiteral("usage: kav_tstool check <sources.ts> <translation.ts>...\n"
                       "       kav_tstool fill <to.ts> <from.ts> [--opencc <config>]"));
    return 2;
}
