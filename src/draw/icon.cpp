#include "draw/icon.h"

#include <algorithm>
#include <stdexcept>

#include "draw/silent_host.h"
#include "screens/mascot.h"
#include "services/display.h"
#include "services/host_link.h"

namespace quillabee::draw {

namespace {

constexpr std::size_t kChannels = 4;

// The feedback screens paint the body (attribute 2) in colour 6, brown.
constexpr int kBodyAttribute = 2;
constexpr int kBodyColour = 6;

// Two backgrounds the figure never uses as the border of a fill, so its fills spread the
// same way over both.
constexpr int kFirstBackground = 1;
constexpr int kSecondBackground = 9;

std::vector<std::uint8_t> drawOver(Display& display, int background) {
    display.setScreenMode(ScreenMode::Mode320);
    display.setTextColor(15, 0);
    display.setPalette(kBodyAttribute, kBodyColour);
    display.clearScreen();
    display.floodFill(0, 0, background, background);
    drawMascot(display, MascotVariant::Correct);
    Frame frame = display.frame();
    return {frame.pixels.begin(), frame.pixels.end()};
}

} // namespace

RgbaImage squareIcon(const RgbaImage& picture, double pixelAspect, int size) {
    if (size <= 0 || !(pixelAspect > 0)) {
        throw std::invalid_argument("an icon needs a size and a pixel aspect above 0");
    }
    auto at = [&](int x, int y) {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                static_cast<std::size_t>(x)) *
               kChannels;
    };
    int left = picture.width;
    int right = -1;
    int top = picture.height;
    int bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.rgba[at(x, y) + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        throw std::invalid_argument("nothing is drawn: there is no figure to make an icon of");
    }

    // Lengths in pixel widths: the figure, the square around it and what one icon pixel covers.
    const int figureWidth = right - left + 1;
    const int figureHeight = bottom - top + 1;
    const double tall = figureHeight * pixelAspect;
    const double side = std::max(static_cast<double>(figureWidth), tall);
    const double step = side / size;
    const double marginX = (side - figureWidth) / 2;
    const double marginY = (side - tall) / 2;

    const auto length = static_cast<std::size_t>(size);
    RgbaImage icon{size, size, std::vector<std::uint8_t>(length * length * kChannels, 0)};
    for (int iy = 0; iy < size; ++iy) {
        const double y = ((iy + 0.5) * step - marginY) / pixelAspect;
        if (y < 0 || y >= figureHeight) {
            continue;
        }
        for (int ix = 0; ix < size; ++ix) {
            const double x = (ix + 0.5) * step - marginX;
            if (x < 0 || x >= figureWidth) {
                continue;
            }
            const std::size_t from = at(left + static_cast<int>(x), top + static_cast<int>(y));
            const std::size_t to =
                (static_cast<std::size_t>(iy) * length + static_cast<std::size_t>(ix)) * kChannels;
            std::copy_n(picture.rgba.begin() + static_cast<std::ptrdiff_t>(from), kChannels,
                        icon.rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return icon;
}

RgbaImage mascotPicture() {
    SilentHost host;
    HostLink link(host);
    Display display(link);
    // A pixel belongs to the figure when it comes out the same over both backgrounds; the
    // rest is background, which the icon leaves transparent even where the figure encloses it.
    const std::vector<std::uint8_t> first = drawOver(display, kFirstBackground);
    const std::vector<std::uint8_t> second = drawOver(display, kSecondBackground);

    RgbaImage picture{display.width(), display.height(),
                      std::vector<std::uint8_t>(first.size() * kChannels, 0)};
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] != second[i]) {
            continue;
        }
        const std::uint32_t rgb = display.rgbOf(first[i]);
        std::uint8_t* pixel = picture.rgba.data() + i * kChannels;
        pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
        pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
        pixel[2] = static_cast<std::uint8_t>(rgb);
        pixel[3] = 255;
    }
    return picture;
}

} // namespace quillabee::draw
