/*
 * Gives the output settings sections their shared look and behaviour: fixed fonts and dark style
 * sheets for labels, integer edits, buttons and combos; label/field rows added to a section's
 * column; readers that turn edit text into clamped numbers; and the focus frame. A section passes
 * itself as the event filter through AddEditRows and AddResetRow, feeds the focus events it sees
 * to TrackFocus, and uses PaintFocusFrame to draw the frame.
 */
#include "outputsectionstyle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "kavui.h"

namespace OutputSection {

namespace {
QFont Font(int points)
{
    return QFont(QString::fromLatin1(KavUi::kFontFamily), points);
}
} // namespace

void StyleLabel(QLabel *label)
{
    label->setFont(Font(9));
    label->setStyleSheet(QStringLiteral("color:#f2f2f2;"));
    label->setMinimumWidth(60);
}

void StyleIntEdit(QLineEdit *edit)
{
    edit->setFont(Font(10));
    edit->setFixedSize(110, 26);
    // The validator is parented to the edit, so it is deleted with it. It only limits typing;
    // ReadInt still clamps whatever text is there.
    edit->setValidator(new QIntValidator(0, kEditMax, edit));
    edit->setStyleSheet(QStringLiteral(
        "QLineEdit{background-color:#191c1f;border:1px solid #26272a;border-radius:2px;"
        "color:#f2f2f2;}"
        "QLineEdit:focus{border:1px solid #D37C02;}"
        "QLineEdit:disabled{color:#6b6d70;}"));
}

void StyleButton(QPushButton *button)
{
    button->setFont(Font(10));
    button->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:#26292e;border:1px solid #33363b;border-radius:2px;"
        "color:#f2f2f2;}"
        "QPushButton:hover{border:1px solid #D37C02;}"
        "QPushButton:checked{background-color:#D37C02;color:#ffffff;}"
        "QPushButton:disabled{color:#6b6d70;border:1px solid #26272a;}"));
}

void StyleCombo(QComboBox *combo)
{
    combo->setFont(Font(9));
    combo->setView(new QListView(combo));
    combo->setStyleSheet(QStringLiteral(
        "QComboBox{background-color:#191c1f;border:1px solid #26272a;border-radius:2px;"
        "color:#f2f2f2;padding-left:6px;}"
        "QComboBox:hover,QComboBox:focus{border:1px solid #D37C02;}"
        "QComboBox::drop-down{border:none;width:20px;}"
        "QComboBox::down-arrow{image:url(:/res/Image/nabla_icon.png);width:10px;height:10px;}"
        "QComboBox QAbstractItemView{background-color:#191c1f;color:#f2f2f2;"
        "selection-background-color:#D37C02;outline:0px;}"));
}

void StyleResetButton(QPushButton *button)
{
    StyleButton(button);
    button->setFixedSize(100, 26);
    button->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
}

QHBoxLayout *Row(QWidget *label, QWidget *field)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(5, 0, 14, 0);
    row->setSpacing(50);
    row->addWidget(label);
    // The stretch pushes the field to the right edge, so fields line up in one column whatever
    // each label's width.
    row->addStretch(1);
    row->addWidget(field);
    return row;
}

void AddEditRows(QVBoxLayout *column,
                 std::initializer_list<std::pair<QLabel *, QLineEdit *>> rows, QObject *filter)
{
    for (const auto &r : rows) {
        StyleLabel(r.first);
        StyleIntEdit(r.second);
        r.second->installEventFilter(filter);
        column->addLayout(Row(r.first, r.second));
    }
}

void AddResetRow(QVBoxLayout *column, QPushButton *reset, QObject *filter)
{
    StyleResetButton(reset);
    reset->installEventFilter(filter);
    auto *resetRow = new QHBoxLayout;
    resetRow->setContentsMargins(5, 0, 14, 0);
    resetRow->addStretch(1);
    resetRow->addWidget(reset);
    column->addLayout(resetRow);
}

int ReadInt(const QLineEdit *edit, int maximum)
{
    bool ok = false;
    // Parsing as a 64-bit value lets text wider than int be clamped rather than rejected. With
    // maximum 65535, "70000" gives 65535, while "-3" and "12a" both give 0.
    const qlonglong v = edit->text().trimmed().toLongLong(&ok);
    if (!ok || v < 0)
        return 0;
    return v > maximum ? maximum : int(v);
}

unsigned short ReadWord(const QLineEdit *edit)
{
    // ReadInt returns 0..0xFFFF here, so the narrowing cast loses nothing.
    return static_cast<unsigned short>(ReadInt(edit, 0xFFFF));
}

void TrackFocus(const QEvent *event, bool *focused, QWidget *section)
{
    if (event->type() == QEvent::FocusIn) {
        *focused = true;
        // update() only schedules a repaint, which lets the section draw or drop its frame with
        // the new flag.
        section->update();
    } else if (event->type() == QEvent::FocusOut) {
        *focused = false;
        section->update();
    }
}

void PaintFocusFrame(QWidget *section, bool focused)
{
    if (!focused)
        return;
    QPainter p(section);
    p.setPen(QColor(211, 124, 2));
    // The rectangle is pulled in by 1 pixel at the bottom and 5 at the right, so the frame's
    // bottom and right lines fall inside the widget.
    p.drawRect(section->rect().adjusted(0, 0, -5, -1));
}

void Silence(QWidget *form)
{
    // findChildren searches recursively, so nested widgets are silenced too. Nothing here unblocks
    // them again.
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets)
        w->blockSignals(true);
}

} // namespace OutputSection
