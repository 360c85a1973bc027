#include "kavimages.h"

#include <QtGlobal>

#include <atomic>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerKavImages()
{
    Q_INIT_RESOURCE(kav_images);
}

namespace KavImages {

void init()
{
    static std::atomic<bool> done{false};
    if (!done.exchange(true))
        registerKavImages();
}

} // namespace KavImages
