#ifndef TABCHAIN_H
#define TABCHAIN_H

#include <QList>

class QWidget;

// Where a part built after its page joins the Tab order. Qt puts a new widget's fields at the
// end of its window's chain; a part built when first needed goes where it would stand had it
// been built with its page.
namespace TabChain {

// The widgets inside `root` (not `root` itself) that Tab stops at, in the window's order. The
// whole chain is searched: fields moved earlier no longer follow `root`.
QList<QWidget *> StopsIn(QWidget *root);

// Moves the tab stops inside `built`, keeping their order, to come right after `previous`.
void PlaceAfter(QWidget *previous, QWidget *built);

} // namespace TabChain

#endif // TABCHAIN_H
