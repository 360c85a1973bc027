#ifndef KAVTEST_WIDGETDUMP_H
#define KAVTEST_WIDGETDUMP_H

// What a page shows, as sorted "path.field=value" lines: every widget under the page with its
// visibility and enabled state, its tool tip, and the value each kind of widget shows (texts,
// titles, checks, list choices and their items, numbers, the names a canvas cell draws). Two
// pages of one class built at different times compare line by line, and a difference names
// the widget.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QRegularExpression>
#include <QTextEdit>
#include <QWidget>

#include "picvideocell.h"
#include "statedump.h"

namespace TestStateDump {

// The widget's place under `root`: class and object name of each ancestor and its position
// among its siblings of that class and name (raise() and lower() reorder siblings, so names
// come first).
inline QString widgetPath(const QWidget *root, const QWidget *w)
{
    QStringList parts;
    for (const QWidget *p = w; p && p != root; p = p->parentWidget()) {
        int nth = 0;
        if (const QObject *parent = p->parent()) {
            for (const QObject *sibling : parent->children()) {
                if (sibling == p)
                    break;
                if (qstrcmp(sibling->metaObject()->className(), p->metaObject()->className()) == 0
                    && sibling->objectName() == p->objectName())
                    ++nth;
            }
        }
        parts.prepend(QStringLiteral("%1#%2[%3]")
                          .arg(QLatin1String(p->metaObject()->className()), p->objectName())
                          .arg(nth));
    }
    return parts.join(QLatin1Char('/'));
}

// With `shownOnly`, the widgets hidden under `root` are left out: for pages whose hidden parts
// tell their history rather than their state (a canvas keeps the closed cell of a layer once
// open; a page built after the layer closed has none).
inline Dump widgetState(const QWidget *root, bool shownOnly = false)
{
    Dump d;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        if (w->isWindow())
            continue;   // dialogs of the page: shown only while they run
        if (shownOnly && !w->isVisibleTo(root))
            continue;
        const QString p = widgetPath(root, w);
        d.add(p + QStringLiteral(".shown"), w->isVisibleTo(root) ? 1 : 0);
        d.add(p + QStringLiteral(".enabled"), w->isEnabled() ? 1 : 0);
        if (!w->toolTip().isEmpty())
            d.add(p + QStringLiteral(".tip"), w->toolTip());
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            d.add(p + QStringLiteral(".text"), label->text());
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            d.add(p + QStringLiteral(".text"), button->text());
            d.add(p + QStringLiteral(".checked"), button->isChecked() ? 1 : 0);
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
            d.add(p + QStringLiteral(".text"), edit->text());
        } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            d.add(p + QStringLiteral(".count"), combo->count());
            d.add(p + QStringLiteral(".current"), combo->currentText());
            for (int i = 0; i < combo->count(); ++i)
                d.add(p + QStringLiteral(".item%1").arg(i), combo->itemText(i));
        } else if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
            d.add(p + QStringLiteral(".title"), group->title());
        } else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w)) {
            d.add(p + QStringLiteral(".text"), spin->text());
        } else if (const auto *slider = qobject_cast<const QAbstractSlider *>(w)) {
            d.add(p + QStringLiteral(".value"), slider->value());
        } else if (const auto *text = qobject_cast<const QTextEdit *>(w)) {
            d.add(p + QStringLiteral(".text"), text->toPlainText());
        } else if (const auto *cell = qobject_cast<const PaintCell::PicVideoCell *>(w)) {
            d.add(p + QStringLiteral(".text"), cell->GetName());
            if (!cell->GetInfoText().isEmpty())
                d.add(p + QStringLiteral(".info"), cell->GetInfoText());
        } else if (const auto *list = qobject_cast<const QListView *>(w)) {
            const QAbstractItemModel *model = list->model();
            for (int row = 0; model && row < model->rowCount(); ++row)
                d.add(p + QStringLiteral(".row%1").arg(row), model->index(row, 0).data().toString());
            d.add(p + QStringLiteral(".current"), list->currentIndex().row());
        }
    }
    d.lines.sort();
    return d;
}

// The lines one dump shows and the other does not, each marked with its side ("first: " or
// "second: "); lines matching one of the `excused` patterns are left out.
inline QStringList differences(const QStringList &first, const QStringList &second,
                               const QStringList &excused = {})
{
    const auto isExcused = [&](const QString &line) {
        for (const QString &pattern : excused)
            if (QRegularExpression(pattern).match(line).hasMatch())
                return true;
        return false;
    };
    QStringList out;
    for (const QString &line : first)
        if (!second.contains(line) && !isExcused(line))
            out << QStringLiteral("first: ") + line;
    for (const QString &line : second)
        if (!first.contains(line) && !isExcused(line))
            out << QStringLiteral("second: ") + line;
    return out;
}

// The lines with the children of class `className` (under any one parent) numbered by what
// they hold instead of by their order among their siblings: a canvas that reuses its cells may
// hold the same cells in another order after another history.
inline QStringList inContentOrder(const QStringList &lines, const QString &className)
{
    const QRegularExpression child(QStringLiteral("^(.*?%1#[^\\[/]*)\\[(\\d+)\\](.*)$")
                                       .arg(QRegularExpression::escape(className)));
    QStringList out;
    QMap<QString, QMap<int, QStringList>> children;   // parent path and class -> index -> rest
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = child.match(line);
        if (m.hasMatch())
            children[m.captured(1)][m.captured(2).toInt()] << m.captured(3);
        else
            out << line;
    }
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        QStringList held;
        for (const QStringList &rest : it.value())
            held << rest.join(QLatin1Char('\n'));
        held.sort();
        for (int i = 0; i < held.size(); ++i) {
            for (const QString &rest : held.at(i).split(QLatin1Char('\n')))
                out << QStringLiteral("%1[~%2]%3").arg(it.key()).arg(i).arg(rest);
        }
    }
    out.sort();
    return out;
}

} // namespace TestStateDump

#endif // KAVTEST_WIDGETDUMP_H
