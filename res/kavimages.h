#ifndef KAVIMAGES_H
#define KAVIMAGES_H

// The console's pictures live in a static library; a resource file inside a static library is
// dropped by the linker unless something refers to it, so every program or plug-in that shows
// ":/res/Image/..." pictures calls init() once before it builds its widgets. The shared widgets
// call it themselves. Calling it again does nothing.
namespace KavImages {

void init();

} // namespace KavImages

#endif // KAVIMAGES_H
