#ifndef PRESETBOARD_H
#define PRESETBOARD_H

#include <QString>
#include <QVector>

#include "kavpalette.h"

class PresetCell;
class QLabel;
class QPushButton;
class QWidget;

// The frame of the SAVE/LOAD page both families share: the header band with its icon, its
// title ("PRESETSET") and "Clear list" ("CLEARALLLIST"), and the preset cards four to a row
// under it, each with its index set and its restore button hidden. The page owns the widgets
// (all are its children) and wires them; the board only builds them and renews their texts.
struct PresetBoard {
    QLabel *header = nullptr;
    QLabel *title = nullptr;
    QPushButton *clear = nullptr;
    QVector<PresetCell *> cells;

    // Lays the board out as `page`'s whole content (header, grid, a final stretch).
    static PresetBoard Build(QWidget *page, KavPalette::Family family, const QString &icon,
                             int cards);
    // The texts again, in the language now loaded.
    void Retranslate() const;
};

#endif // PRESETBOARD_H
