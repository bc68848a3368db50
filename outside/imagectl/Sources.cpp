/*
 * Makes a picture from the source that the settings name: the kind is compared with the known
 * names in turn, and whatever matches none of them, "none" included, answers kNoSource.
 */
#include "outside/imagectl/Sources.h"

#include "outside/imagectl/PictureReader.h"
#include "outside/imagectl/SourceDialogs.h"
#include "outside/imagectl/TestCard.h"

Picture MakeTestCard(int width, int height) {
    Picture card;
    card.width = width;
    card.height = height;
    // Row after row, the order Picture::At relies on. Neither side may be negative, as the cast
    // would turn it into a huge size.
    card.pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) card.pixels.push_back(TestCardPixel(x, y, width, height));
    return card;
}

AcquireResult AcquireFromSource(const SourceSettings& settings, HWND owner, bool showWindow, Picture& picture) {
    const std::string& kind = settings.kind;
    if (kind == "testcard") {
        picture = MakeTestCard(settings.width, settings.height);
        return kAcquired;
    }
    if (kind == "window") {
        // Without the window the card is made as if OK had been pressed; with it, any answer but
        // IDOK counts as cancelled.
        if (showWindow) {
            CScannerDialog window(owner);
            if (window.DoModal() != IDOK) return kCancelled;
        }
        picture = MakeTestCard(settings.width, settings.height);
        return kAcquired;
    }
    if (kind == "file") return ReadPictureFile(settings.file, picture) ? kAcquired : kUnreadable;
    if (kind == "failing") return kDeviceFailed;
    return kNoSource;
}
