#ifndef SIGNALSILENCE_H
#define SIGNALSILENCE_H

#include <QObject>
#include <QVector>
#include <QWidget>

#include <initializer_list>

// Blocks the signals of several widgets while a refresh sets them, and gives each back the
// state it had. A refresh shows what the device reports; it must not come back as the
// operator's request (a field's text set by the device's echo, a combo moved to the reported
// entry), and a list of QSignalBlockers, one per widget, is easy to leave one short.
class SignalSilence
{
public:
    SignalSilence(std::initializer_list<QObject *> objects) { Add(objects.begin(), objects.end()); }
    template <typename Container>
    explicit SignalSilence(const Container &objects)
    {
        Add(objects.begin(), objects.end());
    }
    ~SignalSilence()
    {
        for (int i = m_objects.size() - 1; i >= 0; --i)
            m_objects.at(i)->blockSignals(m_wasBlocked.at(i));
    }
    SignalSilence(const SignalSilence &) = delete;
    SignalSilence &operator=(const SignalSilence &) = delete;

    // Blocks the signals of every widget inside `form`, for the rest of their lives: called
    // before a form's children are destroyed, so that what they report while going (a
    // focused field finishes its editing) reaches nothing half destroyed.
    static void ForGood(QWidget *form)
    {
        const QList<QWidget *> widgets = form->findChildren<QWidget *>();
        for (QWidget *w : widgets)
            w->blockSignals(true);
    }

private:
    template <typename It>
    void Add(It begin, It end)
    {
        for (It it = begin; it != end; ++it) {
            QObject *o = *it;
            m_objects << o;
            m_wasBlocked << o->blockSignals(true);
        }
    }

    QVector<QObject *> m_objects;
    QVector<bool> m_wasBlocked;
};

#endif // SIGNALSILENCE_H
