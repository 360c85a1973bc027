#ifndef EDITGATE_H
#define EDITGATE_H

// The question an edit asks before anything else: may the selected processor be changed now?
// A page asks it first on every road of an edit that has checks or questions of its own, so an
// operator whose processor has not reported its settings is told that, and not what the page
// would have refused. The question travels as a page request of its own Type (no family's
// request builder takes one) to the selected processor's device side, whose rule on changes
// answers it (AnalyzeMachineData::TakeRequest): while the console does not hold the
// processor's state it answers no, shows the pages again what they showed and tells the
// operator why. With no processor selected nobody answers, and the edit goes on to the page's
// own checks.

#include <QObject>

namespace EditGate {

constexpr unsigned int kType = 0x7F01;

struct Question {
    bool mayEdit = true;
};

// Asks on `page`'s request signal (SigFreshUI(unsigned int, unsigned int, void *)).
template <class Page>
bool Ask(Page *page)
{
    Question question;
    emit page->SigFreshUI(kType, 0, &question);
    return question.mayEdit;
}

} // namespace EditGate

#endif // EDITGATE_H
