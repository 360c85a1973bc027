#ifndef PROCESSORNOTICE_H
#define PROCESSORNOTICE_H

// What a device side tells the operator of its processor's changes, on the road of its
// refreshes: a refresh of this Type (no family's pages take one) whose subType names the
// notice; its Data points to the subType. The view shows the notice's text in the page's
// language; it is no state and is never told again.
namespace ProcessorNotice {

constexpr unsigned int kType = 0x7F00;

enum : unsigned int {
    // Changes the processor did not confirm were given up.
    ChangeNotConfirmed = 1,
    // A change was not sent: the console does not hold the processor's state yet.
    StateNotHeld = 2,
};

} // namespace ProcessorNotice

#endif // PROCESSORNOTICE_H
