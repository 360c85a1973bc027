#ifndef FILETEXTS_H
#define FILETEXTS_H

// What the operator is told of a project or preset file that is not taken or could not be
// saved, in the language shown, and what the log writes of it, in English: both from the same
// sentences, so the box and the log never tell two stories. The sentences are the plug-ins'
// to translate (context "FileRefusal"); every plug-in's translations carry them.

#include <QRect>
#include <QString>

#include "filestore.h"

// Why a file is not taken. A project or preset file has no header or checksum: it is known by
// its length and its values alone, and one value the processor cannot hold refuses it whole.
class FileRefusal
{
public:
    // What a value of the file belongs to; `index` in the factories below counts from 0 and
    // is told from 1.
    enum class Item {
        Function,          // the system function
        Resolution,        // the output resolution of function `index`
        LayerInput,        // the input layer `index` shows
        LayerSwitch,       // a switch of layer `index` (on, zoom)
        LayerStacking,     // the stacking rank of layer `index`
        LayerWindow,       // the window of layer `index`
        LayerZoom,         // the zoom window of layer `index`
        LayerMosaic,       // the layer that layer `index`'s mosaic names
        LayerMosaicWindow, // the mosaic window of layer `index`
        InputPort,         // the port (or id) input record `index` names
        InputRange,        // the colour range of input `index`
        InputWindow,       // the window of input `index`
        OutputFormat,      // the output format or colour range
        Genlock,           // the genlock mode or source
        CaptionWindow,     // the window or picture of caption `index`
        CaptionScroll,     // the scroll speed or direction of caption `index`
        Preview            // the preview mode
    };

    // No refusal.
    FileRefusal() = default;

    // The file could not be read at all.
    static FileRefusal Missing();
    static FileRefusal NotAFile();
    static FileRefusal Unreadable(const QString &system);
    // Reads the file store's verdict: none for a file read whole.
    static FileRefusal OfRead(const FileStore::ReadResult &read);
    // The file holds no bytes.
    static FileRefusal Empty();
    // The file is not one record of `model`: `bytes` long, where one is `expected`.
    static FileRefusal Length(const QString &model, qint64 bytes, qint64 expected);
    // A value at byte `offset` does not fit the field it is read into.
    static FileRefusal Damaged(qint64 offset);
    // `value` of `item` lies outside `lowest` to `highest`, all that `model` takes.
    static FileRefusal Value(Item item, int index, qint64 value, qint64 lowest, qint64 highest,
                             const QString &model);
    // What a window must lie within.
    enum class Bounds {
        Canvas,       // the canvas: `bounds`
        Output,       // the output: `bounds`, from 0, 0
        Coordinates   // the 16-bit coordinates the processor takes a window in
    };
    // The window of `item` does not lie within `bounds`.
    static FileRefusal Window(Item item, int index, const QRect &window, Bounds kind,
                              const QRect &bounds = QRect());

    bool IsNone() const { return m_kind == Kind::None; }
    bool IsEmpty() const { return m_kind == Kind::Empty; }
    // The sentence for the operator, in the language shown.
    QString Text() const;
    // The same sentence in English, for the log.
    QString LogText() const;

private:
    enum class Kind { None, Missing, NotAFile, Unreadable, Empty, Length, Damaged, Value, Window };
    QString Compose(bool translated) const;

    Kind m_kind = Kind::None;
    Item m_item = Item::Function;
    Bounds m_boundsKind = Bounds::Canvas;
    int m_index = 0;
    qint64 m_value = 0;
    qint64 m_lowest = 0;
    qint64 m_highest = 0;
    QRect m_window;
    QRect m_bounds;
    QString m_text;   // the model's name, or the system's reason
};

namespace FileTexts {

// Why a write failed, for the operator in the language shown (the log takes
// FileStore::WriteFailure::Log).
QString SaveFailure(const FileStore::WriteFailure &failure);

} // namespace FileTexts

#endif // FILETEXTS_H
