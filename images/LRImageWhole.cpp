// The crop command on the whole picture: the picture is decoded when
// closed, cropped or extended in its pixmaps and stored again.
#include "images/LRImage.h"

void LRImage::cropWhole(const LRRect &area)
{
    endSelection();
    bool wasClosed = decodeForProperty();
    crop(&area);
    afterProperty(wasClosed);
}
