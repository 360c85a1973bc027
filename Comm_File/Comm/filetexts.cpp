/*
 * Builds the operator's and the log's sentences for refused files and failed saves. Each named
 * constructor fills only the fields its kind uses. Compose turns the kind into a sentence, either
 * translated in the FileRefusal context for the box or left in the English source for the log, so
 * Text and LogText differ only in that. SaveFailure turns a WriteFailure's kind into a translated
 * phrase and leaves the system's own words to Log.
 */
#include "filetexts.h"

#include <QCoreApplication>

namespace {

// This must match the context that each QT_TRANSLATE_NOOP names, or translate finds none of the
// marked strings.
const char kContext[] = "FileRefusal";

// When untranslated, the source text is taken as Latin-1, which is how the log gets the English
// wording.
QString Say(const char *source, bool translated)
{
    return translated ? QCoreApplication::translate(kContext, source)
                      : QString::fromLatin1(source);
}

// What a value belongs to, as the sentences name it.
const char *ItemName(FileRefusal::Item item)
{
    using Item = FileRefusal::Item;
    // Compose fills the texts that hold %1 with the item's index plus one.
    switch (item) {
    case Item::Function: return QT_TRANSLATE_NOOP("FileRefusal", "The system function");
    case Item::Resolution: return QT_TRANSLATE_NOOP("FileRefusal", "The output resolution");
    case Item::LayerInput: return QT_TRANSLATE_NOOP("FileRefusal", "The input of layer %1");
    case Item::LayerSwitch: return QT_TRANSLATE_NOOP("FileRefusal", "A switch of layer %1");
    case Item::LayerStacking:
        return QT_TRANSLATE_NOOP("FileRefusal", "The stacking rank of layer %1");
    case Item::LayerWindow: return QT_TRANSLATE_NOOP("FileRefusal", "The window of layer %1");
    case Item::LayerZoom: return QT_TRANSLATE_NOOP("FileRefusal", "The zoom window of layer %1");
    case Item::LayerMosaic: return QT_TRANSLATE_NOOP("FileRefusal", "The mosaic of layer %1");
    case Item::LayerMosaicWindow:
        return QT_TRANSLATE_NOOP("FileRefusal", "The mosaic window of layer %1");
    case Item::InputPort: return QT_TRANSLATE_NOOP("FileRefusal", "Input %1");
    case Item::InputRange:
        return QT_TRANSLATE_NOOP("FileRefusal", "The colour range of input %1");
    case Item::InputWindow: return QT_TRANSLATE_NOOP("FileRefusal", "The window of input %1");
    case Item::OutputFormat: return QT_TRANSLATE_NOOP("FileRefusal", "The output format");
    case Item::Genlock: return QT_TRANSLATE_NOOP("FileRefusal", "The genlock");
    case Item::CaptionWindow:
        return QT_TRANSLATE_NOOP("FileRefusal", "The window of caption %1");
    case Item::CaptionScroll:
        return QT_TRANSLATE_NOOP("FileRefusal", "The scrolling of caption %1");
    case Item::Preview: return QT_TRANSLATE_NOOP("FileRefusal", "The preview");
    }
    // An item outside the enum gives an empty text.
    return "";
}

} // namespace

FileRefusal FileRefusal::Missing()
{
    FileRefusal r;
    r.m_kind = Kind::Missing;
    return r;
}

FileRefusal FileRefusal::NotAFile()
{
    FileRefusal r;
    r.m_kind = Kind::NotAFile;
    return r;
}

FileRefusal FileRefusal::Unreadable(const QString &system)
{
    FileRefusal r;
    r.m_kind = Kind::Unreadable;
    r.m_text = system;
    return r;
}

// Ok maps to a default-constructed refusal, and only Failed carries the system's error text,
// through Unreadable.
FileRefusal FileRefusal::OfRead(const FileStore::ReadResult &read)
{
    switch (read.status) {
    case FileStore::ReadStatus::Ok: return FileRefusal();
    case FileStore::ReadStatus::Missing: return Missing();
    case FileStore::ReadStatus::NotAFile: return NotAFile();
    case FileStore::ReadStatus::Failed: break;
    }
    return Unreadable(read.error);
}

FileRefusal FileRefusal::Empty()
{
    FileRefusal r;
    r.m_kind = Kind::Empty;
    return r;
}

// The model goes into m_text and the expected size into m_highest, which Compose reads back as %2
// and %3.
FileRefusal FileRefusal::Length(const QString &model, qint64 bytes, qint64 expected)
{
    FileRefusal r;
    r.m_kind = Kind::Length;
    r.m_text = model;
    r.m_value = bytes;
    r.m_highest = expected;
    return r;
}

FileRefusal FileRefusal::Damaged(qint64 offset)
{
    FileRefusal r;
    r.m_kind = Kind::Damaged;
    r.m_value = offset;
    return r;
}

// Here m_text holds the model, which the Value sentence names as %3.
FileRefusal FileRefusal::Value(Item item, int index, qint64 value, qint64 lowest,
                               qint64 highest, const QString &model)
{
    FileRefusal r;
    r.m_kind = Kind::Value;
    r.m_item = item;
    r.m_index = index;
    r.m_value = value;
    r.m_lowest = lowest;
    r.m_highest = highest;
    r.m_text = model;
    return r;
}

FileRefusal FileRefusal::Window(Item item, int index, const QRect &window, Bounds kind,
                                const QRect &bounds)
{
    FileRefusal r;
    r.m_kind = Kind::Window;
    r.m_item = item;
    r.m_index = index;
    r.m_window = window;
    r.m_boundsKind = kind;
    r.m_bounds = bounds;
    return r;
}

QString FileRefusal::Text() const
{
    return Compose(true);
}

QString FileRefusal::LogText() const
{
    return Compose(false);
}

QString FileRefusal::Compose(bool translated) const
{
    // The item name is worked out for every kind, and an index of 0 is shown as 1, as in "The
    // input of layer 1".
    QString item = Say(ItemName(m_item), translated);
    if (item.contains(QLatin1String("%1")))
        item = item.arg(m_index + 1);
    const QRect &w = m_window;
    switch (m_kind) {
    case Kind::None:
        return QString();
    case Kind::Missing:
        return Say(QT_TRANSLATE_NOOP("FileRefusal", "The file is not there."), translated);
    case Kind::NotAFile:
        return Say(QT_TRANSLATE_NOOP("FileRefusal", "It is not a file."), translated);
    case Kind::Unreadable: {
        const QString text =
            Say(QT_TRANSLATE_NOOP("FileRefusal", "The file could not be read."), translated);
        // The system's own words are English: the log takes them, the box does not.
        return translated || m_text.isEmpty() ? text
                                              : text + QStringLiteral(" (%1)").arg(m_text);
    }
    case Kind::Empty:
        return Say(QT_TRANSLATE_NOOP("FileRefusal", "The file is empty."), translated);
    case Kind::Length:
        // For example, Length with model M, 100 bytes and 200 expected reads "The file holds 100
        // bytes; a M file holds 200."
        return Say(QT_TRANSLATE_NOOP("FileRefusal", "The file holds %1 bytes; a %2 file holds %3."),
                   translated)
            .arg(m_value)
            .arg(m_text)
            .arg(m_highest);
    case Kind::Damaged:
        return Say(QT_TRANSLATE_NOOP("FileRefusal",
                                     "The file is damaged: the value at byte %1 does not fit "
                                     "its field."),
                   translated)
            .arg(m_value);
    case Kind::Value:
        // For example, LayerInput at index 2 with value 9, lowest 0, highest 7 and model M gives
        // "The input of layer 3 is 9 in the file; the M takes 0 to 7."
        return Say(QT_TRANSLATE_NOOP("FileRefusal", "%1 is %2 in the file; the %3 takes %4 to %5."),
                   translated)
            .arg(item)
            .arg(m_value)
            .arg(m_text)
            .arg(m_lowest)
            .arg(m_highest);
    // Window falls through to the bounds sentences below.
    case Kind::Window:
        break;
    }
    // The sentence is filled in two passes: the first five arguments are the item and the window,
    // and the rest depend on the bounds kind.
    const char *sentence = nullptr;
    switch (m_boundsKind) {
    case Bounds::Canvas:
        sentence = QT_TRANSLATE_NOOP("FileRefusal",
                                     "%1 (%2, %3, %4 x %5) does not lie on the canvas "
                                     "(%6, %7, %8 x %9).");
        break;
    case Bounds::Output:
        sentence = QT_TRANSLATE_NOOP("FileRefusal",
                                     "%1 (%2, %3, %4 x %5) does not lie on the output (%6 x %7).");
        break;
    // Coordinates uses only the first five arguments, so m_bounds is not read.
    case Bounds::Coordinates:
        sentence = QT_TRANSLATE_NOOP("FileRefusal",
                                     "%1 (%2, %3, %4 x %5) reaches past 65535, the last "
                                     "coordinate the processor takes.");
        break;
    }
    // Each arg fills the lowest %n still left, so after these five the text keeps %6 onward for
    // the bounds.
    const QString text = Say(sentence, translated)
                             .arg(item)
                             .arg(w.x())
                             .arg(w.y())
                             .arg(w.width())
                             .arg(w.height());
    switch (m_boundsKind) {
    case Bounds::Canvas:
        return text.arg(m_bounds.x())
            .arg(m_bounds.y())
            .arg(m_bounds.width())
            .arg(m_bounds.height());
    case Bounds::Output:
        // The output sentence takes only the size: bounds of (0, 0, 1920 x 1080) show as 1920 x
        // 1080.
        return text.arg(m_bounds.width()).arg(m_bounds.height());
    case Bounds::Coordinates:
        break;
    }
    return text;
}

QString FileTexts::SaveFailure(const FileStore::WriteFailure &failure)
{
    using Kind = FileStore::WriteFailure::Kind;
    // This is always translated because the text is for the operator; the log takes
    // WriteFailure::Log instead.
    const auto say = [](const char *source) {
        return QCoreApplication::translate(kContext, source);
    };
    switch (failure.kind) {
    case Kind::None:
        return QString();
    case Kind::Folder:
        return say(QT_TRANSLATE_NOOP("FileRefusal", "the folder %1 could not be made"))
            .arg(failure.folder);
    case Kind::Open:
        return say(QT_TRANSLATE_NOOP("FileRefusal", "the file could not be opened for writing"));
    case Kind::DiskFull:
        return say(QT_TRANSLATE_NOOP("FileRefusal", "the disk is full"));
    case Kind::CutShort:
        return say(QT_TRANSLATE_NOOP("FileRefusal", "only %1 of %2 bytes were written"))
            .arg(failure.written)
            .arg(failure.expected);
    case Kind::Write:
        return say(QT_TRANSLATE_NOOP("FileRefusal", "the disk did not take the data"));
    case Kind::Replace:
        return say(QT_TRANSLATE_NOOP("FileRefusal",
                                     "the new file could not take the place of the old one"));
    }
    // Reached only for a kind outside the enum.
    return QString();
}
