#ifndef R9555PLACEHOLDERPAGE_H
#define R9555PLACEHOLDERPAGE_H

#include <QVector>
#include <QWidget>

class QLabel;

// One refresh that reached a stand-in page.
struct R9555PlaceholderRefresh {
    const QWidget *page = nullptr;
    unsigned int Type = 0;
    unsigned int subType = 0;
    const void *Data = nullptr;
};

// Base of the stand-in pages that hold a place in the R9555 view until their real page is
// written: a dark page with the page's name centred on it. Each stand-in notes the refreshes
// it is given in one journal shared by all of them, so the order in which the view feeds
// its pages can be seen.
class R9555PlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    R9555PlaceholderPage(const QString &pageName, QWidget *parent);

    // Every refresh given to a stand-in page, oldest first. Cleared by whoever reads it.
    static QVector<R9555PlaceholderRefresh> &RefreshJournal();

protected:
    void NoteRefresh(unsigned int Type, unsigned int subType, void *Data);
    void paintEvent(QPaintEvent *event) override;

    QLabel *m_nameLabel = nullptr;
};

#endif // R9555PLACEHOLDERPAGE_H
