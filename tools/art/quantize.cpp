// Median cut followed by a few rounds of k-means, with no dithering: the reflector-glass
// picture is shown magnified up to five times, where dithering noise would show as blocks.
#include "art.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>
#include <vector>

namespace art {
namespace {

// Reduces a picture to a small palette by working on its distinct colours, each weighted by its
// pixel count, instead of on single pixels. The colours are counted and sorted, then either used
// as they are or split into boxes whose means start the k-means rounds. The palette stays in
// floating point until the colour table is built, and its order gives the pixel indices, so it
// must not be reordered after that.
struct Swatch {
    std::array<int, 3> rgb;
    long count;
};

struct Box {
    std::vector<Swatch> swatches;

    // Needs at least one swatch, since it reads the minimum and maximum directly. Starting the
    // range at -1 lets the first channel always count, and ties go to the earlier channel.
    int widestChannel(int* range) const
    {
        int best = 0;
        *range = -1;
        for (int c = 0; c < 3; ++c) {
            const auto [lo, hi] = std::minmax_element(
                swatches.begin(), swatches.end(),
                [c](const Swatch& a, const Swatch& b) { return a.rgb[c] < b.rgb[c]; });
            const int r = hi->rgb[c] - lo->rgb[c];
            if (r > *range) {
                *range = r;
                best = c;
            }
        }
        return best;
    }
};

std::array<double, 3> mean(const std::vector<Swatch>& swatches)
{
    std::array<double, 3> sum{};
    double n = 0;
    for (const Swatch& s : swatches) {
        for (int c = 0; c < 3; ++c)
            sum[c] += double(s.rgb[c]) * double(s.count);
        n += double(s.count);
    }
    // The lower limit of 1 avoids a division by zero for an empty list.
    for (double& v : sum)
        v /= std::max(n, 1.0);
    return sum;
}

// The squared distance ranks colours just as the true distance would, so no root is needed.
double distance(const std::array<int, 3>& a, const std::array<double, 3>& b)
{
    double d = 0;
    for (int c = 0; c < 3; ++c)
        d += (a[c] - b[c]) * (a[c] - b[c]);
    return d;
}

// On a tie the lower index wins, which keeps the result repeatable.
int nearest(const std::array<int, 3>& rgb, const std::vector<std::array<double, 3>>& palette)
{
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < int(palette.size()); ++i) {
        const double d = distance(rgb, palette[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::vector<std::array<double, 3>> medianCut(std::vector<Swatch> swatches, int colours)
{
    std::vector<Box> boxes{Box{std::move(swatches)}};
    while (int(boxes.size()) < colours) {
        // Split the box that spans the most along one channel.
        int pick = -1, pickRange = 0, pickChannel = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            // A single colour cannot be split. Swatches are distinct, so a box with two or more
            // has a range above 0, and the search finds nothing only when each box holds one
            // colour.
            if (boxes[i].swatches.size() < 2)
                continue;
            int range = 0;
            const int channel = boxes[i].widestChannel(&range);
            if (range > pickRange) {
                pick = i;
                pickRange = range;
                pickChannel = channel;
            }
        }
        if (pick < 0)
            break;
        std::vector<Swatch>& all = boxes[pick].swatches;
        std::sort(all.begin(), all.end(),
                  [pickChannel](const Swatch& a, const Swatch& b) { return a.rgb[pickChannel] < b.rgb[pickChannel]; });
        long total = 0;
        for (const Swatch& s : all)
            total += s.count;
        long half = 0;
        size_t cut = 0;
        // Cuts where about half the pixels, not half the colours, lie below. Counts 1, 1, 1, 1 cut
        // at 2. Counts 5, 1, 1, 1 stop at 0, and the clamp below raises that to 1 so that neither
        // box is empty.
        while (cut < all.size() - 1 && half + all[cut].count <= total / 2)
            half += all[cut++].count;
        cut = std::clamp<size_t>(cut, 1, all.size() - 1);
        Box upper{std::vector<Swatch>(all.begin() + long(cut), all.end())};
        // Must come after the upper part is copied and before push_back(), which may move the
        // boxes and leave `all` dangling.
        all.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<std::array<double, 3>> palette;
    for (const Box& box : boxes)
        palette.push_back(mean(box.swatches));
    return palette;
}

}  // namespace

QImage quantize(const QImage& image, int colours)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, long> counts;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[rgb.pixel(x, y) | 0xFF000000u];

    std::vector<Swatch> swatches;
    for (const auto& [colour, count] : counts)
        swatches.push_back({{qRed(colour), qGreen(colour), qBlue(colour)}, count});
    // The hash map's order is unspecified; sorting makes the palette the same on every run.
    std::sort(swatches.begin(), swatches.end(), [](const Swatch& a, const Swatch& b) { return a.rgb < b.rgb; });

    std::vector<std::array<double, 3>> palette;
    // With few enough colours the picture is kept exactly, one entry for each colour.
    if (int(swatches.size()) <= colours) {
        for (const Swatch& s : swatches)
            palette.push_back({double(s.rgb[0]), double(s.rgb[1]), double(s.rgb[2])});
    } else {
        palette = medianCut(swatches, colours);
        // Each round assigns every colour to its nearest entry, then moves each entry to the
        // weighted mean of its colours. An entry that attracted none keeps its place.
        for (int round = 0; round < 6; ++round) {
            std::vector<std::array<double, 3>> sum(palette.size(), {0, 0, 0});
            std::vector<double> weight(palette.size(), 0);
            for (const Swatch& s : swatches) {
                const int i = nearest(s.rgb, palette);
                for (int c = 0; c < 3; ++c)
                    sum[i][c] += double(s.rgb[c]) * double(s.count);
                weight[i] += double(s.count);
            }
            for (size_t i = 0; i < palette.size(); ++i)
                if (weight[i] > 0)
                    for (int c = 0; c < 3; ++c)
                        palette[i][c] = sum[i][c] / weight[i];
        }
    }

    QList<QRgb> table;
    // Adding 0.5 before truncation rounds to nearest: 127.6 becomes 128.
    for (const auto& p : palette)
        table.append(qRgb(int(p[0] + 0.5), int(p[1] + 0.5), int(p[2] + 0.5)));
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    // The table has to be in place before setPixel(), which takes an index into it for this
    // format.
    indexed.setColorTable(table);
    // Remembers the index for each colour, so the palette search runs once per distinct colour and
    // not once per pixel.
    std::unordered_map<QRgb, int> lookup;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = rgb.pixel(x, y) | 0xFF000000u;
            auto it = lookup.find(colour);
            if (it == lookup.end())
                it = lookup.emplace(colour, nearest({qRed(colour), qGreen(colour), qBlue(colour)}, palette)).first;
            indexed.setPixel(x, y, uint(it->second));
        }
    }
    return indexed;
}

}  // namespace art
