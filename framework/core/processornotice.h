#ifndef PROCESSORNOTICE_H
#define PROCESSORNOTICE_H

// What a device side tells the operator of its processor's changes: the analyzer's
// SigProcessorNotice carries one of these, and the view shows its text in the page's language.
// A notice is no state and is never told again.
namespace ProcessorNotice {

enum : unsigned int {
    // Changes the processor did not confirm were given up.
    ChangeNotConfirmed = 1,
    // A change was not sent: the console does not hold the processor's state yet.
    StateNotHeld = 2,
};

} // namespace ProcessorNotice

#endif // PROCESSORNOTICE_H
