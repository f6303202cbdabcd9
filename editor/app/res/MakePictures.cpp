// Writes the editor's standard dialog pictures (Res\SetupDef-<n>.bmp and
// Res\SetupDef-MSI-<n>.bmp, n = 1..14): plain 24-bit bitmaps of our own, a colour blend per
// picture, so that a new project, whose dialogs use them, builds as it is.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

void put16(std::vector<unsigned char>& b, std::uint32_t v)
{
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

void put32(std::vector<unsigned char>& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

bool writeBlend(const std::string& file, int width, int height, int n, bool banner)
{
    const int rowBytes = (width * 3 + 3) & ~3;
    std::vector<unsigned char> b;
    b.push_back('B');
    b.push_back('M');
    put32(b, 54 + rowBytes * height);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, width);
    put32(b, height);
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, rowBytes * height);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    // A blend from a dark colour of the picture's own hue to a light one. A banner is white where
    // the dialog box writes its title and text, and fades into the colour at its right end.
    const int hue = (n * 37) % 256;
    const int fadeFrom = width * 5 / 6;
    for (int y = 0; y < height; ++y) {
        const int t = y * 255 / height;
        for (int x = 0; x < width; ++x) {
            const int s = banner ? (x < fadeFrom ? 0 : (x - fadeFrom) * 255 / (width - fadeFrom)) : 255;
            const int u = banner ? 96 : t;
            const auto mix = [s](int colour) {
                return static_cast<unsigned char>((255 * (255 - s) + colour * s) / 255);
            };
            b.push_back(mix((u + hue) / 2));         // blue
            b.push_back(mix(u * 3 / 4));             // green
            b.push_back(mix((255 - hue) * u / 255)); // red
        }
        for (int pad = width * 3; pad < rowBytes; ++pad)
            b.push_back(0);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ov_make_pictures <Res folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int n = 1; n <= 14; ++n) {
        if (!writeBlend(folder + "/SetupDef-" + std::to_string(n) + ".bmp", 164, 314, n, false) ||
            !writeBlend(folder + "/SetupDef-MSI-" + std::to_string(n) + ".bmp", 493, 58, n, true)) {
            std::fprintf(stderr, "ov_make_pictures: cannot write into %s\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
