/*
 * Passes on the icon that applicationIcon() assembles from the embedded images.
 */
#include "ResourceProbe.h"

#include "Icon.h"

QIcon probeWindowIcon()
{
    return tarnok::applicationIcon();
}
