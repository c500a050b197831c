// Icons from LoadIcon drawn into a device context.
#include "gdi/GdiAccess.h"
#include "layer/Backend.h"
#include "platform/Resources.h"
#include "resources/IconHandles.h"

#include <cstdlib>

namespace {

constexpr int standardIconSize = 32;

// The image closest in size to the box; an exact size is drawn unscaled.
const IconImage* closestImage(const std::vector<IconImage>& images, int width, int height)
{
    // Stays null when no image is usable, which DrawIconEx turns into FALSE.
    const IconImage* best = nullptr;
    long bestDistance = 0;
    for (const IconImage& image : images) {
        if (image.pixels == nullptr || image.width <= 0 || image.height <= 0)
            continue;
        // Adds the differences in width and height. For a 32 by 32 box, a 16 by 16 and a 48 by 48
        // image both score 32; the comparison is strict, so the earlier one is kept.
        const long distance = std::labs(image.width - width) + std::labs(image.height - height);
        if (best == nullptr || distance < bestDistance) {
            best = &image;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

// Draws the best matching image into the box given by width and height. The image is chosen before
// a canvas is requested, so an icon without a usable image fails first.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height)
{
    platform::DeviceContext* dc = platform::deviceContext(hdc);
    const std::vector<IconImage>* images = platform::iconImages(icon);
    if (dc == nullptr || images == nullptr || width <= 0 || height <= 0)
        return FALSE;
    const IconImage* image = closestImage(*images, width, height);
    if (image == nullptr)
        return FALSE;
    platform::Canvas* canvas = dc->prepare();
    if (canvas == nullptr)
        return FALSE;
    // The box is converted to canvas pixels, while the image keeps its own size for the canvas to
    // scale from.
    canvas->drawImage(dc->toCanvas(RECT { x, y, x + width, y + height }), image->width, image->height, image->pixels);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    return DrawIconEx(hdc, x, y, icon, standardIconSize, standardIconSize);
}
