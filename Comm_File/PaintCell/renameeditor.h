#ifndef RENAMEEDITOR_H
#define RENAMEEDITOR_H

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// The in-place editor of an input's name, over its rename label: opened with the label's text
// selected, it reports the name once, bounded to what a device's name block holds, and only as
// the operator finishes it: Return, or the focus going elsewhere in the window. Its window losing
// the keyboard (a box, a progress, another program) or a menu opening finishes nothing: the name
// stays being typed, and goes on when the window has the keyboard again. Hiding the editor takes
// its focus away, which finishes nothing a second time. The label shows the name reported.
class RenameEditor : public QObject
{
    Q_OBJECT
public:
    // The editor is made on `host` at the first Open, with `font` and `styleSheet`.
    RenameEditor(QWidget *host, const QFont &font, const QString &styleSheet);

    // Opens over `area` of the host, with `label`'s text; `hideLabel`: the label is hidden while
    // the name is edited.
    void Open(QLabel *label, const QRect &area, bool hideLabel);
    // Null until opened once.
    QLineEdit *Editor() const { return m_editor; }

signals:
    void Renamed(const QString &name);

private:
    void Finished();

    QWidget *m_host;
    QFont m_font;
    QString m_styleSheet;
    QLineEdit *m_editor = nullptr;
    QPointer<QLabel> m_label;
    bool m_editing = false;
};

#endif // RENAMEEDITOR_H
