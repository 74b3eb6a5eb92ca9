// Regions of the screen display and clipping to them.
#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"

static platform::Region *regionOf(LRRegion r)
{
    return static_cast<platform::Region *>(r);
}

LRRegion LRMacDisplay::createRegion()
{
    // The caller owns the new region and gives it back through destroyRegion().
    return new platform::Region;
}

void LRMacDisplay::destroyRegion(LRRegion region)
{
    delete regionOf(region);
}

void LRMacDisplay::unionRectWithRegion(const LRRect &rect, LRRegion source, LRRegion result)
{
    if (source == nullptr || result == nullptr)
        return;
    // Source and result may be the same region, which then simply grows; any other result loses
    // its old contents first.
    if (source != result)
        *regionOf(result) = *regionOf(source);
    regionOf(result)->unite(platform::Rect{rect.x, rect.y, rect.x + int(rect.width), rect.y + int(rect.height)});
}

void LRMacDisplay::subtractRegion(LRRegion a, LRRegion b, LRRegion result)
{
    if (a == nullptr || b == nullptr || result == nullptr)
        return;
    // The difference is built in a copy, so the result may be the same region as either operand.
    platform::Region difference = *regionOf(a);
    difference.subtract(*regionOf(b));
    *regionOf(result) = difference;
}

void LRMacDisplay::setClipRegionAt(LRRegion region, int16_t x, int16_t y)
{
    // The caller's region itself is moved, by the change since the last call: from 10,5 to 30,5
    // shifts it by 20,0.
    if (region == nullptr)
        return;
    // The region is taken to lie where it was placed last time.
    regionOf(region)->offset(x - clipRegionX, y - clipRegionY);
    clipRegionX = x;
    clipRegionY = y;
    setClipRegion(region);
}

void LRMacDisplay::setClipRegion(LRRegion region)
{
    if (region == nullptr)
        return;
    platform::Port &p = port().port;
    // The plain clip rectangle is opened to the whole target, so that only the region limits
    // drawing.
    p.clip = port().bounds();
    if (deviceScale == 1) {
        p.clipRegion = *regionOf(region);
    } else {
        // Regions are kept in unscaled coordinates, so each rectangle is converted to device
        // pixels, leaving the caller's region unchanged.
        p.clipRegion.clear();
        for (const platform::Rect &r : regionOf(region)->getRects())
            p.clipRegion.unite(deviceRect(r));
    }
    p.hasClipRegion = true;
}
